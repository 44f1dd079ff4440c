#pragma once

#include "platform/ui/UIElement.h"

#include <vector>

namespace Platform {

class Canvas;
class GameObject;

// Walks one canvas in drawing order, carrying each parent's placement, fading and
// clipping down to its children, and appends its graphics to a frame.
class UIFrameBuilder {
public:
    explicit UIFrameBuilder(std::vector<UIElement>& out) : out_(out) {}
    void Walk(Canvas& canvas);

private:
    struct Context;
    void Visit(GameObject& object, const Context& parent);

    std::vector<UIElement>& out_;
    Canvas* canvas_ = nullptr;
};

} // namespace Platform
