#include "platform/content/CanonicalJson.h"
#include "platform/content/ContentReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

using Platform::Content::CanonicalJson;

namespace {

// The float that the content reader makes of `text`.
float ReadFloat(const std::string& text) {
    Platform::Content::IssueSink sink(Platform::Content::ReadPolicy::StopAtFirst);
    Platform::Content::ContentReader reader(sink, Platform::Content::ReadSource::StoredState);
    float read = std::nanf("");
    reader.ReadValue(Platform::FieldTypeOf<float>(), &read, Platform::Content::Json::parse(text), "",
                     nullptr);
    return read;
}

TEST(CanonicalJsonTest, NumbersAreTheShortestTextThatReadsBackAsTheSameFloat) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {6.f, "6"},
        {-4.f, "-4"},
        {-0.f, "0"},
        {0.92f, "0.92"},
        {2.5f, "2.5"},
        {1e20f, "1e+20"},
        {1e-5f, "1e-05"},
        {16777216.f, "16777216"},
        // Its shortest text, 7.038531e-26, reads as a double half-way between two floats.
        {std::bit_cast<float>(std::uint32_t{0x15ae43fd}), "7.038530691851209e-26"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CanonicalJson::Number(value).Compact(), text);
        EXPECT_EQ(ReadFloat(text), value) << text;
    }
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value))
            continue;
        const std::string text = CanonicalJson::Number(value).Compact();
        ASSERT_EQ(ReadFloat(text), value) << text;
        // Larger whole numbers are shorter with an exponent.
        if (std::trunc(value) == value && std::fabs(value) < 1e6f) {
            ASSERT_EQ(text.find('.'), std::string::npos) << text;
        }
    }
}

TEST(CanonicalJsonTest, TextIsKeptAsItIsButForQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(CanonicalJson::String("门\"开\\了\n\t\x01").Compact(), R"("门\"开\\了\n\t\u0001")");
    struct Case {
        std::string text;
        bool utf8;
    };
    const Case cases[] = {
        {"钥匙……“门”", true},    {"\xff", false},     {"\xc0\x80", false}, // overlong
        {"\xed\xa0\x80", false}, {"\xe4\xb8", false}, {"\xf4\x90\x80\x80", false}, {"\xf0\x9f\x94\x91", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanonicalJson::IsUtf8(c.text), c.utf8) << c.text;
}

// A file `{ "a": [text] }`: the list's line is two spaces, `"a": `, `["` and `"]`, then a comma
// when another key follows.
std::string ListOf(const std::string& text, bool keyFollows) {
    CanonicalJson list = CanonicalJson::Array();
    list.Append(CanonicalJson::String(text));
    CanonicalJson file = CanonicalJson::Object(true);
    file.Set("a", std::move(list));
    if (keyFollows)
        file.Set("b", CanonicalJson::Bool(true));
    return file.Document();
}

TEST(CanonicalJsonTest, AValueTakesOneLineWhenItFitsInTheWidthElseOneElementPerLine) {
    static_assert(CanonicalJson::lineWidth == 110);
    const std::string fits(99, 'x');
    EXPECT_EQ(ListOf(fits, false), "{\n  \"a\": [\"" + fits + "\"]\n}\n");
    EXPECT_EQ(ListOf(fits + "x", false), "{\n  \"a\": [\n    \"" + fits + "x\"\n  ]\n}\n");
    EXPECT_EQ(ListOf(fits, true), "{\n  \"a\": [\n    \"" + fits + "\"\n  ],\n  \"b\": true\n}\n")
        << "the comma after it counts";
    // A Chinese character takes two columns.
    std::string wide;
    for (int i = 0; i < 49; ++i)
        wide += "门";
    EXPECT_EQ(ListOf(wide + "x", false), "{\n  \"a\": [\"" + wide + "x\"]\n}\n");
    EXPECT_NE(ListOf(wide + "门", false), "{\n  \"a\": [\"" + wide + "门\"]\n}\n");

    // A broken object breaks what holds it; what fits beside it stays on its line.
    CanonicalJson inner = CanonicalJson::Object(true);
    inner.Set("name", CanonicalJson::String("门"));
    CanonicalJson pair = CanonicalJson::Array();
    pair.Append(CanonicalJson::Number(1));
    pair.Append(CanonicalJson::Number(2));
    CanonicalJson list = CanonicalJson::Array();
    list.Append(std::move(inner));
    list.Append(std::move(pair));
    list.Append(CanonicalJson::Object());
    EXPECT_EQ(list.Document(), "[\n  {\n    \"name\": \"门\"\n  },\n  [1, 2],\n  {}\n]\n");
}

} // namespace
