#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class Text;

// Finds objects the way a tester names them: by name, or by a '/'-separated suffix of
// their path ("Bag/Slot0" matches "UI/Layers/Bag/Slot0"), over every loaded scene and
// the objects kept across loads. "NAME#N" addresses the N-th (from 1) of the active objects
// of that name or path suffix in drawing order, for screens that show several alike.
class ObjectQuery {
public:
    // A name or path suffix, and the N of "#N" (0 without one).
    struct Address {
        std::string nameOrPath;
        int index = 0;
    };
    // Splits off "#N"; a '#' followed by anything but a whole number from 1 is an error.
    static Result<Address> ParseAddress(std::string_view text);

    static std::vector<GameObject*> Find(std::string_view nameOrPath, IncludeInactive include);
    // The active matches in drawing order: root canvases in sort order, the hierarchy within
    // each; objects on no canvas come last.
    static std::vector<GameObject*> FindActiveInDrawingOrder(std::string_view nameOrPath);
    // The single match, or the one "NAME#N" addresses among the active ones; otherwise nullptr
    // and the reason in `error`.
    static GameObject* FindOne(std::string_view address, IncludeInactive include, std::string& error);
    // Active labels whose visible text contains `text`.
    static std::vector<Text*> FindTexts(std::string_view text);
};

} // namespace Platform
