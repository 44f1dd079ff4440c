#pragma once

#include "platform/content/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A rectangle in screen pixels, UI space: origin at the bottom left, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct Vertex {
    float x = 0, y = 0; // screen pixels, UI space
    Color color;
    float u = 0, v = 0; // texture coordinates, v = 0 at the texture's top row

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

enum class TextureKind { None, Sprite, Glyphs };

// What a draw command samples: nothing (flat colour), a sprite image by resource
// path, or a page of the glyph atlas.
struct TextureRef {
    TextureKind kind = TextureKind::None;
    std::string spritePath;
    int glyphPage = -1;

    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

struct DrawCommand {
    TextureRef texture;
    // nullptr draws with the default UI shader.
    std::shared_ptr<const Material> material;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // The graphic's rectangle; shaders that draw procedurally (the eye lids) fill it.
    ScreenRect rect;
    bool clipped = false;
    ScreenRect clip;
};

// One frame's triangles in drawing order, built by the UI toolkit, drawn by a renderer.
struct DrawList {
    int width = 1080;
    int height = 1920;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Whether both lists draw the same picture; materials count by their shader and properties.
    bool DrawsSameAs(const DrawList& other) const;
    // How many of the first commands both lists draw alike, their triangles included.
    std::size_t SameLeadingCommands(const DrawList& other) const;
    // A copy that keeps what this list draws now: its materials are copies, which later changes
    // to the list's materials leave alone.
    DrawList Snapshot() const;
};

// Whether two triangles (corners 0–2 and 3–5, screen pixels) are the two halves of an upright
// rectangle over the whole width × height picture: nothing drawn before them shows where they are opaque.
bool TrianglesCoverPicture(const std::array<Vector2, 6>& corners, float width, float height);

} // namespace Platform
