#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>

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

bool TrianglesCoverPicture(const std::array<Vector2, 6>& corners, float width, float height) {
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
    }
    if (left > 0 || bottom > 0 || right < width || top < height)
        return false;
    // Every point a corner of the box, each triangle three different ones, and the corners the two
    // leave out opposite each other: then they meet on a diagonal.
    unsigned missing[2] = {};
    for (int t = 0; t < 2; ++t) {
        unsigned seen = 0;
        for (int k = 0; k < 3; ++k) {
            const Vector2& p = corners[t * 3 + k];
            if ((p.x != left && p.x != right) || (p.y != bottom && p.y != top))
                return false;
            seen |= 1u << ((p.x == right ? 1 : 0) + (p.y == top ? 2 : 0));
        }
        if (std::popcount(seen) != 3)
            return false;
        missing[t] = static_cast<unsigned>(std::countr_zero(~seen & 0xFu));
    }
    return (missing[0] ^ missing[1]) == 3;
}

} // namespace Platform
