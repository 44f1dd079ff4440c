#include "platform/host/Cursor.h"

namespace Platform {
namespace {
CursorLockMode lockState = CursorLockMode::None;
bool visible = true;
} // namespace

CursorLockMode Cursor::LockState() {
    return lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    lockState = mode;
}
bool Cursor::Visible() {
    return visible;
}
void Cursor::SetVisible(bool value) {
    visible = value;
}

} // namespace Platform
