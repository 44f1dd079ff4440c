#include "platform/content/CanonicalJson.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Platform::Content {
namespace {

// Reads the code point at `i` of valid UTF-8 and steps past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k)
        point = (point << 6) | (byte(i + k) & 0x3F);
    i += length;
    return point;
}

// East Asian wide and full-width characters take two columns of a text editor.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

int Columns(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();)
        columns += IsWide(NextCodePoint(text, i)) ? 2 : 1;
    return columns;
}

std::string Quoted(std::string_view text) {
    assert(CanonicalJson::IsUtf8(text) && "JSON text is UTF-8");
    static constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                quoted += "\\u00";
                quoted += hex[(c >> 4) & 0xF];
                quoted += hex[c & 0xF];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

} // namespace

CanonicalJson CanonicalJson::Null() {
    return CanonicalJson(Kind::Scalar, "null");
}

CanonicalJson CanonicalJson::Bool(bool value) {
    return CanonicalJson(Kind::Scalar, value ? "true" : "false");
}

CanonicalJson CanonicalJson::Number(int value) {
    return CanonicalJson(Kind::Scalar, std::to_string(value));
}

CanonicalJson CanonicalJson::Number(float value) {
    assert(std::isfinite(value) && "JSON has no text for a number that is not finite");
    if (value == 0)
        value = 0;
    char text[32];
    char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    // Readers take the number as a double and round that to a float; in rare cases the shortest
    // text for a float lands on a double half-way between two floats and rounds to the other one.
    // The shortest text of the float's own value as a double always reads back exactly.
    double read = 0;
    std::from_chars(text, end, read);
    if (static_cast<float>(read) != value)
        end = std::to_chars(std::begin(text), std::end(text), static_cast<double>(value)).ptr;
    return CanonicalJson(Kind::Scalar, std::string(text, end));
}

CanonicalJson CanonicalJson::String(std::string_view text) {
    return CanonicalJson(Kind::Scalar, Quoted(text));
}

CanonicalJson CanonicalJson::Array() {
    return CanonicalJson(Kind::Array, {});
}

CanonicalJson CanonicalJson::Object(bool broken) {
    return CanonicalJson(Kind::Object, {}, broken);
}

bool CanonicalJson::IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead < 0xE0)
            length = 2;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3;
        else if (lead >= 0xF0 && lead < 0xF5)
            length = 4;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        const char32_t point = NextCodePoint(text, i);
        // Overlong forms, surrogates and points beyond Unicode.
        if ((length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (length == 4 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
    }
    return true;
}

void CanonicalJson::Append(CanonicalJson element) {
    assert(kind_ == Kind::Array);
    compact_.clear();
    values_.push_back(std::move(element));
}

void CanonicalJson::Set(std::string_view key, CanonicalJson value) {
    assert(kind_ == Kind::Object);
    compact_.clear();
    keys_.push_back(Quoted(key));
    values_.push_back(std::move(value));
}

const std::string& CanonicalJson::Compact() const {
    if (!compact_.empty())
        return compact_;
    if (kind_ == Kind::Scalar) {
        compact_ = token_;
    } else if (values_.empty()) {
        compact_ = kind_ == Kind::Array ? "[]" : "{}";
    } else {
        compact_ = kind_ == Kind::Array ? "[" : "{ ";
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (i > 0)
                compact_ += ", ";
            if (kind_ == Kind::Object)
                compact_ += keys_[i] + ": ";
            compact_ += values_[i].Compact();
        }
        compact_ += kind_ == Kind::Array ? "]" : " }";
    }
    return compact_;
}

std::string CanonicalJson::Document() const {
    std::string text;
    Lay(text, 0, 0, 0);
    return text + "\n";
}

bool CanonicalJson::MustBreak() const {
    if (broken_)
        return true;
    for (const CanonicalJson& value : values_)
        if (value.MustBreak())
            return true;
    return false;
}

void CanonicalJson::Lay(std::string& out, int indent, int before, int after) const {
    if (values_.empty() || (!MustBreak() && before + Columns(Compact()) + after <= lineWidth)) {
        out += Compact();
        return;
    }
    const int inner = indent + 2;
    out += kind_ == Kind::Array ? "[\n" : "{\n";
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const bool last = i + 1 == values_.size();
        out.append(inner, ' ');
        int column = inner;
        if (kind_ == Kind::Object) {
            out += keys_[i] + ": ";
            column += Columns(keys_[i]) + 2;
        }
        values_[i].Lay(out, inner, column, last ? 0 : 1);
        out += last ? "\n" : ",\n";
    }
    out.append(indent, ' ');
    out += kind_ == Kind::Array ? "]" : "}";
}

} // namespace Platform::Content
