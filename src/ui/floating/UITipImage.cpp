#include "ui/floating/UITipImage.h"

#include "core/LocalString.h"
#include "ui/UISystem.h"

namespace Kestrel::UI::Floating {
namespace {

// The first object named `name` below `root`, depth first in child order.
Platform::GameObject* FindDescendant(const Platform::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Platform::GameObject* child = root.Child(i);
        if (child->Name() == name)
            return child;
        if (Platform::GameObject* deeper = FindDescendant(*child, name))
            return deeper;
    }
    return nullptr;
}

} // namespace

void UITipImage::Awake() {
    UITip::Awake();
    Platform::GameObject* self = gameObject();
    if (!MainTF && self->ChildCount() > 0)
        MainTF = Platform::RectTransform::Of(self->Child(0));
    if (!ButtonClose)
        ButtonClose = self->GetComponentInChildren<Platform::Button>(Platform::IncludeInactive::Yes);
    if (!Text)
        Text = self->GetComponentInChildren<Platform::Text>(Platform::IncludeInactive::Yes);
    if (Image)
        return;
    if (Platform::GameObject* named = FindDescendant(*self, "Image图像"))
        Image = named->GetComponent<Platform::Image>();
    if (Image)
        return;
    const Platform::GameObject* button = ButtonClose ? ButtonClose->gameObject() : nullptr;
    for (Platform::Image* candidate :
         self->GetComponentsInChildren<Platform::Image>(Platform::IncludeInactive::Yes))
        if (candidate->gameObject() != self && candidate->gameObject() != button) {
            Image = candidate;
            return;
        }
}

void UITipImage::Init(std::shared_ptr<Platform::Sprite> sprite, std::string_view description,
                      UIFloatTFType type) {
    UIFloatingBase::Init(type);
    BindClose(ButtonClose.Get());
    SetContent(std::move(sprite), description);
}

void UITipImage::SetContent(std::shared_ptr<Platform::Sprite> sprite, std::string_view description) {
    SetImage(std::move(sprite));
    SetText(description);
}

void UITipImage::SetImage(std::shared_ptr<Platform::Sprite> sprite) {
    Platform::Image* image = Image.Get();
    if (!image)
        return;
    const bool shown = sprite || !HideImageWhenNull;
    image->sprite = std::move(sprite);
    image->preserveAspect = PreserveAspect;
    image->SetEnabled(shown);
}

void UITipImage::SetText(std::string_view description) {
    if (Platform::Text* text = Text.Get())
        text->text = UseLocalString ? LocalString::Get(description) : std::string(description);
}

void UITipImage::Push() {
    ReturnToPool(UISystem::TipName<UITipImage>());
}

void UITipImage::Fields(Platform::FieldVisitor& v) {
    UITip::Fields(v);
    v.Field("Image", Image);
    v.Field("Text", Text);
    v.Field("ButtonClose", ButtonClose);
    v.Field("HideImageWhenNull", HideImageWhenNull);
    v.Field("UseLocalString", UseLocalString);
    v.Field("PreserveAspect", PreserveAspect);
}

} // namespace Kestrel::UI::Floating
