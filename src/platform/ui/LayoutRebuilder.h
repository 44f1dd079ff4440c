#pragma once

namespace Platform {

class RectTransform;

// Runs the layout of a subtree: for each axis (widths first, since wrapped text
// heights depend on them) sizes bottom-up, then fitters and groups top-down.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every enabled root canvas; the frame does this before raycasts and drawing.
    static void RebuildAll();
};

} // namespace Platform
