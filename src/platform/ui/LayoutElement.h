#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

namespace Platform {

// Sizes a layout group should give this object; a value below 0 is left to the
// object's own content (its text, its sprite, its layout group).
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    void Fields(FieldVisitor& v) {
        v.Field("ignoreLayout", ignoreLayout);
        v.Field("minWidth", minWidth);
        v.Field("minHeight", minHeight);
        v.Field("preferredWidth", preferredWidth);
        v.Field("preferredHeight", preferredHeight);
        v.Field("flexibleWidth", flexibleWidth);
        v.Field("flexibleHeight", flexibleHeight);
    }
};

} // namespace Platform
