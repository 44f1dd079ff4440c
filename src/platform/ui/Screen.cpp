#include "platform/ui/Screen.h"

#include <optional>

namespace Platform {

namespace {
int width = 1080;
int height = 1920;
std::optional<ScreenRect> safeArea;
} // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

void Screen::SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

ScreenRect Screen::SafeArea() {
    if (safeArea)
        return *safeArea;
    return ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
    safeArea = area;
}

void Screen::ResetSafeArea() {
    safeArea.reset();
}

} // namespace Platform
