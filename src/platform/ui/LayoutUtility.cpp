#include "platform/ui/LayoutUtility.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace Platform {

namespace {
float ElementValue(const LayoutElement* element, RectAxis axis, float LayoutElement::*width,
                   float LayoutElement::*height) {
    if (!element || !element->Enabled())
        return -1;
    return axis == RectAxis::Horizontal ? element->*width : element->*height;
}

const LayoutGroup* GroupOf(const UIParts& parts) {
    return parts.layoutGroup && parts.layoutGroup->Enabled() ? parts.layoutGroup : nullptr;
}
} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, RectAxis axis) {
    const UIParts& parts = rect.Parts();
    if (const float set =
            ElementValue(parts.layoutElement, axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
        set >= 0)
        return set;
    if (const LayoutGroup* group = GroupOf(parts))
        return group->TotalMin(axis);
    return 0;
}

float LayoutUtility::PreferredSize(const RectTransform& rect, RectAxis axis) {
    const UIParts& parts = rect.Parts();
    if (const float set = ElementValue(parts.layoutElement, axis, &LayoutElement::preferredWidth,
                                       &LayoutElement::preferredHeight);
        set >= 0)
        return std::max(set, MinSize(rect, axis));
    float preferred = 0;
    if (const LayoutGroup* group = GroupOf(parts))
        preferred = group->TotalPreferred(axis);
    if (parts.graphic && parts.graphic->Enabled())
        preferred = std::max(preferred, axis == RectAxis::Horizontal ? parts.graphic->PreferredWidth()
                                                                     : parts.graphic->PreferredHeight());
    return std::max(preferred, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, RectAxis axis) {
    const UIParts& parts = rect.Parts();
    if (const float set = ElementValue(parts.layoutElement, axis, &LayoutElement::flexibleWidth,
                                       &LayoutElement::flexibleHeight);
        set >= 0)
        return set;
    if (const LayoutGroup* group = GroupOf(parts))
        return group->TotalFlexible(axis);
    return 0;
}

} // namespace Platform
