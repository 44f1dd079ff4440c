// The kinds of single values: true or false, whole numbers, numbers, text, vectors, colours,
// enum members and curves.

#include "platform/content/ContentReader.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/StoredValue.h"
#include "platform/content/ValueText.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

using Content::CanonicalJson;
using Content::FieldWriter;
using Content::Json;
using Content::StoredValue;
using Content::ValueRead;

// The cast checks nothing, so `field` must point at a live object of exactly type T. FieldKindOf
// at the end pairs each C++ type with the kind that casts to it.
template <class T> T& As(void* field) {
    return *static_cast<T*>(field);
}
template <class T> const T& As(const void* field) {
    return *static_cast<const T*>(field);
}

// The problem with story text that is not of the kind.
std::string Mistyped(std::string_view what, std::string_view expected, std::string_view text) {
    // `what` and `expected` go in as they are and only the text found is quoted, so callers that
    // have a fixed list of words must put it into `expected` themselves, as EnumKind does.
    return "mistyped " + std::string(what) + ": expected " + std::string(expected) + ", found " +
           Content::Quote(text);
}

// Story text read by `parse`; the problem names `expected`.
template <class T, class Parse>
std::string ReadParsed(void* field, std::string_view text, std::string_view what, std::string_view expected,
                       Parse parse) {
    // The text is parsed into a local value first, so text that fails to parse leaves the field as
    // it was. An empty result means success, and any other result is the message to show.
    std::optional<T> value = parse(text);
    if (!value)
        return Mistyped(what, expected, text);
    As<T>(field) = *value;
    return {};
}

// Strict in JSON but lenient in story text: Read takes only the JSON literals, so the number 1 is
// refused there, while ReadText goes through ValueText::ParseBool, which takes "1" as true.
class BoolKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        if (!in.value.is_boolean())
            return in.Wrong("true or false");
        // Reached only for a boolean, because the early return above leaves the field untouched
        // after reporting.
        As<bool>(field) = in.value.get<bool>();
    }
    CanonicalJson Write(FieldWriter&, const FieldType&, void* field) const override {
        return CanonicalJson::Bool(As<bool>(field));
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override { out.json = As<bool>(field); }
    std::string ReadText(const FieldType&, void* field, std::string_view text,
                         std::string_view what) const override {
        return ReadParsed<bool>(field, text, what, "true or false", ValueText::ParseBool);
    }
    std::optional<TextPort> Port(const FieldType&, const void* field) const override {
        return TextPort{"bool", ValueText::Format(As<bool>(field)), {}};
    }
};

class IntKind final : public FieldKind {
public:
    // Two checks with two messages: one for values that are not whole numbers, one for whole
    // numbers that an int can't hold. The field is written only after both have passed.
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        const Json& value = in.value;
        // The test goes by how the number is stored, not by its value, so 3.0 is refused as well
        // as 3.5.
        if (!value.is_number_integer())
            return in.Wrong("a whole number");
        // The JSON library keeps large positive numbers as unsigned, so these must be compared as
        // unsigned: 18446744073709551615 read as a signed 64-bit number would become -1 and pass
        // the range test. With this order it is found to be above 2147483647 and reported.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : (value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                          value.get<std::int64_t>() < std::numeric_limits<int>::min()))
            return in.Wrong("a whole number from -2147483648 to 2147483647");
        // The range check above guarantees that neither the signed 64-bit read nor the cast to int
        // changes the value.
        As<int>(field) = static_cast<int>(value.get<std::int64_t>());
    }
    CanonicalJson Write(FieldWriter&, const FieldType&, void* field) const override {
        return CanonicalJson::Number(As<int>(field));
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override { out.json = As<int>(field); }
    std::string ReadText(const FieldType&, void* field, std::string_view text,
                         std::string_view what) const override {
        return ReadParsed<int>(field, text, what, "a whole number", ValueText::ParseInt);
    }
    std::optional<TextPort> Port(const FieldType&, const void* field) const override {
        return TextPort{"int", std::to_string(As<int>(field)), {}};
    }
};

class FloatKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        if (!in.value.is_number())
            return in.Wrong("a number");
        // ReadFloat is handed the field itself, so no local copy stands between them here, unlike
        // in Vector2Kind. A number it refuses gets a message of its own that gives the range,
        // since "a number" would not tell the writer of the file what is wrong.
        if (!Content::ReadFloat(in.value, As<float>(field)))
            in.Report(Content::Describe(in.value) + " is out of range: " + Content::FloatRange());
    }
    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        return out.Number(As<float>(field));
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override {
        out.json = As<float>(field);
    }
    std::string ReadText(const FieldType&, void* field, std::string_view text,
                         std::string_view what) const override {
        // ParseFloat refuses infinities and NaN, so story text can't bring either into a float
        // field.
        return ReadParsed<float>(field, text, what, "a number", ValueText::ParseFloat);
    }
    std::optional<TextPort> Port(const FieldType&, const void* field) const override {
        return TextPort{"float", ValueText::Format(As<float>(field)), {}};
    }
};

class StringKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        if (!in.value.is_string())
            return in.Wrong("a string");
        As<std::string>(field) = in.value.get<std::string>();
    }
    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        return out.Text(As<std::string>(field));
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override {
        out.json = As<std::string>(field);
    }
    // Every text is a valid string, the empty one included, so this can't fail and needs no name
    // for a message.
    std::string ReadText(const FieldType&, void* field, std::string_view text,
                         std::string_view) const override {
        As<std::string>(field) = std::string(text);
        return {};
    }
    std::optional<TextPort> Port(const FieldType&, const void* field) const override {
        // The last member stays empty because any text will do; EnumKind uses the same place to
        // list the values it allows.
        return TextPort{"std::string", As<std::string>(field), {}};
    }
};

// Overrides neither ReadText nor Port, so for story text and ports a vector gets whatever
// FieldKind itself does. ColorKind and CurveKind do the same.
class Vector2Kind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        const Json& value = in.value;
        // Both numbers are read into a local vector so that a bad second one can't leave the field
        // half changed: [3, "a"] fails after 3 was read, and the field keeps its old x and y.
        Vector2 v;
        // The order of the tests matters: indexing is valid only once the value is known to be an
        // array of two, and ReadFloat runs only on what is known to be a number.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
            !Content::ReadFloat(value[0], v.x) || !Content::ReadFloat(value[1], v.y))
            return in.Wrong("a vector [x, y]");
        As<Vector2>(field) = v;
    }
    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        const auto& v = As<Vector2>(field);
        CanonicalJson vector = CanonicalJson::Array();
        vector.Append(out.Number(v.x));
        vector.Append(out.Number(v.y));
        return vector;
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override {
        const auto& v = As<Vector2>(field);
        out.json = Json::array({v.x, v.y});
    }
};

class ColorKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        const Json& value = in.value;
        // Alpha starts at 1, so a list of three channels gives an opaque colour: [1, 0, 0] becomes
        // (1, 0, 0, 1).
        float channels[4] = {1, 1, 1, 1};
        // The size limit also keeps the loop below inside `channels`, and a value that is not an
        // array never enters the loop.
        bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
        for (std::size_t i = 0; ok && i < value.size(); ++i)
            ok = value[i].is_number() && Content::ReadFloat(value[i], channels[i]) && channels[i] >= 0 &&
                 channels[i] <= 1;
        if (!ok)
            return in.Wrong("a colour [r, g, b, a] with channels from 0 to 1");
        As<Color>(field) = Color(channels[0], channels[1], channels[2], channels[3]);
    }
    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        const auto& c = As<Color>(field);
        CanonicalJson colour = CanonicalJson::Array();
        // All four channels are written, so a colour read from three numbers comes out with its
        // alpha of 1 spelled out.
        for (float channel : {c.r, c.g, c.b, c.a}) {
            // The test asks for the good range and negates it so that NaN fails too; `channel < 0
            // || channel > 1` would let NaN through.
            if (!(channel >= 0 && channel <= 1))
                out.Fail("colour channels go from 0 to 1, this one is " + std::to_string(channel));
            colour.Append(CanonicalJson::Number(channel));
        }
        return colour;
    }
    void Store(StoredValue& out, const FieldType&, void* field) const override {
        const auto& c = As<Color>(field);
        out.json = Json::array({c.r, c.g, c.b, c.a});
    }
};

// One object serves all enum types: the FieldType passed to each call brings the names and the
// functions that get and set the member. A member's number is its index in `enumNames`, so the
// members must count up from 0 without gaps, in the order of the names.
class EnumKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        // The names are copied into strings up front because both problems below list them.
        const std::vector<std::string> names = Names(type);
        if (!in.value.is_string())
            return in.Wrong("a member name (one of " + Content::JoinQuoted(names) + ")");
        const std::string name = in.value.get<std::string>();
        // Names must match exactly, including case. An unknown name is reported and the field
        // keeps its old member.
        if (!Set(type, field, name))
            in.Report("unknown member " + Content::Quote(name) + "; expected one of " +
                      Content::JoinQuoted(names));
    }
    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        const int member = type.getEnum(field);
        // The index below is valid only for a member that has a name, so Fail has to leave the
        // method here. Store relies on Refuse in the same way.
        if (!Named(type, member))
            out.Fail("the value " + std::to_string(member) + " has no member name");
        return CanonicalJson::String(type.enumNames[static_cast<std::size_t>(member)]);
    }
    void Store(StoredValue& out, const FieldType& type, void* field) const override {
        const int member = type.getEnum(field);
        if (!Named(type, member))
            out.Refuse("holds an enum value without a name");
        out.json = std::string(type.enumNames[static_cast<std::size_t>(member)]);
    }
    std::string ReadText(const FieldType& type, void* field, std::string_view text,
                         std::string_view what) const override {
        // An empty string means success, the same convention ReadParsed follows.
        return Set(type, field, text) ? std::string() : Mistyped(what, "one of " + Listed(type), text);
    }
    std::optional<TextPort> Port(const FieldType& type, const void* field) const override {
        const int member = type.getEnum(field);
        // A port can be asked for at any time and has no way to report a problem here, so a number
        // without a name gives an empty text where Write and Store would refuse it.
        return TextPort{"std::string",
                        Named(type, member) ? std::string(type.enumNames[static_cast<std::size_t>(member)])
                                            : std::string(),
                        "one of " + Listed(type)};
    }

private:
    static std::vector<std::string> Names(const FieldType& type) {
        return std::vector<std::string>(type.enumNames.begin(), type.enumNames.end());
    }
    static bool Named(const FieldType& type, int member) {
        // With three names, 0 to 2 are named, while -1 and 3 are not.
        return member >= 0 && static_cast<std::size_t>(member) < type.enumNames.size();
    }
    // The members as story files' messages list them: "A, B".
    static std::string Listed(const FieldType& type) {
        std::string members;
        for (std::string_view member : type.enumNames)
            members += (members.empty() ? "" : ", ") + std::string(member);
        return members;
    }
    // Sets the member of the name; false when there is none.
    static bool Set(const FieldType& type, void* field, std::string_view name) {
        // The position of the name is the member's number: with the names "Left" and "Right",
        // "Right" is found at index 1 and sets member 1. Should a name occur twice, the first one
        // wins.
        auto it = std::find(type.enumNames.begin(), type.enumNames.end(), name);
        if (it == type.enumNames.end())
            return false;
        type.setEnum(field, static_cast<int>(it - type.enumNames.begin()));
        return true;
    }
};

// A curve has two written forms, a preset's name or a list of keys, and Read and Write must agree
// on both. Write prefers the name, so a list of keys that equals a preset is read as keys and
// written back as the preset.
class CurveKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        // CurveKind has no Store of its own, unlike the other kinds here. When NotStorable answers
        // true, the field is left as it is and the value isn't looked at.
        if (in.NotStorable())
            return;
        auto& curve = As<AnimationCurve>(field);
        const Json& value = in.value;
        if (value.is_string()) {
            // Write compares against the same two curves. Change a preset in one place only and a
            // file's "linear" would come back as a list of keys.
            const std::string preset = value.get<std::string>();
            if (preset == "linear")
                curve = AnimationCurve::Linear(0, 0, 1, 1);
            else if (preset == "easeInOut")
                curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
            else
                in.Report("unknown curve preset " + Content::Quote(preset) +
                          "; expected \"linear\" or \"easeInOut\"");
            return;
        }
        if (!value.is_array())
            return in.Report("expected a curve: \"linear\", \"easeInOut\" or a list of keys, found " +
                             Content::Describe(value));
        // The keys are gathered here and become the curve only at the end, so each early return
        // below leaves the old curve in place. An empty list skips the loop and makes a curve
        // without keys.
        std::vector<CurveKey> keys;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Problems inside the list are reported at the key they belong to, hence the reader's
            // sink with this longer pointer instead of `in.Report`, which has no place for one.
            const std::string at = Content::PointerTo(in.pointer, i);
            if (!value[i].is_object())
                return in.reader.Sink().Report(
                    at, "expected a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}, found " +
                            Content::Describe(value[i]));
            // Starts afresh for each key, so that a field missing from one key can't take its
            // value from the key before. Write leaves out a tangent of 0, so a missing tangent
            // must mean 0 here.
            CurveKey key;
            in.reader.ReadFields(
                value[i], at,
                [&](FieldVisitor& v) {
                    v.Field("time", key.time);
                    v.Field("value", key.value);
                    v.Field("inTangent", key.inTangent);
                    v.Field("outTangent", key.outTangent);
                },
                {}, nullptr);
            // Equal times are refused as well: with times 0, 0.5, 0.5 the third key is reported
            // and reading stops there. The first key has nothing to be compared with.
            if (!keys.empty() && key.time <= keys.back().time)
                return in.reader.Sink().Report(
                    Content::PointerTo(at, "time"),
                    "key times must increase; this key is not later than the one before");
            keys.push_back(key);
        }
        curve = AnimationCurve(std::move(keys));
    }

    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        const auto& curve = As<AnimationCurve>(field);
        // The presets are tried before the keys, so the short form is used whenever the curve
        // equals one, however it was made.
        if (curve == AnimationCurve::Linear(0, 0, 1, 1))
            return CanonicalJson::String("linear");
        if (curve == AnimationCurve::EaseInOut(0, 0, 1, 1))
            return CanonicalJson::String("easeInOut");
        CanonicalJson keys = CanonicalJson::Array();
        const std::vector<CurveKey>& all = curve.Keys();
        // Each key is written inside At under its index, and the lambda runs with `all[i]` and the
        // key before it at hand for the order check.
        for (std::size_t i = 0; i < all.size(); ++i)
            keys.Append(out.At(std::to_string(i), [&] {
                const CurveKey& key = all[i];
                // Keeps the rule Read enforces, since a curve set up by code may break it and the
                // file could then not be read back. The negated form also catches a NaN time.
                if (i > 0 && !(key.time > all[i - 1].time))
                    out.Fail("the key is not later than the one before");
                CanonicalJson written = CanonicalJson::Object();
                written.Set("time", out.Number(key.time));
                written.Set("value", out.Number(key.value));
                // Tangents of 0 are left out to keep the file short, while time and value are
                // written even when they are 0.
                if (key.inTangent != 0)
                    written.Set("inTangent", out.Number(key.inTangent));
                if (key.outTangent != 0)
                    written.Set("outTangent", out.Number(key.outTangent));
                return written;
            }));
        return keys;
    }
};

} // namespace

// The kinds hold no data, so one shared object for each is enough. It is made on the first call,
// which keeps it independent of the order in which files set up their globals, and the reference
// stays valid until the program ends.
const FieldKind& FieldKindOf<bool>::Kind() {
    static const BoolKind kind;
    return kind;
}
const FieldKind& FieldKindOf<int>::Kind() {
    static const IntKind kind;
    return kind;
}
const FieldKind& FieldKindOf<float>::Kind() {
    static const FloatKind kind;
    return kind;
}
const FieldKind& FieldKindOf<std::string>::Kind() {
    static const StringKind kind;
    return kind;
}
const FieldKind& FieldKindOf<Vector2>::Kind() {
    static const Vector2Kind kind;
    return kind;
}
const FieldKind& FieldKindOf<Color>::Kind() {
    static const ColorKind kind;
    return kind;
}
const FieldKind& FieldKindOf<AnimationCurve>::Kind() {
    static const CurveKind kind;
    return kind;
}
// Enums share this one object instead of having a FieldKindOf each, as everything that differs
// between them comes with the FieldType.
const FieldKind& FieldKinds::Enum() {
    static const EnumKind kind;
    return kind;
}

} // namespace Platform
