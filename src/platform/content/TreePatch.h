#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class Scene;

// Brings live objects up to a new version of the file they were built from, in place: only what
// the file changed between its two versions is applied (a component's field, a rectangle, an
// object's name or `active`, a component or child added or removed), so that what the game set
// at run time and the file left alone stays (a text a screen wrote, a room object it hid, a
// countdown's time, the references other objects hold). Fields that name an asset of
// `changedAssets` are read again too, so that a record's new version reaches its users. Both
// versions must have been checked: a problem left is reported as the content check reports it.
class TreePatch {
public:
    // The copies of the template `file` (its name in the resource folder, for messages).
    static void ApplyToCopies(const std::vector<GameObject*>& copies, const std::string& file,
                              std::string_view before, std::string_view after,
                              const std::set<std::string>& changedAssets);
    // The roots of `scene`, built from the scene file `file`, matched by name.
    static void ApplyToScene(Scene& scene, const std::string& file, std::string_view before,
                             std::string_view after, const std::set<std::string>& changedAssets);
};

} // namespace Platform
