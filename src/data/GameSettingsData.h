#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/EnumTraits.h"

namespace Kestrel {

enum class TextSpeed { Slow, Normal, Fast, Instant };
enum class TextSize { Normal, Large };

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::TextSpeed> {
    static constexpr std::array names{std::string_view("Slow"), std::string_view("Normal"),
                                      std::string_view("Fast"), std::string_view("Instant")};
};
template <> struct Platform::EnumTraits<Kestrel::TextSize> {
    static constexpr std::array names{std::string_view("Normal"), std::string_view("Large")};
};

namespace Kestrel {

// The player's settings as the settings file stores them, under their field names.
class GameSettingsData {
public:
    // 0..1, in tenths.
    float volume = 1;
    bool muted = false;
    TextSpeed textSpeed = TextSpeed::Normal;
    TextSize textSize = TextSize::Normal;
    // Stronger outlines and plainer, darker text backgrounds.
    bool highContrast = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("volume", volume);
        v.Field("muted", muted);
        v.Field("textSpeed", textSpeed);
        v.Field("textSize", textSize);
        v.Field("highContrast", highContrast);
    }
    bool operator==(const GameSettingsData&) const = default;
};

} // namespace Kestrel
