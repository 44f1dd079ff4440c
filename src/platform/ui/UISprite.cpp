#include "platform/ui/UISprite.h"

#include "platform/Log.h"
#include "platform/render/ResourceFileFinder.h"
#include "platform/render/SpriteSize.h"

namespace Platform {

std::shared_ptr<const UISprite> UISprite::Load(std::string path, SpriteBorder border,
                                               const std::string& root) {
    int width = 0, height = 0;
    if (!SpriteSize::Natural(ResourceFileFinder::Sprites(root), path, width, height))
        Log::Warning("sprite \"" + path + "\" has no readable file under \"" + root + "\"");
    return Create(std::move(path), Vector2{static_cast<float>(width), static_cast<float>(height)}, border);
}

} // namespace Platform
