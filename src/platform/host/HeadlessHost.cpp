#include "platform/host/HeadlessHost.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Printable.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
bool Fail(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return false;
}
} // namespace

HeadlessHost::HeadlessHost() {
    runtime_.waitForBackgroundWork = true;
    runtime_.onInput = [this] { ui_.ProcessInput(); };
    runtime_.onRender = [this] {
        if (drawing_)
            ui_.BuildDrawList();
    };
}

void HeadlessHost::SetWindowSize(int width, int height) {
    windowWidth_ = std::max(width, 0);
    windowHeight_ = std::max(height, 0);
}

int HeadlessHost::WindowWidth() const {
    return windowWidth_ > 0 ? windowWidth_ : Screen::Width();
}

int HeadlessHost::WindowHeight() const {
    return windowHeight_ > 0 ? windowHeight_ : Screen::Height();
}

void HeadlessHost::Step(double seconds) {
    runtime_.Frame(seconds);
}

void HeadlessHost::Frames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i)
        runtime_.Frame(frameSeconds);
}

void HeadlessHost::Advance(double seconds, double frameSeconds) {
    const auto frames = static_cast<long long>(std::ceil(seconds / frameSeconds - 1e-9));
    for (long long i = 0; i < frames; ++i)
        runtime_.Frame(frameSeconds);
}

void HeadlessHost::TapAt(Vector2 screen) {
    ui_.Events().QueuePointerDown(screen);
    Step();
    ui_.Events().QueuePointerUp(screen);
    Step();
}

bool HeadlessHost::CenterOf(std::string_view nameOrPath, Vector2& centre, std::string* error) {
    std::string reason;
    GameObject* object = ObjectQuery::FindOne(nameOrPath, IncludeInactive::No, reason);
    if (!object)
        return Fail(error, reason);
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect)
        return Fail(error, InQuotes(object->Path()) + " has no UI rectangle");
    // Sizes from a layout that has not run yet since the last change would be stale.
    LayoutRebuilder::RebuildAll();
    centre = rect->WorldRect().Center();
    return true;
}

bool HeadlessHost::Tap(std::string_view nameOrPath, std::string* error) {
    Vector2 centre;
    if (!CenterOf(nameOrPath, centre, error))
        return false;
    TapAt(centre);
    return true;
}

void HeadlessHost::DragBetween(Vector2 from, Vector2 to) {
    ui_.Events().QueuePointerDown(from);
    Step();
    for (int i = 1; i <= dragFrames; ++i) {
        const float t = static_cast<float>(i) / dragFrames;
        ui_.Events().QueuePointerMove(from + (to - from) * t);
        Step();
    }
    ui_.Events().QueuePointerUp(to);
    Step();
}

bool HeadlessHost::Drag(std::string_view from, std::string_view to, std::string* error) {
    Vector2 start, end;
    if (!CenterOf(from, start, error) || !CenterOf(to, end, error))
        return false;
    DragBetween(start, end);
    return true;
}

bool HeadlessHost::Key(std::string_view name, std::string* error) {
    const auto key = KeyCodeFromName(name);
    if (!key)
        return Fail(error, "unknown key \"" + std::string(name) + "\"");
    ui_.Events().QueueKey(*key, true);
    Step();
    ui_.Events().QueueKey(*key, false);
    Step();
    return true;
}

bool HeadlessHost::SetKey(std::string_view name, bool down, std::string* error) {
    const auto key = KeyCodeFromName(name);
    if (!key)
        return Fail(error, "unknown key \"" + std::string(name) + "\"");
    ui_.Events().QueueKey(*key, down);
    Step();
    return true;
}

bool HeadlessHost::Press(std::string_view nameOrPath, std::string* error) {
    if (!CenterOf(nameOrPath, pointer_, error))
        return false;
    ui_.Events().QueuePointerDown(pointer_);
    Step();
    return true;
}

bool HeadlessHost::MoveTo(std::string_view nameOrPath, std::string* error) {
    Vector2 to;
    if (!CenterOf(nameOrPath, to, error))
        return false;
    const Vector2 from = pointer_;
    for (int i = 1; i <= dragFrames; ++i) {
        pointer_ = from + (to - from) * (static_cast<float>(i) / dragFrames);
        ui_.Events().QueuePointerMove(pointer_);
        Step();
    }
    return true;
}

void HeadlessHost::Release() {
    ui_.Events().QueuePointerUp(pointer_);
    Step();
}

void HeadlessHost::LoseFocus() {
    if (onFocusLost)
        onFocusLost();
    Step();
}

} // namespace Platform
