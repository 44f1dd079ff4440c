#include "platform/content/ContentReader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldKind.h"
#include "platform/runtime/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Platform::Content {
namespace {

// Builds the document from the parser's events, as the library's own builder does, and stops
// at a key given twice in one object (which the library would silently resolve to the last) and
// at nesting past the bound. The library's per-value callback could check both, but at each
// object's end it scans the whole parent again: quadratic in a list's length.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    enum class Fault { None, Syntax, Overflow, TooDeep, DuplicateKey };

    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(Json(value)); }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& frame = open_.back();
        if (frame.container->contains(name)) {
            fault_ = Fault::DuplicateKey;
            duplicateKey_ = name;
            duplicatePointer_ = PointerTo(ParentPointer(open_.size()), name);
            return false;
        }
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        // A number past the range of a double ("1e400") is named at its first character.
        const bool overflow = error.id == 406;
        fault_ = overflow ? Fault::Overflow : Fault::Syntax;
        position_ = overflow && position >= token.size() ? position - token.size() + 1 : position;
        std::string what = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing …"
        const std::size_t detail = overflow ? what.find("] ") : what.find("syntax error");
        message_ = detail == std::string::npos ? what : what.substr(overflow ? detail + 2 : detail);
        return false;
    }

    Fault GetFault() const { return fault_; }
    std::size_t ErrorPosition() const { return position_; }
    const std::string& ErrorMessage() const { return message_; }
    const std::string& DuplicateKey() const { return duplicateKey_; }
    const std::string& DuplicatePointer() const { return duplicatePointer_; }

private:
    struct Frame {
        Json* container;
        // The key of the value that comes next, in an object.
        std::string key;
    };

    // The pointer of the container open at `depth` (1 the outermost), from its parents' keys
    // and indices: only built for a message.
    std::string ParentPointer(std::size_t depth) const {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            const Frame& parent = open_[i];
            pointer = parent.container->is_array() ? PointerTo(pointer, parent.container->size() - 1)
                                                   : PointerTo(pointer, parent.key);
        }
        return pointer;
    }

    bool TooDeep() {
        if (open_.size() <= static_cast<std::size_t>(maxNesting))
            return false;
        fault_ = Fault::TooDeep;
        return true;
    }

    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.container->is_array()) {
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        Json& placed = (*frame.container)[frame.key];
        placed = std::move(value);
        return &placed;
    }

    bool Add(Json value) {
        if (TooDeep())
            return false;
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (TooDeep())
            return false;
        open_.push_back(Frame{Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Frame> open_;
    Fault fault_ = Fault::None;
    std::size_t position_ = 0;
    std::string message_;
    std::string duplicateKey_;
    std::string duplicatePointer_;
};

// Line and column of a byte offset, for syntax errors.
std::string Position(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Reads the keys of one JSON object through a field list and notes which keys it used.
class ObjectFields final : public FieldVisitor {
public:
    ObjectFields(ContentReader& reader, const Json& object, const std::string& pointer, GameObject* owner,
                 bool nullKeepsValue)
        : reader_(reader), object_(object), pointer_(pointer), owner_(owner),
          nullKeepsValue_(nullKeepsValue) {}

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        known_.emplace_back(name);
        auto it = object_.find(std::string(name));
        if (it == object_.end() || (nullKeepsValue_ && it->is_null()))
            return;
        reader_.ReadValue(type, value, *it, PointerTo(pointer_, name), owner_);
    }

    const std::vector<std::string>& Known() const { return known_; }

private:
    ContentReader& reader_;
    const Json& object_;
    const std::string& pointer_;
    GameObject* owner_;
    bool nullKeepsValue_;
    std::vector<std::string> known_;
};

} // namespace

void IssueSink::Report(const std::string& pointer, std::string message) {
    if (Stopped())
        return;
    issues_.push_back(ContentIssue{file_, pointer, std::move(message)});
    if (published_)
        ContentIssues::Report(issues_.back());
}

std::string PointerTo(const std::string& parent, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return parent + "/" + escaped;
}

std::string PointerTo(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "the whole number " + value.dump();
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::string:
        return "the string " + value.dump();
    case Json::value_t::array: {
        // Only lists of plain values are quoted (more than 20 of them never fit in 40 characters):
        // writing out a deeply nested list would recurse once per level.
        constexpr std::size_t quotedElements = 20;
        const bool plain =
            value.size() <= quotedElements &&
            std::none_of(value.begin(), value.end(), [](const Json& e) { return e.is_structured(); });
        const std::string text = plain ? value.dump() : std::string();
        return plain && text.size() <= 40 ? "the list " + text : "a list";
    }
    case Json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string JoinQuoted(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + Quote(name);
    return joined.empty() ? "none" : joined;
}

const std::string& FloatRange() {
    static const std::string range = [] {
        char text[64];
        std::snprintf(text, sizeof text, "a number from %g to %g", -std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::max());
        return std::string(text);
    }();
    return range;
}

bool ReadFloat(const Json& number, float& out) {
    const double d = number.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

void ValueRead::Wrong(std::string_view expected) const {
    Report("expected " + std::string(expected) + ", found " + Describe(value));
}

void ValueRead::Report(std::string message) const {
    reader.Sink().Report(pointer, std::move(message));
}

void ValueRead::ReportAt(std::string_view key, std::string message) const {
    reader.Sink().Report(PointerTo(pointer, key), std::move(message));
}

bool ValueRead::NotStorable() const {
    if (reader.Source() != ReadSource::StoredState)
        return false;
    Report("a plain record cannot store a reference, an asset, a curve or designer calls");
    return true;
}

ParsedFile Parse(const std::filesystem::path& path, std::string file) {
    ParsedFile parsed;
    parsed.file = std::move(file);
    IssueSink sink(parsed.file);
    std::string text;
    // A pipe or a device put in place of the file after it was found is refused, never waited on.
    if (const FileStatus read = RegularFile::Read(path, maxFileBytes, LinkPolicy::Follow, text); !read.Ok()) {
        sink.Report("", "the file " + read.reason);
        return parsed;
    }
    DocumentBuilder builder(parsed.root);
    if (!Json::sax_parse(text, &builder)) {
        switch (builder.GetFault()) {
        case DocumentBuilder::Fault::DuplicateKey:
            sink.Report(builder.DuplicatePointer(), "duplicate key \"" + builder.DuplicateKey() +
                                                        "\"; a key may appear once in an object");
            break;
        case DocumentBuilder::Fault::TooDeep:
            sink.Report("",
                        "the file is nested too deeply; content files may nest objects and lists at most " +
                            std::to_string(maxNesting) + " levels");
            break;
        case DocumentBuilder::Fault::None:
        case DocumentBuilder::Fault::Syntax:
        case DocumentBuilder::Fault::Overflow:
            sink.Report(Position(text, builder.ErrorPosition()), "malformed JSON: " + builder.ErrorMessage());
            break;
        }
        parsed.root = Json();
        return parsed;
    }
    if (!parsed.root.is_object()) {
        sink.Report("", "expected an object at the top of the file, found " + Describe(parsed.root));
        return parsed;
    }
    parsed.ok = true;
    return parsed;
}

std::unique_ptr<GameObject> ContentReader::ReadObject(const Json& node, const std::string& pointer) {
    if (sink_.Stopped())
        return nullptr;
    if (!node.is_object()) {
        sink_.Report(pointer, "expected an object {\"name\": …}, found " + Describe(node));
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it == node.end())
        sink_.Report(pointer, "missing \"name\": every object has a name");
    else if (!it->is_string())
        sink_.Report(PointerTo(pointer, "name"), "expected a string, found " + Describe(*it));
    else
        name = it->get<std::string>();
    auto object = std::make_unique<GameObject>(std::move(name));
    if (pointers_)
        pointers_->Set(*object, pointer);

    for (const auto& [key, value] : node.items()) {
        if (key == "name" || key == "components" || key == "children" || key == "rect")
            continue;
        if (key == "active") {
            if (value.is_boolean())
                object->SetActive(value.get<bool>());
            else
                sink_.Report(PointerTo(pointer, key), "expected true or false, found " + Describe(value));
            continue;
        }
        sink_.Report(PointerTo(pointer, key), "unknown key " + Quote(key) +
                                                  " of an object; expected \"name\", \"active\", \"rect\", "
                                                  "\"components\" or \"children\"");
    }

    if (auto it = node.find("rect"); it != node.end()) {
        const std::string at = PointerTo(pointer, "rect");
        if (!it->is_object()) {
            sink_.Report(at, "expected an object, found " + Describe(*it));
        } else if (const ComponentType* rect = ComponentRegistry::RectType()) {
            Component* c = object->AddComponent(rect->create());
            if (pointers_)
                pointers_->Set(*c, at);
            ReadFields(
                *it, at, [&](FieldVisitor& v) { rect->fields(*c, v); }, {}, object.get());
        }
    }

    if (auto it = node.find("components"); it != node.end()) {
        const std::string at = PointerTo(pointer, "components");
        if (!it->is_array()) {
            sink_.Report(at, "expected a list of components, found " + Describe(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i)
                ReadComponent(*object, (*it)[i], PointerTo(at, i));
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        const std::string at = PointerTo(pointer, "children");
        if (!it->is_array()) {
            sink_.Report(at, "expected a list of objects, found " + Describe(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto child = ReadObject((*it)[i], PointerTo(at, i)))
                    object->AddChild(std::move(child));
        }
    }
    return sink_.Stopped() ? nullptr : std::move(object);
}

void ContentReader::ReadComponent(GameObject& object, const Json& entry, const std::string& pointer) {
    if (!entry.is_object()) {
        sink_.Report(pointer, "expected a component {\"type\": …}, found " + Describe(entry));
        return;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        sink_.Report(pointer, "missing \"type\": a component names its kind");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        sink_.Report(PointerTo(pointer, "type"), "unknown component type " + Quote(typeName));
        return;
    }
    std::unique_ptr<Component> created = type->create();
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        if (enabled->is_boolean())
            created->SetEnabled(enabled->get<bool>());
        else
            sink_.Report(PointerTo(pointer, "enabled"),
                         "expected true or false, found " + Describe(*enabled));
    }
    Component* c = object.AddComponent(std::move(created));
    if (pointers_)
        pointers_->Set(*c, pointer);
    ReadFields(
        entry, pointer, [&](FieldVisitor& v) { type->fields(*c, v); }, {"type", "enabled"}, &object);
}

std::unique_ptr<GameObject> ContentReader::ReadTemplate(const Json& root) {
    std::unique_ptr<GameObject> tree = ReadObject(root, "");
    if (tree)
        ResolveInTemplate(*tree);
    return sink_.Stopped() ? nullptr : std::move(tree);
}

void ContentReader::ReadFields(const Json& object, const std::string& pointer,
                               const std::function<void(FieldVisitor&)>& visit,
                               std::initializer_list<std::string_view> reserved, GameObject* owner) {
    const bool stored = source_ == ReadSource::StoredState;
    ObjectFields reader(*this, object, pointer, owner, stored);
    visit(reader);
    if (stored)
        return;
    const auto& known = reader.Known();
    for (const auto& [key, value] : object.items()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
            continue;
        if (std::find(known.begin(), known.end(), key) != known.end())
            continue;
        sink_.Report(PointerTo(pointer, key),
                     "unknown field " + Quote(key) + "; expected one of " + JoinQuoted(known));
    }
}

void ContentReader::ReadValue(const FieldType& type, void* field, const Json& value,
                              const std::string& pointer, GameObject* owner) {
    if (!sink_.Stopped())
        type.kind->Read(ValueRead{*this, value, pointer, owner}, type, field);
}

void ContentReader::ResolveInTemplate(GameObject& root) {
    Resolve([&](const std::string& path) { return path.empty() ? &root : root.Find(path); }, "this template");
}

void ContentReader::ResolveInScene(const std::vector<GameObject*>& roots) {
    Resolve(
        [&](const std::string& path) -> GameObject* {
            const std::size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (GameObject* root : roots)
                if (root->Name() == first)
                    return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
            return nullptr;
        },
        "this scene");
}

void ContentReader::Resolve(const std::function<GameObject*(const std::string&)>& find,
                            std::string_view scope) {
    if (sink_.Stopped()) {
        // The objects that the pending references live in were given up.
        refs_.clear();
        calls_.clear();
        return;
    }
    for (const PendingRef& ref : refs_) {
        GameObject* object = find(ref.path);
        const std::string at = PointerTo(ref.pointer, "ref");
        if (!object) {
            sink_.Report(at, "no object " + Quote(ref.path) + " in " + std::string(scope));
            continue;
        }
        const std::string wanted = ComponentRegistry::NameOf(*ref.type->refType);
        if (!ref.component.empty()) {
            const ComponentType* named = ComponentRegistry::Find(ref.component);
            Component* found = nullptr;
            for (std::size_t i = 0; i < object->ComponentCount() && !found; ++i)
                if (named->is(*object->GetComponentAt(i)))
                    found = object->GetComponentAt(i);
            if (!found)
                sink_.Report(at, "object " + Quote(ref.path) + " has no " + ref.component);
            else if (!ref.type->setRef(ref.field, found))
                sink_.Report(PointerTo(ref.pointer, "component"), ref.component + " is not a " + wanted);
            continue;
        }
        bool set = ref.type->setRef(ref.field, object);
        for (std::size_t i = 0; i < object->ComponentCount() && !set; ++i)
            set = ref.type->setRef(ref.field, object->GetComponentAt(i));
        if (!set)
            sink_.Report(at, "object " + Quote(ref.path) + " has no " + wanted);
    }
    for (const PendingCall& pending : calls_) {
        GameObject* object = pending.hasPath ? find(pending.path) : pending.owner;
        if (!object) {
            sink_.Report(PointerTo(pending.pointer, "target"),
                         "no object " + Quote(pending.path) + " in " + std::string(scope));
            continue;
        }
        PersistentCall& call = *pending.call;
        if (call.component != "GameObject") {
            const ComponentType* kind = ComponentRegistry::Find(call.component);
            const auto components = object->GetComponents<Component>();
            const bool carries = kind && std::any_of(components.begin(), components.end(),
                                                     [&](Component* c) { return kind->is(*c); });
            if (!carries) {
                sink_.Report(PointerTo(pending.pointer, pending.hasPath ? "target" : "component"),
                             "object " + Quote(object->Name()) + " has no " + call.component);
                continue;
            }
        }
        call.target = object;
    }
    refs_.clear();
    calls_.clear();
}

} // namespace Platform::Content
