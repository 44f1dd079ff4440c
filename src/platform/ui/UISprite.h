#pragma once

#include "platform/ui/VectorMath.h"

#include <memory>
#include <string>

namespace Platform {

// Edges of a sprite that a sliced image keeps unscaled, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend constexpr bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A picture by resource path with its size in pixels and its nine-slice borders; the
// renderer loads the pixels, the UI only needs the measures.
struct UISprite {
    std::string path;
    Vector2 size;
    SpriteBorder border;

    static std::shared_ptr<const UISprite> Create(std::string path, Vector2 size, SpriteBorder border = {}) {
        return std::make_shared<const UISprite>(UISprite{std::move(path), size, border});
    }
    // The sprite at a resource path of the sprite folder (`root`), measured from its file; a
    // sprite without a readable file is logged and has no size, and draws as the renderer decides.
    static std::shared_ptr<const UISprite> Load(std::string path, SpriteBorder border = {},
                                                const std::string& root = "content");
};

} // namespace Platform
