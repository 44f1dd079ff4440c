#include "platform/render/DrawTarget.h"

namespace Platform {

void DrawTarget::DrawCommandTriangles(const Sampled& sampled, const DrawList& list,
                                      const DrawCommand& command) {
    DrawTriangles(sampled, context_.listVertices.data(), static_cast<int>(context_.listVertices.size()),
                  reinterpret_cast<const int*>(list.indices.data() + command.firstIndex),
                  static_cast<int>(command.indexCount));
}

void DrawTarget::DrawUprightQuad(const SpriteTexture& texture, const SDL_Vertex* corners) {
    const int quad[] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(Sampled{texture.texture, -1, Drawing::TexelsOf(texture)}, corners, 4, quad, 6);
}

bool DrawTarget::FillFlatRectangle(const DrawList&, const DrawCommand&) {
    return false;
}

void DrawTarget::DrawShape(const EffectShape& shape, const ScreenRect* cleared) {
    if (!shape.Visible())
        return;
    for (const ScreenRect& solid : shape.solids)
        FillRect(cleared ? Drawing::Overlap(solid, *cleared) : solid, shape.color);
    context_.scratch.clear();
    for (const Vertex& vertex : shape.vertices)
        context_.scratch.push_back(context_.Convert(vertex));
    context_.scratchIndices.assign(shape.indices.begin(), shape.indices.end());
    DrawTriangles(Sampled{}, context_.scratch.data(), static_cast<int>(context_.scratch.size()),
                  context_.scratchIndices.data(), static_cast<int>(context_.scratchIndices.size()));
}

} // namespace Platform
