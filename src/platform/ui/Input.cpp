#include "platform/ui/Input.h"

#include <set>

namespace Platform {

namespace {
struct State {
    std::set<int> held;
    std::set<int> pressed;
    std::set<int> released;
    Vector2 mouse;
};
State& Current() {
    static State state;
    return state;
}
int Code(KeyCode key) {
    return static_cast<int>(key);
}
KeyCode Mouse(int button) {
    return static_cast<KeyCode>(Code(KeyCode::Mouse0) + button);
}
} // namespace

bool Input::GetKey(KeyCode key) {
    return Current().held.contains(Code(key));
}

bool Input::GetKeyDown(KeyCode key) {
    return Current().pressed.contains(Code(key));
}

bool Input::GetKeyUp(KeyCode key) {
    return Current().released.contains(Code(key));
}

bool Input::GetMouseButton(int button) {
    return GetKey(Mouse(button));
}

bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(Mouse(button));
}

bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(Mouse(button));
}

Vector2 Input::MousePosition() {
    return Current().mouse;
}

void Input::BeginFrame() {
    Current().pressed.clear();
    Current().released.clear();
}

void Input::SetKey(KeyCode key, bool down) {
    State& s = Current();
    if (down) {
        if (s.held.insert(Code(key)).second)
            s.pressed.insert(Code(key));
    } else if (s.held.erase(Code(key)) > 0) {
        s.released.insert(Code(key));
    }
}

void Input::SetMousePosition(Vector2 position) {
    Current().mouse = position;
}

void Input::Reset() {
    Current() = State{};
}

} // namespace Platform
