#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

// Why a loader or a look-up has no value; converts to a Result of any kind.
struct Failure {
    std::string message;
};

// A value, or the message that says why there is none. Reading the value of a failure is a
// programmer's fault and asserts.
template <class T = void> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok() && "the value of a failed result");
        return *value_;
    }
    const T& value() const {
        assert(ok() && "the value of a failed result");
        return *value_;
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    // The message of a failure; empty on success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.message)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

} // namespace Platform
