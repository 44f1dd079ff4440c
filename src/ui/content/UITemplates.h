#pragma once

#include "ui/UICSLayer.h"

#include <string>
#include <vector>

namespace Platform {
class GameObject;
} // namespace Platform

namespace Kestrel::UI {

// How the UI system shows a template it opens by path.
enum class UITemplateKind { LayerCanvas, Form, Tip };

// A template that the game opens by its resource path ("UI/" + name), whatever the content names.
struct UITemplate {
    std::string name;
    UITemplateKind kind = UITemplateKind::Form;
    UICSLayer layer = UICSLayer::LayerNone;
    // The component kind its root must carry, as the content names it.
    std::string rootComponent;
    bool (*rootHolds)(const Platform::GameObject& root) = nullptr;
    // What the player misses without it.
    std::string purpose;

    std::string Path() const;
};

// The one list of the templates the game opens by path: the UI system opens them by these
// names, and the content check requires each, with its root component, in a folder the game plays.
class UITemplates {
public:
    static const std::vector<UITemplate>& OpenedByPath();
};

} // namespace Kestrel::UI
