#include "platform/ui/Image.h"

#include "platform/render/SpriteSize.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform {

TextureRef Image::MainTexture() const {
    if (!sprite)
        return {};
    return TextureRef{TextureKind::Sprite, sprite->AssetPath(), -1};
}

float Image::PreferredWidth() {
    if (!sprite)
        return -1;
    if (imageType == ImageType::Sliced)
        return (spriteBorder.left + spriteBorder.right) / std::max(pixelsPerUnitMultiplier, 0.0001f);
    return NativeSize().x;
}

float Image::PreferredHeight() {
    if (!sprite)
        return -1;
    if (imageType == ImageType::Sliced)
        return (spriteBorder.bottom + spriteBorder.top) / std::max(pixelsPerUnitMultiplier, 0.0001f);
    return NativeSize().y;
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("imageType", imageType);
    v.Field("spriteBorder", spriteBorder);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillCenter", fillCenter);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

Vector2 Image::NativeSize() {
    if (sprite.get() != measured_) {
        measured_ = sprite.get();
        measuredSize_ = {};
        if (sprite) {
            const std::string file = sprite->File();
            int width = 0, height = 0;
            Platform::SpriteSize::Natural([file](std::string_view) { return file; }, sprite->AssetPath(),
                                          width, height);
            measuredSize_ = Vector2{static_cast<float>(width), static_cast<float>(height)};
        }
    }
    return measuredSize_;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect)
        return;
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, NativeSize().x);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, NativeSize().y);
}

bool Image::MeshInputsChanged() {
    const Inputs now{sprite.get(),   imageType,  spriteBorder,
                     preserveAspect, fillCenter, pixelsPerUnitMultiplier};
    if (now == built_)
        return false;
    built_ = now;
    return true;
}

void Image::OnPopulateMesh(VertexHelper& vh, const Rect& rect) {
    const Color32 color32 = Color32::FromColor(color);
    if (sprite && imageType == ImageType::Sliced && !spriteBorder.IsZero()) {
        AddSliced(vh, rect, color32, NativeSize());
        return;
    }
    Rect drawn = rect;
    if (sprite && preserveAspect && NativeSize().x > 0 && NativeSize().y > 0 && rect.height > 0) {
        const float spriteRatio = NativeSize().x / NativeSize().y;
        const float rectRatio = rect.width / rect.height;
        const Vector2 pivot = rectTransform() ? rectTransform()->Pivot() : Vector2{0.5f, 0.5f};
        if (spriteRatio > rectRatio) {
            drawn.height = rect.width / spriteRatio;
            drawn.y += (rect.height - drawn.height) * pivot.y;
        } else {
            drawn.width = rect.height * spriteRatio;
            drawn.x += (rect.width - drawn.width) * pivot.x;
        }
    }
    AddQuad(vh, drawn, Rect{0, 0, 1, 1}, color32);
}

void Image::AddSliced(VertexHelper& vh, const Rect& rect, Color32 color32, Vector2 spriteSize) const {
    const float unit = std::max(pixelsPerUnitMultiplier, 0.0001f);
    const SpriteBorder& b = spriteBorder;
    float left = b.left / unit, right = b.right / unit, bottom = b.bottom / unit, top = b.top / unit;
    // A rectangle smaller than its borders shrinks them in proportion, so they never overlap.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    const Vector2 size = spriteSize;
    const float us[4] = {0, size.x > 0 ? b.left / size.x : 0, size.x > 0 ? 1 - b.right / size.x : 1, 1};
    const float vs[4] = {0, size.y > 0 ? b.bottom / size.y : 0, size.y > 0 ? 1 - b.top / size.y : 1, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1)
                continue;
            const Rect position{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (position.width <= 0 || position.height <= 0)
                continue;
            const Rect uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            AddQuad(vh, position, uv, color32);
        }
}

} // namespace Platform
