// What the page offers its tests and tools: the screen as a headless dump describes it, where a
// script's object or label lies, and whether a script's expectation holds, so that a browser test
// plays the same scripts as the headless host, by touch.
#include "game/GameStateView.h"
#include "platform/runtime/GameObject.h"
#include "platform/tools/ScreenDump.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace {

// The answer handed to the page, kept until the next call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

// A UI position as the page's reference pixels (origin top left), or the reason there is none.
const char* AnswerPoint(const Platform::GameObject* object, const std::string& error) {
    const auto* rect = object ? object->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect)
        return Answer(
            nlohmann::json{{"error", object ? object->Path() + " has no UI rectangle" : error}}.dump());
    Platform::LayoutRebuilder::RebuildAll();
    const Platform::Vector2 centre = rect->WorldRect().Center();
    return Answer(
        nlohmann::json{{"x", centre.x}, {"y", Platform::ScreenDump::referenceHeight - centre.y}}.dump());
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

extern "C" {

// Every drawn object with its path, type, rectangle (reference pixels, origin top left) and text,
// and the game's state.
EMSCRIPTEN_KEEPALIVE const char* KestrelScreen() {
    const nlohmann::json screen{
        {"objects", Platform::ScreenDump::Objects()},
        {"state", nlohmann::json::parse(Kestrel::GameStateView::Json(), nullptr, false)}};
    return Answer(screen.dump());
}

// The centre of the active object a script names (NAME, a path suffix, NAME#N) as {"x", "y"},
// or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* KestrelLocate(const char* address) {
    std::string error;
    const Platform::GameObject* object =
        Platform::ObjectQuery::FindOne(address, Platform::IncludeInactive::No, error);
    return AnswerPoint(object, error);
}

// The centre of the one active label showing the text, or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* KestrelLocateText(const char* text) {
    const auto labels = Platform::ObjectQuery::FindTexts(text);
    if (labels.size() != 1)
        return AnswerPoint(nullptr, std::to_string(labels.size()) + " active labels show " + Quoted(text));
    return AnswerPoint(labels.front()->gameObject(), {});
}

// The game's state under a key, as expect-state reads it; "error: …" when there is none.
EMSCRIPTEN_KEEPALIVE const char* KestrelState(const char* key) {
    const Platform::Result<std::string> value = Kestrel::GameStateView::Value(key);
    return Answer(value ? *value : "error: " + value.error());
}

// Whether a script's expectation holds now: "" when it does, else why not.
EMSCRIPTEN_KEEPALIVE const char* KestrelCheck(const char* command, const char* argument, const char* value) {
    const std::string_view kind = command;
    if (kind == "expect-text" || kind == "expect-no-text") {
        const bool shown = !Platform::ObjectQuery::FindTexts(argument).empty();
        if (shown != (kind == "expect-text"))
            return Answer(Quoted(argument) + (shown ? " is shown" : " is not shown"));
        return Answer({});
    }
    if (kind == "expect-active" || kind == "expect-inactive") {
        if (Platform::ObjectQuery::Find(argument, Platform::IncludeInactive::Yes).empty())
            return Answer("no object named " + Quoted(argument));
        const bool active = !Platform::ObjectQuery::Find(argument, Platform::IncludeInactive::No).empty();
        if (active != (kind == "expect-active"))
            return Answer(Quoted(argument) + (active ? " is active" : " is inactive"));
        return Answer({});
    }
    if (kind == "expect-state") {
        const Platform::Result<std::string> shown = Kestrel::GameStateView::Value(argument);
        if (!shown)
            return Answer(shown.error());
        return Answer(*shown == value ? std::string() : Quoted(argument) + " is " + Quoted(*shown));
    }
    return Answer("the page cannot check " + std::string(kind));
}
}
