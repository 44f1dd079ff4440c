#pragma once

#include "platform/math/Rect.h"
#include "platform/runtime/Result.h"
#include "platform/tools/ScriptGameState.h"
#include "platform/ui/UIElement.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One drawn graphic as a dump shows it.
struct DumpedObject {
    std::string path;
    std::string type;                // the class name without its namespaces: "Image", "Text"
    Rect rect;                       // in the reference pixels of tap-at (origin top left)
    std::optional<std::string> text; // a label's visible text
};

// What a script's dump shows of the screen and the game, shared by the dump file and by the
// monkey, which watches whether an action changed any of it.
class ScreenDump {
public:
    // The screen of scripts and dumps, whatever the host's size.
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 1920;

    // The frame's graphics in drawing order, after the layout has run for fresh sizes.
    static void Collect(std::vector<UIElement>& elements);
    static DumpedObject Describe(const UIElement& element);
    // The described graphics of the frame as a JSON array.
    static nlohmann::json Objects();
    // The game's state as its hook writes it; null without the hook, a failure when it is not JSON.
    static Result<nlohmann::json> State(const ScriptGameState& state);
};

} // namespace Platform
