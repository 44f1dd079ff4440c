#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Kestrel::UI {

// A placeholder that the layer control forwards its ticks to; it keeps designer pages and
// speed steps and does nothing with them yet.
class UIStateControl : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::GameObject>> Pages;
    std::vector<int> SetSpeed{1, 2, 3, 4};

    void Init() {}
    void InitPlayer() {}
    void VSUpdate() {}
    void Recycle() {}
    void Refresh() {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Pages", Pages);
        v.Field("SetSpeed", SetSpeed);
    }
};

} // namespace Kestrel::UI
