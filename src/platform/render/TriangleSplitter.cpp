#include "platform/render/TriangleSplitter.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {
namespace {

// Deep enough for an 8192-pixel triangle at 512 pixels a side; a malformed vertex (NaN, huge)
// stops here instead of cutting forever.
constexpr int maxDepth = 6;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((int(x) + int(y) + 1) / 2); };
    return SDL_Vertex{{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                      {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                       mix(a.color.a, b.color.a)},
                      {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

bool Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float width = std::max({a.position.x, b.position.x, c.position.x}) -
                        std::min({a.position.x, b.position.x, c.position.x});
    const float height = std::max({a.position.y, b.position.y, c.position.y}) -
                         std::min({a.position.y, b.position.y, c.position.y});
    return width <= TriangleSplitter::maxSide && height <= TriangleSplitter::maxSide;
}

} // namespace

void TriangleSplitter::Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    if (depth >= maxDepth || Fits(a, b, c)) {
        triangles_.insert(triangles_.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Add(a, ab, ca, depth + 1);
    Add(ab, b, bc, depth + 1);
    Add(ca, bc, c, depth + 1);
    Add(ab, bc, ca, depth + 1);
}

void TriangleSplitter::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                            int vertexCount, const int* indices, int indexCount) {
    triangles_.clear();
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        const int a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1,
                  c = indices ? indices[i + 2] : i + 2;
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        Add(vertices[a], vertices[b], vertices[c], 0);
    }
    if (!triangles_.empty())
        SDL_RenderGeometry(renderer, texture, triangles_.data(), static_cast<int>(triangles_.size()), nullptr,
                           0);
}

} // namespace Platform
