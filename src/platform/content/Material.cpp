#include "platform/content/Material.h"

#include "platform/runtime/EnumTraits.h"

namespace Platform {
namespace {

// The shaders the renderer draws, so that a material file naming another one is refused.
enum class ShaderName { Default, Interaction, EyeOpen };

// A shader's properties of one kind as a record whose fields are the property names.
template <class T> struct ShaderProperties {
    std::map<std::string, T>& values;
    void Fields(FieldVisitor& v) {
        for (auto& [name, value] : values)
            v.Field(name, value);
    }
};

} // namespace

template <> struct EnumTraits<ShaderName> {
    static constexpr std::array names{std::string_view(Material::defaultShader),
                                      std::string_view(Material::interactionShader),
                                      std::string_view(Material::eyeOpenShader)};
};

namespace {

struct ShaderDefaults {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

ShaderDefaults DefaultsOf(const std::string& shader) {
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

Material::Material(std::string shader) {
    UseShader(std::move(shader));
}

Material::Material(const Material& other)
    : Asset(), shader_(other.shader_), floats_(other.floats_), colors_(other.colors_) {}

void Material::UseShader(std::string shader) {
    shader_ = std::move(shader);
    ShaderDefaults defaults = DefaultsOf(shader_);
    floats_ = std::move(defaults.floats);
    colors_ = std::move(defaults.colors);
}

void Material::Fields(FieldVisitor& v) {
    const ShaderName current = ParseEnum<ShaderName>(shader_).value_or(ShaderName::Default);
    ShaderName name = current;
    v.Field("shader", name);
    // A reader that named another shader gets that shader's properties to fill.
    if (name != current)
        UseShader(std::string(EnumName(name)));
    ShaderProperties<float> floats{floats_};
    v.Field("floats", floats);
    ShaderProperties<Color> colors{colors_};
    v.Field("colors", colors);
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
