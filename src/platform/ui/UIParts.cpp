#include "platform/ui/UIParts.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Platform {

void UIParts::Refresh(const GameObject& object) {
    const std::size_t count = object.ComponentCount();
    // Components are only appended or removed, so the count and the last one tell a change.
    const Handle last = count > 0 ? object.GetComponentAt(count - 1)->GetHandle() : Handle{};
    if (count == componentCount_ && last == lastComponent_)
        return;
    componentCount_ = count;
    lastComponent_ = last;
    graphic = nullptr;
    canvas = nullptr;
    scaler = nullptr;
    canvasGroup = nullptr;
    scrollRect = nullptr;
    layoutGroup = nullptr;
    fitter = nullptr;
    layoutElement = nullptr;
    meshEffects.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object.GetComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(c); g && !graphic)
            graphic = g;
        else if (auto* cv = dynamic_cast<Canvas*>(c); cv && !canvas)
            canvas = cv;
        else if (auto* cs = dynamic_cast<CanvasScaler*>(c); cs && !scaler)
            scaler = cs;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c); cg && !canvasGroup)
            canvasGroup = cg;
        else if (auto* sr = dynamic_cast<ScrollRect*>(c); sr && !scrollRect)
            scrollRect = sr;
        else if (auto* lg = dynamic_cast<LayoutGroup*>(c); lg && !layoutGroup)
            layoutGroup = lg;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && !fitter)
            fitter = f;
        else if (auto* le = dynamic_cast<LayoutElement*>(c); le && !layoutElement)
            layoutElement = le;
        else if (auto* e = dynamic_cast<BaseMeshEffect*>(c))
            meshEffects.push_back(e);
    }
}

} // namespace Platform
