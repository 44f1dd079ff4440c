#include "platform/ui/ObjectQuery.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Printable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace Platform {

namespace {
bool Matches(const GameObject& object, std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos)
        return object.Name() == nameOrPath;
    const std::string path = object.Path();
    if (path == nameOrPath)
        return true;
    return path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
           path[path.size() - nameOrPath.size() - 1] == '/';
}

void ForEachObject(const std::function<void(GameObject&)>& visit) {
    const std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            walk(*object.Child(i));
    };
    Runtime& runtime = Runtime::Current();
    std::vector<Scene*> scenes = runtime.Scenes();
    scenes.push_back(runtime.DontDestroyOnLoadScene());
    for (Scene* scene : scenes)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            walk(*scene->Root(i));
}
} // namespace

std::vector<GameObject*> ObjectQuery::Find(std::string_view nameOrPath, IncludeInactive include) {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& object) {
        if (object.IsDestroyRequested() || (include == IncludeInactive::No && !object.ActiveInHierarchy()))
            return;
        if (Matches(object, nameOrPath))
            found.push_back(&object);
    });
    return found;
}

Result<ObjectQuery::Address> ObjectQuery::ParseAddress(std::string_view text) {
    const auto hash = text.rfind('#');
    if (hash == std::string_view::npos)
        return Address{std::string(text), 0};
    const std::string_view number = text.substr(hash + 1);
    int index = 0;
    const auto [rest, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (hash == 0 || ec != std::errc() || rest != number.data() + number.size() || index < 1)
        return Failure{InQuotes(text) + " is not NAME#N: N counts the active objects of a name from 1"};
    return Address{std::string(text.substr(0, hash)), index};
}

std::vector<GameObject*> ObjectQuery::FindActiveInDrawingOrder(std::string_view nameOrPath) {
    std::vector<GameObject*> found = Find(nameOrPath, IncludeInactive::No);
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInOrder();
    const auto rank = [&](const GameObject* object) {
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            const GameObject* root = canvases[i]->gameObject();
            if (object == root || object->IsDescendantOf(root))
                return i;
        }
        return canvases.size();
    };
    // Stable: within one canvas the hierarchy order that Find gives is the drawing order.
    std::stable_sort(found.begin(), found.end(),
                     [&](const GameObject* a, const GameObject* b) { return rank(a) < rank(b); });
    return found;
}

GameObject* ObjectQuery::FindOne(std::string_view address, IncludeInactive include, std::string& error) {
    const Result<Address> parsed = ParseAddress(address);
    if (!parsed) {
        error = parsed.error();
        return nullptr;
    }
    const std::string& nameOrPath = parsed->nameOrPath;
    if (parsed->index > 0) {
        const std::vector<GameObject*> active = FindActiveInDrawingOrder(nameOrPath);
        if (static_cast<std::size_t>(parsed->index) <= active.size())
            return active[parsed->index - 1];
        error = InQuotes(address) + ": " +
                (active.empty() ? "no active object is named \"" + nameOrPath + "\""
                                : "only " + std::to_string(active.size()) + " active objects are named \"" +
                                      nameOrPath + "\"");
        return nullptr;
    }
    const std::vector<GameObject*> found =
        include == IncludeInactive::No ? FindActiveInDrawingOrder(nameOrPath) : Find(nameOrPath, include);
    if (found.size() == 1)
        return found.front();
    const std::string which = include == IncludeInactive::No ? "active object" : "object";
    if (found.empty()) {
        error = "no " + which + " named \"" + nameOrPath + "\"";
        return nullptr;
    }
    error = "\"" + nameOrPath + "\" is ambiguous: " + std::to_string(found.size()) + " matches (" +
            found[0]->Path() + ", " + found[1]->Path() + (found.size() > 2 ? ", …)" : ")");
    if (include == IncludeInactive::No)
        error += "; address one as " + nameOrPath + "#1 … " + nameOrPath + "#" + std::to_string(found.size());
    return nullptr;
}

std::vector<Text*> ObjectQuery::FindTexts(std::string_view text) {
    std::vector<Text*> found;
    ForEachObject([&](GameObject& object) {
        if (object.IsDestroyRequested() || !object.ActiveInHierarchy())
            return;
        for (Text* label : object.GetComponents<Text>())
            if (label->Enabled() && label->VisibleText().find(text) != std::string::npos)
                found.push_back(label);
    });
    return found;
}

} // namespace Platform
