#pragma once

#include "platform/render/DrawList.h"
#include "platform/ui/UIElement.h"

#include <vector>

namespace Platform {

// Turns the frame's UI into triangles: layout, then every graphic's mesh in drawing
// order, moved to the screen and faded by its canvas groups. Neighbouring graphics with
// the same texture, default material and clipping share one command.
class UIDrawListBuilder {
public:
    // Runs the layout, collects the frame and fills `out` (cleared first).
    void Build(DrawList& out);
    // The elements of the last Build.
    const std::vector<UIElement>& Elements() const { return elements_; }

    static void Append(const UIElement& element, DrawList& out);

private:
    std::vector<UIElement> elements_;
};

} // namespace Platform
