/*
 * Finds the characters in the game's texts that its default font cannot draw, and reports them
 * with one finding per text. Object and Asset pass their subject to TextFields, which calls back
 * with file, pointer and text. Check turns each callback into a finding through Missing, which
 * takes the glyph test as a function and so needs no font itself.
 */
#include "game/FontCoverageCheck.h"

#include "game/TextFields.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/text/FontCoverage.h"
#include "platform/text/FontLocator.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <set>

namespace Kestrel {

void FontCoverageCheck::Register() {
    Platform::ContentCheck::RegisterFolderCheck("font coverage",
                                                [] { return std::make_unique<FontCoverageCheck>(); });
}

std::string FontCoverageCheck::Missing(std::string_view text, const std::function<bool(char32_t)>& has) {
    std::set<char32_t> named;
    std::string missing;
    // The loop has no increment of its own and relies on Next to move `at` past the character it
    // reads.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = Platform::Utf8::Next(text, at);
        // The font is asked last, after control characters and those already named.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || named.count(c) || has(c))
            continue;
        named.insert(c);
        char code[16];
        // Pads to four hex digits: 0x41 becomes U+0041, 0x1F600 becomes U+1F600.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        missing += (missing.empty() ? "「" : "、「");
        Platform::Utf8::Append(missing, c);
        missing += "」 (" + std::string(code) + ")";
    }
    return missing;
}

FontCoverageCheck::FontCoverageCheck() {
    std::string error;
    font_ = Platform::FontCoverage::Open(Platform::FontLocator::DefaultFont(), error);
}

// Defined here because the header only forward-declares FontCoverage, and unique_ptr needs the
// complete type to delete it.
FontCoverageCheck::~FontCoverageCheck() = default;

void FontCoverageCheck::Check(const std::string& file, const std::string& pointer,
                              const std::string& text) const {
    if (!font_)
        return;
    const std::string missing = Missing(text, [this](char32_t c) { return font_->Has(c); });
    if (!missing.empty())
        Platform::ContentIssues::Report(
            {file, pointer,
             "the game's font has no " + missing + ": neither the window nor the web page can show it"});
}

void FontCoverageCheck::Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) {
    TextFields::OfObject(object, site,
                         [this](const std::string& file, const std::string& pointer,
                                const std::string& text) { Check(file, pointer, text); });
}

void FontCoverageCheck::Asset(const Platform::Asset& asset, const std::string& file) {
    TextFields::OfAsset(asset, file,
                        [this](const std::string& file, const std::string& pointer, const std::string& text) {
                            Check(file, pointer, text);
                        });
}

} // namespace Kestrel
