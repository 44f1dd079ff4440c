#include "platform/ui/LayoutUtility.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace Platform {

LayoutSizes LayoutUtility::SizesOf(const UIParts& parts, RectAxis axis) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const LayoutElement* element =
        parts.layoutElement && parts.layoutElement->Enabled() ? parts.layoutElement : nullptr;
    const LayoutGroup* group =
        parts.layoutGroup && parts.layoutGroup->Enabled() ? parts.layoutGroup : nullptr;
    const auto set = [&](float LayoutElement::*width, float LayoutElement::*height) {
        return element ? element->*(horizontal ? width : height) : -1.0f;
    };

    LayoutSizes sizes;
    if (const float min = set(&LayoutElement::minWidth, &LayoutElement::minHeight); min >= 0)
        sizes.min = min;
    else if (group)
        sizes.min = group->TotalMin(axis);

    if (const float preferred = set(&LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
        preferred >= 0) {
        sizes.preferred = preferred;
    } else {
        if (group)
            sizes.preferred = group->TotalPreferred(axis);
        if (parts.graphic && parts.graphic->Enabled())
            sizes.preferred = std::max(sizes.preferred, horizontal ? parts.graphic->PreferredWidth()
                                                                   : parts.graphic->PreferredHeight());
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);

    if (const float flexible = set(&LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
        flexible >= 0)
        sizes.flexible = flexible;
    else if (group)
        sizes.flexible = group->TotalFlexible(axis);
    return sizes;
}

} // namespace Platform
