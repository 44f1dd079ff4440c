#pragma once

#include "platform/text/FontLocator.h"

#include <memory>
#include <string>

namespace Platform {

// Which characters a font has glyphs for, as the game's labels find them.
class FontCoverage {
public:
    // nullptr, with the reason, when the font cannot be opened.
    static std::unique_ptr<FontCoverage> Open(const FontFace& face, std::string& error);
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    bool Has(char32_t character) const;

private:
    struct Font;
    explicit FontCoverage(std::unique_ptr<Font> font);
    std::unique_ptr<Font> font_;
};

} // namespace Platform
