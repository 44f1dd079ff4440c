#include "platform/text/FontCoverage.h"

#include <SDL_ttf.h>

namespace Platform {

struct FontCoverage::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font)
            TTF_CloseFont(font);
        // SDL_ttf counts its starts.
        TTF_Quit();
    }
};

FontCoverage::FontCoverage(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FontCoverage::~FontCoverage() = default;

std::unique_ptr<FontCoverage> FontCoverage::Open(const FontFace& face, std::string& error) {
    if (face.file.empty()) {
        error = "there is no font";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font rasteriser: ") + TTF_GetError();
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    // The size does not change which glyphs there are.
    font->font = TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
    if (!font->font) {
        error = "cannot open font " + face.file + ": " + TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<FontCoverage>(new FontCoverage(std::move(font)));
}

bool FontCoverage::Has(char32_t character) const {
    return TTF_GlyphIsProvided32(font_->font, static_cast<Uint32>(character)) != 0;
}

} // namespace Platform
