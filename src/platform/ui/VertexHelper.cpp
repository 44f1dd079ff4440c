#include "platform/ui/VertexHelper.h"

namespace Platform {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<std::uint32_t>(a));
    indices_.push_back(static_cast<std::uint32_t>(b));
    indices_.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = CurrentVertCount();
    for (const UIVertex& v : quad)
        vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (std::uint32_t index : indices_)
        stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const auto start = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    for (std::uint32_t i = 0; i < stream.size(); ++i)
        indices_.push_back(start + i);
}

} // namespace Platform
