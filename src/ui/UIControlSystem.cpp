#include "ui/UIControlSystem.h"

#include "platform/runtime/Log.h"

namespace Kestrel::UI {

void UIControlSystem::Awake() {
    UIFormBase::Awake();
    const std::pair<UICSLayer, Platform::Ref<Platform::GameObject>*> roots[] = {
        {UICSLayer::LayerNone, &LayerNone},
        {UICSLayer::LayerFloatingBefore, &LayerFloatingBefore},
        {UICSLayer::LayerPlayerBefore, &LayerPlayerBefore},
        {UICSLayer::LayerPlayer, &LayerPlayer},
        {UICSLayer::LayerFloating, &LayerFloating},
        {UICSLayer::LayerPlayerEnd, &LayerPlayerEnd},
        {UICSLayer::LayerCursor, &LayerCursor},
    };
    for (const auto& [layer, root] : roots) {
        if (!*root)
            Platform::Log::Error(
                "the UIControlSystem template has no layer " + std::string(Platform::EnumName(layer)), this);
        Layers.insert_or_assign(std::string(Platform::EnumName(layer)), *root);
    }
    SetLayerGame(false);
}

Platform::GameObject* UIControlSystem::LayerRoot(UICSLayer layer) const {
    const std::string_view name = Platform::EnumName(layer);
    const auto found = Layers.find(name);
    Platform::GameObject* root = found != Layers.end() ? found->second.Get() : nullptr;
    if (!root)
        Platform::Log::Error("the UIControlSystem template has no layer " + std::string(name), this);
    return root;
}

void UIControlSystem::SetLayer(Platform::GameObject* obj, UICSLayer layer, Platform::KeepPlacement keep) {
    Platform::GameObject* root = obj ? LayerRoot(layer) : nullptr;
    if (!root)
        return;
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(obj))
        rect->SetParent(root, keep);
    else
        obj->SetParent(root);
}

void UIControlSystem::SetLayerState(bool state, UICSLayer layer) {
    if (Platform::GameObject* root = LayerRoot(layer))
        root->SetActive(state);
}

void UIControlSystem::SetLayerGame(bool state) {
    for (UICSLayer layer : {UICSLayer::LayerPlayerBefore, UICSLayer::LayerPlayer,
                            UICSLayer::LayerFloatingBefore, UICSLayer::LayerPlayerEnd})
        SetLayerState(state, layer);
}

void UIControlSystem::HoldRoomInput(bool held) {
    if (Platform::GameObject* hold = RoomInputHold.Get())
        hold->SetActive(held);
}

bool UIControlSystem::IsRoomInputHeld() const {
    const Platform::GameObject* hold = RoomInputHold.Get();
    return hold && hold->ActiveSelf();
}

void UIControlSystem::Init() {
    UIFormBase::Init();
    if (UIStateControl* state = stateControl.Get())
        state->Init();
}

void UIControlSystem::Refresh() {
    if (UIStateControl* state = stateControl.Get())
        state->Refresh();
}

void UIControlSystem::VSUpdate() {
    if (UIStateControl* state = stateControl.Get())
        state->VSUpdate();
}

void UIControlSystem::Recycle() {
    UIFormBase::Recycle();
    if (UIStateControl* state = stateControl.Get())
        state->Recycle();
}

void UIControlSystem::Fields(Platform::FieldVisitor& v) {
    UIFormBase::Fields(v);
    v.Field("LayerNone", LayerNone);
    v.Field("LayerFloatingBefore", LayerFloatingBefore);
    v.Field("LayerPlayerBefore", LayerPlayerBefore);
    v.Field("LayerPlayer", LayerPlayer);
    v.Field("LayerFloating", LayerFloating);
    v.Field("LayerPlayerEnd", LayerPlayerEnd);
    v.Field("LayerCursor", LayerCursor);
    v.Field("RoomInputHold", RoomInputHold);
    v.Field("stateControl", stateControl);
    v.Field("CanvasTF", CanvasTF);
}

} // namespace Kestrel::UI
