#include "platform/render/DrawEffect.h"

#include <map>

namespace Platform {
namespace {

std::map<std::string, std::shared_ptr<const DrawEffect>, std::less<>>& Effects() {
    static std::map<std::string, std::shared_ptr<const DrawEffect>, std::less<>> effects;
    return effects;
}

} // namespace

void DrawEffect::Register(const std::string& shader, ShaderProperties properties,
                          std::shared_ptr<const DrawEffect> effect) {
    Material::RegisterShader(shader, std::move(properties));
    Effects()[shader] = std::move(effect);
}

const DrawEffect* DrawEffect::Of(const Material* material) {
    if (!material)
        return nullptr;
    const auto& effects = Effects();
    const auto it = effects.find(material->Shader());
    return it == effects.end() ? nullptr : it->second.get();
}

void DrawEffect::Shape(const Material&, const ScreenRect&, const Color&, EffectShape& shape) const {
    shape.Clear();
    shape.color = Color::Clear();
}

SpriteDecoration DrawEffect::Decoration(const Material&) const {
    return {};
}

} // namespace Platform
