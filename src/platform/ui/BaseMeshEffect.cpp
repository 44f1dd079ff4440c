#include "platform/ui/BaseMeshEffect.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Platform {

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::MarkGraphicDirty() const {
    if (Graphic* g = graphic())
        g->SetVerticesDirty();
}

} // namespace Platform
