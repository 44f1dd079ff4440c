#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/UISprite.h"

#include <memory>

namespace Platform {

enum class ImageType { Simple, Sliced };

// A sprite, or a flat rectangle without one, tinted by `color`. A sliced image keeps
// the sprite's borders at their size and stretches the middle (panels).
class Image final : public Graphic {
public:
    std::shared_ptr<const UISprite> sprite;
    ImageType type = ImageType::Simple;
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

protected:
    void OnPopulateMesh(VertexHelper& vh, const Rect& rect) override;
    bool MeshInputsChanged() override;

private:
    void AddSliced(VertexHelper& vh, const Rect& rect, Color32 color32) const;

    struct Inputs {
        const UISprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        bool preserveAspect = false;
        bool fillCenter = true;
        float pixelsPerUnitMultiplier = 1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs built_;
};

} // namespace Platform
