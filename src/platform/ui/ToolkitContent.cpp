#include "platform/ui/ToolkitContent.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Material.h"
#include "platform/render/PictureDecodeCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFitCheck.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform {

void RegisterToolkitContent() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::SetRectType("RectTransform");
    PictureDecodeCheck::Register();
    TextFitCheck::Register();
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<CameraRig>("CameraRig");
    AssetRegistry::Register<Material>("Material");
}

} // namespace Platform
