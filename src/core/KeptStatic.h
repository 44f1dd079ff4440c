#pragma once

#include "core/StaticState.h"

#include <type_traits>
#include <utility>

namespace Kestrel {

// A static of the game that StaticState can put back: declared as GameState<T> or RunState<T>
// in place of T, it adds itself to the registry with the value it is made with. One of a class
// type is a T (members, calls and operators as before); one of a number, flag or enumeration
// converts to and from its T.
template <class T, StateLifetime lifetime> class KeptStatic;

template <class T, StateLifetime lifetime>
requires std::is_class_v<T>
class KeptStatic<T, lifetime> : public T {
public:
    // Not a template: a value that converts to T (a pointer to a Ref) is assigned as a T.
    KeptStatic(T start = T()) : T(std::move(start)) {
        StaticState::Add(lifetime, [this, first = Value()] { Value() = first; });
    }
    KeptStatic(const KeptStatic&) = delete;
    KeptStatic& operator=(const KeptStatic&) = delete;
    using T::operator=;

    T& Value() { return *this; }
    const T& Value() const { return *this; }
};

template <class T, StateLifetime lifetime>
requires(!std::is_class_v<T>) class KeptStatic<T, lifetime> {
public:
    KeptStatic(T start) : value_(start) {
        StaticState::Add(lifetime, [this, start] { value_ = start; });
    }
    KeptStatic(const KeptStatic&) = delete;
    KeptStatic& operator=(const KeptStatic&) = delete;
    KeptStatic& operator=(T value) {
        value_ = value;
        return *this;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& Value() { return value_; }
    const T& Value() const { return value_; }

private:
    T value_;
};

template <class T> using GameState = KeptStatic<T, StateLifetime::Game>;
template <class T> using RunState = KeptStatic<T, StateLifetime::Run>;

} // namespace Kestrel
