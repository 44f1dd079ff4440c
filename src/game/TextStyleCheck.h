#pragma once

#include "platform/content/FolderCheck.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestrel {

// How the player's Chinese texts are written, across every text field of the templates, scenes
// and records: quotes as “” (never 「」, 『』 or straight quotes) and full-width marks (never a
// half-width ! ? , ; : next to Chinese). A text longer than a designer would ever mean is a
// warning. Each finding names the file and the JSON pointer of the text.
class TextStyleCheck final : public Platform::FolderCheck {
public:
    // Characters beyond which a text is more than any screen of the game shows.
    static constexpr std::size_t longestText = 4000;

    // Makes the check known to the content check.
    static void Register();
    // What is wrong with how `text` is written, or "" when nothing is.
    static std::string Problem(std::string_view text);

    void Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) override;
    void Asset(const Platform::Asset& asset, const std::string& file) override;
    void Finish() override {}
};

} // namespace Kestrel
