#pragma once

#include "platform/runtime/Component.h"

namespace Platform {

class Graphic;
class VertexHelper;

// A component that changes the mesh of the graphic on its object each time the
// graphic rebuilds it.
class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    Graphic* graphic() const;
    // Enabled on an active object.
    bool IsActive() const { return IsActiveAndEnabled(); }

protected:
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }
    void MarkGraphicDirty() const;
};

} // namespace Platform
