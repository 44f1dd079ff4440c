#include "platform/render/DrawList.h"

#include <algorithm>

namespace Platform {
namespace {

bool SameMaterial(const Material* a, const Material* b) {
    if (!a || !b)
        return a == b;
    return a->Shader() == b->Shader() && a->Floats() == b->Floats() && a->Colors() == b->Colors();
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && SameMaterial(a.material.get(), b.material.get()) &&
           a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.rect == b.rect &&
           a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

} // namespace

bool DrawList::DrawsSameAs(const DrawList& other) const {
    return width == other.width && height == other.height && vertices == other.vertices &&
           indices == other.indices &&
           std::equal(commands.begin(), commands.end(), other.commands.begin(), other.commands.end(),
                      SameCommand);
}

DrawList DrawList::Snapshot() const {
    DrawList copy = *this;
    for (DrawCommand& command : copy.commands)
        if (command.material)
            command.material = command.material->Copy();
    return copy;
}

} // namespace Platform
