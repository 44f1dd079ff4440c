#include "game/TextStyleCheck.h"

#include "game/TextFields.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/text/LineBreakRules.h"
#include "platform/text/Utf8.h"

#include <memory>
#include <vector>

namespace Kestrel {
namespace {

// The full-width mark to write for a half-width one next to Chinese, or nothing.
std::string_view FullWidthOf(char32_t c) {
    switch (c) {
    case U'!':
        return "！";
    case U'?':
        return "？";
    case U',':
        return "，";
    case U';':
        return "；";
    case U':':
        return "：";
    case U'"':
        return "“ or ”";
    case U'\'':
        return "‘ or ’";
    default:
        return {};
    }
}

bool IsChinese(char32_t c) {
    return Platform::LineBreakRules::IsCjk(c);
}

// Characters as the design counts them: UTF-16 code units, one per Chinese character.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();)
        count += static_cast<std::size_t>(Platform::Utf8::Utf16Length(Platform::Utf8::Next(text, at)));
    return count;
}

// Reports how the text at `where` of `file` is written, and a text longer than any screen shows.
void CheckText(const std::string& file, const std::string& where, const std::string& text) {
    if (std::string problem = TextStyleCheck::Problem(text); !problem.empty())
        Platform::ContentIssues::Report({file, where, std::move(problem)});
    if (const std::size_t length = CharacterCount(text); length > TextStyleCheck::longestText)
        Platform::ContentIssues::Report(
            {file, where,
             "a text of " + std::to_string(length) + " characters: no screen shows more than " +
                 std::to_string(TextStyleCheck::longestText) + " of them, and the player would never read it",
             Platform::IssueLevel::Warning});
}

} // namespace

void TextStyleCheck::Register() {
    Platform::ContentCheck::RegisterFolderCheck("text style",
                                                [] { return std::make_unique<TextStyleCheck>(); });
}

std::string TextStyleCheck::Problem(std::string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t at = 0; at < text.size();)
        characters.push_back(Platform::Utf8::Next(text, at));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U'「' || c == U'」' || c == U'『' || c == U'』') {
            std::string mark;
            Platform::Utf8::Append(mark, c);
            return "Chinese quotes are written “…” (‘…’ inside them), not " + mark;
        }
        const std::string_view fullWidth = FullWidthOf(c);
        const bool nextToChinese = (i > 0 && IsChinese(characters[i - 1])) ||
                                   (i + 1 < characters.size() && IsChinese(characters[i + 1]));
        if (!fullWidth.empty() && nextToChinese) {
            std::string mark;
            Platform::Utf8::Append(mark, c);
            return "a half-width " + mark + " next to Chinese: write " + std::string(fullWidth);
        }
    }
    return {};
}

void TextStyleCheck::Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) {
    TextFields::OfObject(object, site, &CheckText);
}

void TextStyleCheck::Asset(const Platform::Asset& asset, const std::string& file) {
    TextFields::OfAsset(asset, file, &CheckText);
}

} // namespace Kestrel
