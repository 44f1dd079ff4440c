#pragma once

#include "platform/runtime/Result.h"

#include <span>
#include <string>

namespace Platform {

class Asset;
class GameObject;

// Writes templates, scenes and records as content files in one canonical form, through the
// registered field lists, so that reading the text gives the same tree or record and writing
// what was read from a canonical file gives its bytes again.
//
// An object is `name`, `active` (only when false), `rect` (when it has the rectangle kind),
// `components`, `children`, the last two only when not empty. A component is `type`, `enabled`
// (only when false), then its fields in their listing order, each only where it differs from a
// freshly made component's (the rect's fields likewise); nested records list the fields that
// differ from the value a reader would fill. Records are `{"type": kind, …fields}` under the same
// rule. References are `{"ref": "Child/Grandchild"}`, plus `"component": "Kind"` for a field of a
// component kind; assets `{"asset": "Resource/Path"}`; enums by member name; curves "linear",
// "easeInOut" or keys with `time` and `value` and the tangents that are not 0; designer calls with
// `target` left out for the object that holds the event. The layout is CanonicalJson's.
//
// A tree or record that text cannot carry fails with the place and the reason (a reference out of
// the tree or to an object that a path cannot name, a number that is not finite, a colour channel
// outside 0 to 1, an asset made at run time, a component kind that is not registered, …).
class ContentWriter {
public:
    // A template file of the tree under `root`; references are paths below it.
    static Result<std::string> WriteTemplate(const GameObject& root);
    // A scene file `{"roots": [objects…]}`; references are paths that start with a root's name.
    static Result<std::string> WriteScene(std::span<const GameObject* const> roots);
    // A record file of a record kind (DataItem, Material, …).
    static Result<std::string> WriteRecord(const Asset& record);
};

} // namespace Platform
