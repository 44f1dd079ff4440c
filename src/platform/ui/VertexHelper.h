#pragma once

#include "platform/ui/UIVertex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {

// The mesh a graphic builds before drawing: vertices and triangles, handed to the
// mesh effects on the same object in component order.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = vertices_[index]; }
    void SetUIVertex(const UIVertex& vertex, int index) { vertices_[index] = vertex; }

    // The mesh as a triangle stream: three vertices per triangle, replacing `stream`'s contents.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Appends a triangle stream (three vertices per triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Platform
