#pragma once

#include "platform/content/FolderCheck.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class FontCoverage;
}

namespace Kestrel {

// Every character of the player's texts is one the game's font draws. The web page's font is cut
// at build time to the characters of the content (web/subset-font.py), so a character the font
// lacks is one the page cannot show either; each finding names the file, the JSON pointer of the
// text and the character. Without a font (none installed) the check finds nothing.
class FontCoverageCheck final : public Platform::FolderCheck {
public:
    // Makes the check known to the content check.
    static void Register();
    // The characters of `text` that `has` answers false for, each once, as "「X」 (U+XXXX)"; ""
    // when there is none. Control characters (line breaks) are not drawn and not asked about.
    static std::string Missing(std::string_view text, const std::function<bool(char32_t)>& has);

    FontCoverageCheck();
    ~FontCoverageCheck() override;

    void Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) override;
    void Asset(const Platform::Asset& asset, const std::string& file) override;
    void Finish() override {}

private:
    void Check(const std::string& file, const std::string& pointer, const std::string& text) const;

    std::unique_ptr<Platform::FontCoverage> font_;
};

} // namespace Kestrel
