#include "platform/tools/ToolkitSample.h"

#include "platform/content/ScreenRegistry.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>

namespace Platform {

namespace {

// Pinned to the parent's top-left corner: (x, y) is the distance of its own top-left
// corner from there, in reference pixels, y downwards as on a layout sheet.
RectTransform* Place(GameObject* object, float x, float y, float width, float height) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({x, -y});
    rect->SetSizeDelta({width, height});
    return rect;
}

Image* Panel(const std::string& name, GameObject* parent, float x, float y, float width, float height,
             Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, x, y, width, height);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& value, float size,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* text = object->AddComponent<Text>();
    text->text = value;
    text->fontSize = size;
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

// Shows what happened on the status line.
void Report(const Ref<Text>& status, const std::string& message) {
    if (Text* text = status.Get())
        text->text = message;
}

Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, const std::string& caption,
                   Ref<Text> status, const std::string& message) {
    Image* face = Panel(name, parent, x, y, 420, 140, Color(0.25f, 0.45f, 0.75f));
    Label("Caption", face->gameObject(), caption, 48);
    auto* button = face->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([status, message] { Report(status, message); });
    return button;
}

// A key that can be dragged: a translucent copy follows the finger and takes no
// pointer events, so that the drop reaches what lies below.
class SampleDragItem : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
protected:
    void OnBeginDrag(PointerEventData& e) override {
        GameObject* icon = GameObject::Create("KeyDragIcon", gameObject()->Parent());
        auto* rect = icon->AddComponent<RectTransform>();
        rect->SetSizeDelta(GetComponent<RectTransform>()->Size());
        rect->SetPosition({e.position.x, e.position.y, 0});
        auto* image = icon->AddComponent<Image>();
        image->color = Color(0.95f, 0.8f, 0.2f, 0.6f);
        image->raycastTarget = false;
        icon_ = icon;
    }
    void OnDrag(PointerEventData& e) override {
        if (GameObject* icon = icon_.Get())
            icon->GetComponent<RectTransform>()->SetPosition({e.position.x, e.position.y, 0});
    }
    void OnEndDrag(PointerEventData&) override { Object::Destroy(icon_.Get()); }

private:
    Ref<GameObject> icon_;
};

class SampleDropTarget : public Component, public IDropHandler {
public:
    Ref<Text> status;

protected:
    void OnDrop(PointerEventData& e) override {
        const GameObject* dragged = e.pointerDrag.Get();
        Report(status, dragged ? dragged->Name() + " 放在了门上" : "门上什么也没有");
    }
};

// Reports the back key.
class SampleBackKey : public Component {
public:
    Ref<Text> status;

protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape))
            Report(status, "按下了返回键");
    }
    // Keys arrive as input, which brings a frame of its own.
    FrameNeed FramesNeeded() const override { return FrameNeed::None; }
};

} // namespace

void ToolkitSample::Build() {
    GameObject* root = GameObject::Create("ToolkitSample");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortOrder = 100;
    root->AddComponent<CanvasScaler>();
    Panel("Background", root, 0, 0, 1080, 1920, Color(0.1f, 0.1f, 0.12f));

    Image* titleBar = Panel("TitleBar", root, 0, 60, 1080, 160, Color(0, 0, 0, 0));
    titleBar->raycastTarget = false;
    Text* title = Label("Title", titleBar->gameObject(), "界面工具包示例", 72);
    title->gameObject()->AddComponent<Shadow>()->SetEffectDistance({4, -4});

    Image* statusBar = Panel("StatusBar", root, 60, 240, 960, 120, Color(0.2f, 0.2f, 0.24f));
    Text* statusText = Label("Status", statusBar->gameObject(), "等待操作", 44);
    const Ref<Text> status(statusText);

    MakeButton("ButtonOk", root, 60, 420, "确定", status, "点击了确定");
    MakeButton("ButtonCovered", root, 600, 420, "被遮住", status, "点击了被遮住的按钮");
    Image* cover = Panel("Cover", root, 560, 400, 500, 180, Color(0.6f, 0.1f, 0.1f, 1));
    cover->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    Image* key = Panel("Key", root, 120, 700, 200, 200, Color(0.95f, 0.8f, 0.2f));
    key->gameObject()->AddComponent<SampleDragItem>();
    Label("KeyLabel", key->gameObject(), "钥匙", 48);
    Image* door = Panel("Door", root, 660, 640, 300, 420, Color(0.45f, 0.3f, 0.2f));
    door->gameObject()->AddComponent<SampleDropTarget>()->status = status;
    Label("DoorLabel", door->gameObject(), "门", 60);

    Image* view = Panel("List", root, 60, 1140, 960, 560, Color(0.16f, 0.16f, 0.2f));
    GameObject* content = GameObject::Create("Content", view->gameObject());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {24, 24, 24, 24};
    layout->spacing = 16;
    layout->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 1; i <= 8; ++i) {
        GameObject* line = GameObject::Create("Line" + std::to_string(i), content);
        line->AddComponent<RectTransform>();
        auto* text = line->AddComponent<Text>();
        text->text = "第" + std::to_string(i) + "行：走廊尽头的灯忽明忽暗，像是在等待什么人。";
        text->fontSize = 40;
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = contentRect;

    GameObject* hidden = GameObject::Create("HiddenPanel", root);
    Place(hidden, 0, 0, 10, 10);
    hidden->SetActive(false);

    root->AddComponent<SampleBackKey>()->status = status;
}

void ToolkitSample::Register() {
    ScreenRegistry::Register("ToolkitSample", &Build);
}

} // namespace Platform
