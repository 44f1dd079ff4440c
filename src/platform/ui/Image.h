#pragma once

#include "platform/content/Sprite.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform {

enum class ImageType { Simple, Sliced };

template <> struct EnumTraits<ImageType> {
    static constexpr std::array names{std::string_view("Simple"), std::string_view("Sliced")};
};

// Edges of a sprite that a sliced image keeps unscaled, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
    void Fields(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("bottom", bottom);
        v.Field("right", right);
        v.Field("top", top);
    }
};

// A sprite, or a flat rectangle without one, tinted by `color`. A sliced image keeps
// the sprite's borders at their size and stretches the middle (panels).
class Image final : public Graphic {
public:
    // Drawn by its resource path; measured from its file.
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    SpriteBorder spriteBorder;
    // Fits the sprite's aspect ratio inside the rectangle (simple images).
    bool preserveAspect = false;
    // A sliced image without its middle draws only the frame.
    bool fillCenter = true;
    // Sprite pixels per UI unit for the borders of a sliced image.
    float pixelsPerUnitMultiplier = 1;

    TextureRef MainTexture() const override;
    float PreferredWidth() override;
    float PreferredHeight() override;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // The sprite's own size in pixels; 0 without a sprite or a readable file.
    Vector2 NativeSize();

    void Fields(FieldVisitor& v);

protected:
    void OnPopulateMesh(VertexHelper& vh, const Rect& rect) override;
    bool MeshInputsChanged() override;

private:
    void AddSliced(VertexHelper& vh, const Rect& rect, Color32 color32, Vector2 spriteSize) const;

    struct Inputs {
        const Sprite* sprite = nullptr;
        ImageType imageType = ImageType::Simple;
        SpriteBorder border;
        bool preserveAspect = false;
        bool fillCenter = true;
        float pixelsPerUnitMultiplier = 1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs built_;
    const Sprite* measured_ = nullptr;
    Vector2 measuredSize_;
};

} // namespace Platform
