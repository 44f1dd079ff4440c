#pragma once

#include "platform/runtime/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class Text;

// Finds objects the way a tester names them: by name, or by a '/'-separated suffix of
// their path ("Bag/Slot0" matches "UI/Layers/Bag/Slot0"), over every loaded scene and
// the objects kept across loads.
class ObjectQuery {
public:
    static std::vector<GameObject*> Find(std::string_view nameOrPath, IncludeInactive include);
    // The single match; otherwise nullptr and the reason in `error`.
    static GameObject* FindOne(std::string_view nameOrPath, IncludeInactive include, std::string& error);
    // Active labels whose visible text contains `text`.
    static std::vector<Text*> FindTexts(std::string_view text);
};

} // namespace Platform
