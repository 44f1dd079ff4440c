#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/VectorMath.h"
#include "platform/runtime/Component.h"

#include <vector>

namespace Platform {

// A screen-overlay canvas: its rectangle covers the screen at its scale factor, and
// root canvases draw and take pointer events in ascending sort order (a later
// enabled canvas above an earlier one of the same order). A canvas nested under
// another is drawn as part of its parent's hierarchy.
class Canvas final : public Component {
public:
    int sortOrder = 0;

    // UI units to screen pixels: the canvas scaler's, else the one set here.
    float ScaleFactor() const;
    void SetScaleFactor(float scale) { scaleFactor_ = scale > 0 ? scale : 1; }
    bool IsRootCanvas() const;
    // Moves a root canvas's whole picture (and where it takes pointer events) by this many
    // canvas units; camera rigs follow and shake with it.
    Vector2 ViewOffset() const { return viewOffset_; }
    void SetViewOffset(Vector2 offset) { viewOffset_ = offset; }

    // Enabled root canvases in drawing order (lowest first).
    static std::vector<Canvas*> RootCanvasesInOrder();

    void Fields(FieldVisitor& v) { v.Field("sortOrder", sortOrder); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    Vector2 viewOffset_;
};

} // namespace Platform
