#include "platform/ui/UIFrame.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIFrameBuilder.h"

namespace Platform {

void UIFrame::Collect(std::vector<UIElement>& elements) {
    elements.clear();
    UIFrameBuilder builder(elements);
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        builder.Walk(*canvas);
}

std::vector<const UIElement*> UIFrame::Raycast(const std::vector<UIElement>& elements, Vector2 screen) {
    std::vector<const UIElement*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->raycastable || !it->worldRect.Contains(screen))
            continue;
        if (it->clipped && !it->clip.Contains(screen))
            continue;
        hits.push_back(&*it);
    }
    return hits;
}

} // namespace Platform
