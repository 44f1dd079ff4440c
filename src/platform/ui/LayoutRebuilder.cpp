#include "platform/ui/LayoutRebuilder.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
template <class Visit> void ForEachActiveChildRect(const GameObject& object, Visit visit) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->ActiveSelf())
            continue;
        if (auto* rect = child->GetComponent<RectTransform>())
            visit(*rect);
    }
}

void CalculatePass(RectTransform& rect, RectAxis axis) {
    ForEachActiveChildRect(*rect.gameObject(), [&](RectTransform& child) { CalculatePass(child, axis); });
    if (LayoutGroup* group = rect.Parts().layoutGroup; group && group->Enabled())
        group->CalculateAlongAxis(axis);
}

void SetPass(RectTransform& rect, RectAxis axis) {
    const UIParts& parts = rect.Parts();
    if (const ContentSizeFitter* fitter = parts.fitter; fitter && fitter->Enabled()) {
        const FitMode mode = axis == RectAxis::Horizontal ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == FitMode::MinSize)
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::MinSize(rect, axis));
        else if (mode == FitMode::PreferredSize)
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::PreferredSize(rect, axis));
    }
    if (LayoutGroup* group = parts.layoutGroup; group && group->Enabled())
        group->SetChildrenAlongAxis(axis);
    ForEachActiveChildRect(*rect.gameObject(), [&](RectTransform& child) { SetPass(child, axis); });
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root)
        return;
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        CalculatePass(*root, axis);
        SetPass(*root, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        ForceRebuildLayoutImmediate(canvas->GetComponent<RectTransform>());
}

} // namespace Platform
