#pragma once

#include "platform/runtime/Object.h"

#include <cstddef>
#include <vector>

namespace Platform {

class BaseMeshEffect;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class ScrollRect;

// The UI components of one object, found once per change of its component list so
// that a frame's walk over thousands of elements does no type searches.
struct UIParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    ScrollRect* scrollRect = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<BaseMeshEffect*> meshEffects;

    // Looks the components up again when the object's component list changed.
    void Refresh(const GameObject& object);

private:
    std::size_t componentCount_ = static_cast<std::size_t>(-1);
    Handle lastComponent_;
};

} // namespace Platform
