#include "platform/ui/ObjectQuery.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Text.h"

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

GameObject* ObjectQuery::FindOne(std::string_view nameOrPath, IncludeInactive include, std::string& error) {
    const std::vector<GameObject*> found = Find(nameOrPath, include);
    if (found.size() == 1)
        return found.front();
    const std::string which = include == IncludeInactive::No ? "active object" : "object";
    if (found.empty()) {
        error = "no " + which + " named \"" + std::string(nameOrPath) + "\"";
        return nullptr;
    }
    error = "\"" + std::string(nameOrPath) + "\" is ambiguous: " + std::to_string(found.size()) +
            " matches (" + found[0]->Path() + ", " + found[1]->Path() + (found.size() > 2 ? ", …)" : ")");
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
