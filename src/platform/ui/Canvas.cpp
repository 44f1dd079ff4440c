#include "platform/ui/Canvas.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace Platform {

namespace {
// Enabled canvases in enabling order, the tie-break of equal sort orders.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

float Canvas::ScaleFactor() const {
    const RectTransform* rect = RectTransform::Of(gameObject());
    const CanvasScaler* scaler = rect ? rect->Parts().scaler : GetComponent<CanvasScaler>();
    if (scaler && scaler->Enabled())
        return scaler->ScaleFactorFor(
            Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    return scaleFactor_;
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent()) {
        const RectTransform* rect = RectTransform::Of(o);
        if (rect ? rect->Parts().canvas != nullptr : o->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases())
        if (canvas->IsRootCanvas())
            roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

} // namespace Platform
