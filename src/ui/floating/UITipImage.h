#pragma once

#include "platform/content/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UITip.h"

#include <memory>
#include <string_view>

namespace Kestrel::UI::Floating {

// The image tip: a picture, a caption and a close button (the template "UI/Tip/UITipImage").
// References left empty in the template are found among its children when it is created.
class UITipImage : public UITip {
public:
    Platform::Ref<Platform::Image> Image;
    Platform::Ref<Platform::Text> Text;
    Platform::Ref<Platform::Button> ButtonClose;
    // Switches the image off when no sprite is given.
    bool HideImageWhenNull = true;
    // Passes the caption through the localisation hook.
    bool UseLocalString = true;
    bool PreserveAspect = true;

    using UIFloatingBase::Init;
    using UITip::Push;
    // Shows `sprite` and `description`, placed by `type`; the close button closes it.
    virtual void Init(std::shared_ptr<Platform::Sprite> sprite, std::string_view description,
                      UIFloatTFType type);
    void SetContent(std::shared_ptr<Platform::Sprite> sprite, std::string_view description);
    void SetImage(std::shared_ptr<Platform::Sprite> sprite);
    void SetText(std::string_view description);
    void Push(float Time) override { CloseAfter(Time); }
    // Image tips have a pool of their own, so that a text tip is never handed one.
    void Push() override;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
};

} // namespace Kestrel::UI::Floating
