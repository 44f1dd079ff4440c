#pragma once

#include "platform/ui/RectTransform.h"
#include "ui/UIFormBase.h"

namespace Kestrel::UI {

// A screen whose root stretches over its layer and whose content root, MainTF, is scaled
// to fit the 1080 × 1920 reference into the screen.
class UIFormFloat : public UIFormBase {
public:
    Platform::Ref<Platform::RectTransform> MainTF;

    void Fields(Platform::FieldVisitor& v) {
        UIFormBase::Fields(v);
        v.Field("MainTF", MainTF);
    }
};

} // namespace Kestrel::UI
