#pragma once

#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"

namespace Platform {

// One vertex of a graphic's mesh, in the graphic's local space (relative to its pivot).
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0; // v = 0 at the texture's top row
    // The glyph atlas page a text vertex samples; -1 for every other graphic.
    int glyphPage = -1;
};

} // namespace Platform
