#include "platform/content/Material.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Platform {
namespace {

// A shader's properties of one kind as a record whose fields are the property names.
template <class T> struct PropertyRecord {
    std::map<std::string, T>& values;
    void Fields(FieldVisitor& v) {
        for (auto& [name, value] : values)
            v.Field(name, value);
    }
};

struct RegisteredShader {
    std::string name;
    ShaderProperties defaults;
};

// The "shader" field: a member of the registered names, by index.
FieldType ShaderNameField() {
    FieldType type = Detail::Plain<int>(FieldKinds::Enum());
    type.getEnum = [](const void* field) { return *static_cast<const int*>(field); };
    type.setEnum = [](void* field, int value) { *static_cast<int*>(field) = value; };
    return type;
}

// Kept in a deque so that the names' views stay valid as shaders are added. Writers tell fields
// apart by their type's address, so the "shader" field keeps one type that follows the names.
struct ShaderTable {
    std::deque<RegisteredShader> shaders{{Material::defaultShader, {}}};
    std::vector<std::string_view> names{Material::defaultShader};
    FieldType nameField = ShaderNameField();

    ShaderTable() { nameField.enumNames = names; }
};

ShaderTable& Shaders() {
    static ShaderTable table;
    return table;
}

const RegisteredShader* FindShader(std::string_view name) {
    for (const RegisteredShader& shader : Shaders().shaders)
        if (shader.name == name)
            return &shader;
    return nullptr;
}

} // namespace

void Material::RegisterShader(const std::string& shader, ShaderProperties defaults) {
    ShaderTable& table = Shaders();
    auto it = std::find_if(table.shaders.begin(), table.shaders.end(),
                           [&](const RegisteredShader& registered) { return registered.name == shader; });
    if (it == table.shaders.end()) {
        table.shaders.push_back({shader, std::move(defaults)});
        table.names.push_back(table.shaders.back().name);
        table.nameField.enumNames = table.names;
    } else if (!(it->defaults == defaults)) {
        it->defaults = std::move(defaults);
    }
}

std::span<const std::string_view> Material::ShaderNames() {
    return Shaders().names;
}

Material::Material(std::string shader) {
    UseShader(std::move(shader));
}

Material::Material(const Material& other)
    : Asset(), shader_(other.shader_), floats_(other.floats_), colors_(other.colors_) {}

void Material::UseShader(std::string shader) {
    shader_ = std::move(shader);
    const RegisteredShader* registered = FindShader(shader_);
    floats_ = registered ? registered->defaults.floats : std::map<std::string, float>{};
    colors_ = registered ? registered->defaults.colors : std::map<std::string, Color>{};
}

void Material::Fields(FieldVisitor& v) {
    const std::span<const std::string_view> names = ShaderNames();
    const auto found = std::find(names.begin(), names.end(), shader_);
    // A shader nobody registered reads and writes as the default one.
    const int current = found == names.end() ? 0 : static_cast<int>(found - names.begin());
    int chosen = current;
    v.Visit("shader", Shaders().nameField, &chosen);
    // A reader that named another shader gets that shader's properties to fill.
    if (chosen != current)
        UseShader(std::string(names[static_cast<std::size_t>(chosen)]));
    PropertyRecord<float> floats{floats_};
    v.Field("floats", floats);
    PropertyRecord<Color> colors{colors_};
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
