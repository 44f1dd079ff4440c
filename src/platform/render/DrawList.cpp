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

std::size_t DrawList::SameLeadingCommands(const DrawList& other) const {
    if (width != other.width || height != other.height)
        return 0;
    std::size_t same = 0;
    for (; same < commands.size() && same < other.commands.size(); ++same) {
        const DrawCommand& command = commands[same];
        if (!SameCommand(command, other.commands[same]))
            break;
        const std::size_t end = std::size_t{command.firstIndex} + command.indexCount;
        if (end > indices.size() || end > other.indices.size())
            break;
        bool sameTriangles = true;
        for (std::size_t k = command.firstIndex; k < end && sameTriangles; ++k) {
            const std::uint32_t index = indices[k];
            sameTriangles = index == other.indices[k] && index < vertices.size() &&
                            index < other.vertices.size() && vertices[index] == other.vertices[index];
        }
        if (!sameTriangles)
            break;
    }
    return same;
}

DrawList DrawList::Snapshot() const {
    DrawList copy = *this;
    for (DrawCommand& command : copy.commands)
        if (command.material)
            command.material = command.material->Copy();
    return copy;
}

} // namespace Platform
