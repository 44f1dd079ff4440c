#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Platform {

// Draws indexed triangles with SDL_RenderGeometry, first cutting every triangle wider or taller
// than `maxSide` pixels into four at its edge midpoints, again until each fits. SDL's software
// rasteriser overflows on large textured triangles (a full-screen sprite crashes it); the cut
// keeps the same affine texture mapping and vertex colours, and shared edges are cut alike, so
// the picture does not change.
class TriangleSplitter {
public:
    static constexpr float maxSide = 512;

    // `indices` may be null (every three vertices a triangle).
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);

private:
    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);

    std::vector<SDL_Vertex> triangles_;
};

} // namespace Platform
