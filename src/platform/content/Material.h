#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

// A shader's properties at their defaults.
struct ShaderProperties {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    friend bool operator==(const ShaderProperties&, const ShaderProperties&) = default;
};

// A shader name and its float and colour properties. The runtime knows the default UI shader;
// an application registers its own shaders with the properties they have (and the renderer
// their drawing, see DrawEffect) before it reads content. As designer data a material is a
// shared asset (`{"type": "Material", "shader": …, "floats": {…}, "colors": {…}}`): code that
// changes the properties of a graphic's material copies it first.
class Material : public Asset {
public:
    static constexpr const char* defaultShader = "UI/Default";

    // Makes `shader` a name materials may use, with these properties; registering a name again
    // replaces its properties. Main thread, before content is read.
    static void RegisterShader(const std::string& shader, ShaderProperties defaults);
    // The names materials may use, the default UI shader first, then in the order registered.
    static std::span<const std::string_view> ShaderNames();

    // A material of the shader with the shader's properties at their defaults.
    explicit Material(std::string shader = defaultShader);
    // The shader and the properties, not the asset's path: a copy is nobody's file.
    Material(const Material& other);

    const std::string& Shader() const { return shader_; }
    bool HasProperty(const std::string& name) const;
    // Setting a property the shader does not have is ignored, as shaders do.
    void SetFloat(const std::string& name, float value);
    void SetColor(const std::string& name, const Color& value);
    float GetFloat(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    // An independent copy, so that one object's changes leave a shared material alone.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }

    // "shader" by name (one of ShaderNames), then "floats" and "colors" holding only that
    // shader's properties.
    void Fields(FieldVisitor& v);

private:
    // Switches to `shader` with its properties at their defaults.
    void UseShader(std::string shader);

    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

} // namespace Platform
