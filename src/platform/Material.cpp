#include "platform/Material.h"

namespace Platform {
namespace {

struct ShaderProperties {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

ShaderProperties PropertiesOf(const std::string& shader) {
    if (shader == Material::interactionShader)
        return {{{"_OutlineEnabled", 0.f},
                 {"_HighlightEnabled", 0.f},
                 {"_OutlineWidth", 6.f},
                 {"_HighlightAmount", 0.25f}},
                {{"_OutlineColor", Color(1, 0.92f, 0.55f, 1)}}};
    if (shader == Material::eyeOpenShader)
        return {{{"_OpenAmount", 0.f},
                 {"_MaxOpening", 0.48f},
                 {"_FlatOpening", 0.035f},
                 {"_CurveStart", 0.15f},
                 {"_CurvePower", 0.75f},
                 {"_EdgePower", 1.6f},
                 {"_Softness", 0.08f},
                 {"_NoiseStrength", 0.018f},
                 {"_NoiseScale", 26.f},
                 {"_FinalFadeStart", 0.86f}},
                {{"_Color", Color::Black()}}};
    return {};
}

} // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {
    ShaderProperties properties = PropertiesOf(shader_);
    floats_ = std::move(properties.floats);
    colors_ = std::move(properties.colors);
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.contains(name) || colors_.contains(name);
}

void Material::SetFloat(const std::string& name, float value) {
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
}

void Material::SetColor(const std::string& name, const Color& value) {
    if (auto it = colors_.find(name); it != colors_.end())
        it->second = value;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::Clear() : it->second;
}

} // namespace Platform
