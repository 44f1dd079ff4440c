#pragma once

#include <functional>

namespace Testkit {

// A copy of a static variable's value and the way back to it. Made while the program starts,
// before any test runs, it undoes whatever earlier tests changed without restating the default.
class InitialValue {
public:
    template <class T>
    explicit InitialValue(T& variable) : restore_([&variable, value = variable] { variable = value; }) {}

    void Restore() const { restore_(); }

private:
    std::function<void()> restore_;
};

} // namespace Testkit
