#include "platform/ui/UIFrameBuilder.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace Platform {

struct UIFrameBuilder::Context {
    RectTransform::ParentSpace space;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    Rect drawClip;
    // The squeeze of held buttons above.
    DrawTransform drawn;
    // The viewport of the nearest scroll view above, which clips what lies under it.
    const RectTransform* pendingViewport = nullptr;
};

void UIFrameBuilder::Walk(Canvas& canvas) {
    GameObject* object = canvas.gameObject();
    if (!object->ActiveInHierarchy())
        return;
    canvas_ = &canvas;
    Context root;
    root.space = RectTransform::ParentSpace{
        {0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, {}, {1, 1, 1}};
    // Groups above the canvas still fade and gate it.
    if (const GameObject* parent = object->Parent()) {
        root.alpha = CanvasGroup::AlphaOf(parent);
        root.blocksRaycasts = CanvasGroup::AllowsRaycasts(parent);
    }
    Visit(*object, root);
}

void UIFrameBuilder::Visit(GameObject& object, const Context& parent) {
    RectTransform* rect = RectTransform::Of(&object);
    if (!rect)
        return;
    const UIParts& parts = rect->Parts();

    Context here = parent;
    const RectTransform::Placement place = rect->PlaceIn(parent.space.min, parent.space.size, parts);
    const Vector2 size = place.size;
    const Vector3& local = place.localPosition;
    const Vector3& ps = parent.space.worldScale;
    const Vector3 worldPosition{parent.space.worldPosition.x + ps.x * local.x,
                                parent.space.worldPosition.y + ps.y * local.y,
                                parent.space.worldPosition.z + local.z};
    const Vector3 worldScale{ps.x * place.scale.x, ps.y * place.scale.y, ps.z * place.scale.z};
    const Vector2 pivot = place.pivot;
    const Vector2 min{-pivot.x * size.x, -pivot.y * size.y};
    here.space = RectTransform::ParentSpace{min, size, worldPosition, worldScale};

    if (const CanvasGroup* group = parts.canvasGroup; group && group->Enabled()) {
        const float own = std::clamp(group->alpha, 0.0f, 1.0f);
        here.alpha = group->ignoreParentGroups ? own : parent.alpha * own;
        here.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts
                                                        : parent.blocksRaycasts && group->blocksRaycasts;
    }

    const Rect worldRect{worldPosition.x + min.x * worldScale.x, worldPosition.y + min.y * worldScale.y,
                         size.x * worldScale.x, size.y * worldScale.y};
    Graphic* graphic = parts.graphic && parts.graphic->Enabled() ? parts.graphic : nullptr;
    if (const float squeeze = graphic ? graphic->PressedScale() : 1; squeeze != 1)
        here.drawn = parent.drawn.Squeezed(squeeze, worldRect.Center());
    if (graphic) {
        UIElement& e = out_.emplace_back();
        e.graphic = graphic;
        e.rect = rect;
        e.canvas = canvas_;
        e.worldPosition = worldPosition;
        e.worldScale = worldScale;
        e.worldRect = worldRect;
        e.alpha = here.alpha;
        e.raycastable = graphic->raycastTarget && here.blocksRaycasts;
        e.clipped = parent.clipped;
        e.clip = parent.clip;
        e.drawClip = parent.drawClip;
        e.drawn = here.drawn;
    }

    if (const ScrollRect* scroll = parts.scrollRect; scroll && scroll->Enabled())
        here.pendingViewport = scroll->ViewportRect();
    if (here.pendingViewport == rect) {
        const Rect drawnRect = here.drawn.Apply(worldRect);
        here.clip = here.clipped ? Rect::Intersect(here.clip, worldRect) : worldRect;
        here.drawClip = here.clipped ? Rect::Intersect(here.drawClip, drawnRect) : drawnRect;
        here.clipped = true;
        here.pendingViewport = nullptr;
    }

    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf())
            Visit(*child, here);
    }
}

} // namespace Platform
