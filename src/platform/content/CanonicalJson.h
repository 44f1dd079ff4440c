#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Content {

// A JSON value in the one layout of content files: two spaces of indentation; a list or an object
// on one line (`[1, 2]`, `{ "a": 1 }`) when that line fits in `lineWidth` columns (a Chinese
// character takes two), else one element per line; an object made `broken` always takes one key
// per line. The text depends on the value alone, so laying out what was read gives the same text.
class CanonicalJson {
public:
    static constexpr int lineWidth = 110;

    static CanonicalJson Null();
    static CanonicalJson Bool(bool value);
    static CanonicalJson Number(int value);
    // The shortest text that reads back as the same float, with no decimal point for whole numbers;
    // -0 is written as 0, which is how it reads back. Finite values only.
    static CanonicalJson Number(float value);
    // The text as it is, with quotes, backslashes and control characters escaped. Valid UTF-8 only.
    static CanonicalJson String(std::string_view text);
    static CanonicalJson Array();
    static CanonicalJson Object(bool broken = false);

    // Whether `text` is valid UTF-8, which strings and keys must be.
    static bool IsUtf8(std::string_view text);

    // A list's next element.
    void Append(CanonicalJson element);
    // An object's next key; keys stay in the order they were set. `key` is valid UTF-8.
    void Set(std::string_view key, CanonicalJson value);
    // A list or an object without elements.
    bool Empty() const { return values_.empty(); }

    // The value on one line, for comparing values.
    const std::string& Compact() const;
    // The text of a file: the value laid out, and a final newline.
    std::string Document() const;

private:
    enum class Kind { Scalar, Array, Object };
    CanonicalJson(Kind kind, std::string token, bool broken = false)
        : kind_(kind), broken_(broken), token_(std::move(token)) {}

    bool MustBreak() const;
    // Appends the value to `out`; `before` columns of its line precede it, `after` follow it.
    void Lay(std::string& out, int indent, int before, int after) const;

    Kind kind_;
    bool broken_;
    std::string token_;             // a scalar's text
    std::vector<std::string> keys_; // an object's keys, quoted
    std::vector<CanonicalJson> values_;
    mutable std::string compact_; // made on first use
};

} // namespace Platform::Content
