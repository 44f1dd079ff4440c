#include "ui/screens/UIReloadFindings.h"

#include "core/KeptStatic.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UISystem.h"

namespace Kestrel::UI {
namespace {

// Above the layer canvas and every screen in it.
constexpr int cardSortOrder = 1000;
constexpr float findingSize = 30;
// The title and the explanation above the findings.
constexpr std::size_t headLines = 2;
// The ink of the game's cards, and a dark red for what went wrong.
const Platform::Color ink{0.169f, 0.133f, 0.2f, 1};
const Platform::Color alarm{0.55f, 0.12f, 0.1f, 1};

Platform::Ref<Platform::GameObject>& Card() {
    static RunState<Platform::Ref<Platform::GameObject>> card;
    return card;
}

// The card's lines, stacked by its layout, each as tall as its text.
Platform::Text* Line(const char* name, Platform::GameObject* card, float size, Platform::Color color) {
    Platform::GameObject* object = Platform::GameObject::Create(name, card);
    object->AddComponent<Platform::RectTransform>();
    auto* text = object->AddComponent<Platform::Text>();
    text->fontSize = size;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

Platform::GameObject* Build() {
    Platform::GameObject* root = Platform::GameObject::Create("UIReloadFindings");
    Platform::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<Platform::RectTransform>();
    root->AddComponent<Platform::Canvas>()->sortOrder = cardSortOrder;
    root->AddComponent<Platform::CanvasScaler>();
    // Below the countdown, as wide as the screen leaves, as tall as its findings.
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", root);
    auto* rect = panel->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -190});
    rect->SetSizeDelta({-100, 0});
    auto* image = panel->AddComponent<Platform::Image>();
    image->sprite = UISystem::GetUISprite("面板");
    image->imageType = Platform::ImageType::Sliced;
    image->spriteBorder = {60, 60, 60, 60};
    image->raycastTarget = false;
    auto* layout = panel->AddComponent<Platform::VerticalLayoutGroup>();
    layout->padding = {70, 70, 60, 70};
    layout->spacing = 24;
    layout->childForceExpandHeight = false;
    panel->AddComponent<Platform::ContentSizeFitter>()->verticalFit = Platform::FitMode::PreferredSize;
    Line("标题", panel, 56, alarm)->text = "改动没有载入";
    Line("说明", panel, 34, ink)->text = "游戏照旧进行。下面的问题改好、文件存好之后，改动会自动载入。";
    return root;
}

} // namespace

void UIReloadFindings::Show(const std::vector<std::string>& findings) {
    if (!Card())
        Card() = Build();
    Platform::GameObject* panel = Card()->Find("Panel");
    for (std::size_t i = panel->ChildCount(); i > headLines; --i)
        Platform::Object::Destroy(panel->Child(i - 1));
    for (std::size_t i = 0; i < findings.size() && i < shownFindings; ++i)
        Line("Finding", panel, findingSize, ink)->text = findings[i];
    if (findings.size() > shownFindings)
        Line("Finding", panel, findingSize, ink)->text =
            "……另有 " + std::to_string(findings.size() - shownFindings) + " 条";
}

void UIReloadFindings::Hide() {
    if (Platform::GameObject* card = Card().Get())
        Platform::Object::Destroy(card);
    Card() = nullptr;
}

} // namespace Kestrel::UI
