#include "ui/screens/UIReloadFindings.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UISystem.h"

namespace Kestrel::UI {
namespace {

// Above the layer canvas and every screen in it.
constexpr int cardSortOrder = 1000;
const Platform::Color ink{0.169f, 0.133f, 0.2f, 1};
const Platform::Color warning{0.55f, 0.12f, 0.1f, 1};

Platform::Ref<Platform::GameObject>& Card() {
    static Platform::Ref<Platform::GameObject> card;
    return card;
}

// Pinned to the top of its parent, `top` reference pixels down, `inset` in from either side.
void PinTop(Platform::GameObject* object, float top, float height, float inset) {
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    rect->SetSizeDelta({-2 * inset, height});
}

Platform::Text* Label(const char* name, Platform::GameObject* parent, float top, float height, float size,
                      Platform::Color color) {
    Platform::GameObject* object = Platform::GameObject::Create(name, parent);
    PinTop(object, top, height, 70);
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
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", root);
    PinTop(panel, 190, 1080, 50);
    auto* image = panel->AddComponent<Platform::Image>();
    image->sprite = UISystem::GetUISprite("面板");
    image->imageType = Platform::ImageType::Sliced;
    image->spriteBorder = {60, 60, 60, 60};
    image->raycastTarget = false;
    Label("标题", panel, 60, 80, 56, warning)->text = "改动没有载入";
    Label("说明", panel, 150, 100, 34, ink)->text =
        "游戏照旧进行。下面的问题改好、文件存好之后，改动会自动载入。";
    Platform::Text* findings = Label("Findings", panel, 270, 760, 30, ink);
    findings->lineSpacing = 1.1f;
    return root;
}

} // namespace

void UIReloadFindings::Show(const std::vector<std::string>& findings) {
    if (!Card())
        Card() = Build();
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < shownFindings; ++i)
        text += (i == 0 ? "" : "\n") + findings[i];
    if (findings.size() > shownFindings)
        text += "\n……另有 " + std::to_string(findings.size() - shownFindings) + " 条";
    Card()->Find("Panel/Findings")->GetComponent<Platform::Text>()->text = text;
}

void UIReloadFindings::Hide() {
    if (Platform::GameObject* card = Card().Get())
        Platform::Object::Destroy(card);
    Card() = nullptr;
}

} // namespace Kestrel::UI
