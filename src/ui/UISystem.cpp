#include "ui/UISystem.h"

#include "core/KeptStatic.h"
#include "core/PathData.h"
#include "platform/content/Resources.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "services/InputSystem.h"
#include "ui/UIControlSystem.h"
#include "ui/UIFloatingSystem.h"
#include "ui/UIFormFloat.h"
#include "ui/UIServices.h"

#include <limits>
#include <vector>

namespace Kestrel::UI {
namespace {

// Opens waiting for the layer canvas, oldest first.
std::vector<std::function<void()>>& PendingOpens() {
    static RunState<std::vector<std::function<void()>>> pending;
    return pending;
}

} // namespace

UIScreenStack* UISystem::Screens() {
    UISystem* self = Instance();
    return self ? &self->screens : nullptr;
}

Platform::GameObject* UISystem::GetUI(std::string_view name) {
    return UIPool::Fetch(name);
}

Platform::GameObject* UISystem::Get(std::string_view assetName, UICSLayer layer) {
    return UIPool::FetchAtLayerOrigin(CS(), assetName, layer);
}

std::shared_ptr<Platform::Sprite> UISystem::GetUISprite(std::string_view path) {
    return UIPool::Sprite(path);
}

void UISystem::PushUI(std::string_view name, Platform::GameObject* obj) {
    UIPool::Return(name, obj);
}

void AddUIEvent(GameEventType type, std::function<void()> action, std::function<double()> due) {
    // A form woken before the table exists (one placed in the first scene) misses the UI
    // event Init, which the game never runs anyway.
    if (UISystem* self = UISystem::Instance(); self && self->Events)
        self->Events->Add(Platform::EnumName(type), std::move(action), std::move(due));
}

void UISystem::RunEvent(GameEventType Type) {
    if (UISystem* self = Instance(); self && self->Events)
        self->Events->Run(Platform::EnumName(Type));
}

void UISystem::SetLayer(Platform::GameObject* obj, UICSLayer layer) {
    UIPool::MoveIntoLayer(CS(), obj, layer);
}

UIControlSystem* UISystem::CS() {
    UISystem* self = Instance();
    UIControlSystem* cs = self ? self->controlSystem.Get() : nullptr;
    return cs && !cs->IsDestroyRequested() ? cs : nullptr;
}

UIStateControl* UISystem::SC() {
    UIControlSystem* cs = CS();
    return cs ? cs->stateControl.Get() : nullptr;
}

Floating::UIFloatingSystem* UISystem::FloatingSystem() {
    UISystem* self = Instance();
    Floating::UIFloatingSystem* floating = self ? self->floatingSystem.Get() : nullptr;
    return floating && !floating->IsDestroyRequested() ? floating : nullptr;
}

void UISystem::InitUI(Platform::RectTransform* MainTF, bool isPosition) {
    UIFitting::FitContent(CS(), MainTF, isPosition);
}

Platform::Vector2 UISystem::GetUIAreaSize() {
    return UIFitting::AreaSize(CS());
}

Platform::Vector2 UISystem::GetCanvasScalerAreaSize(const Platform::CanvasScaler& scaler) {
    return UIFitting::CanvasScalerAreaSize(scaler);
}

void UISystem::ApplyUIScale(Platform::RectTransform* mainTF, float scale, bool isPosition) {
    UIFitting::ApplyScale(mainTF, scale, isPosition);
}

bool UISystem::IsOnUI() {
    const Platform::EventSystem* events = Platform::EventSystem::Current();
    return events && !events->RaycastAll(Platform::Input::MousePosition()).empty();
}

void UISystem::RegisterOpenForm(UIFormBase& form) {
    if (UIScreenStack* screens = Screens())
        screens->RegisterOpenForm(form);
}

void UISystem::ForgetOpenForm(const UIFormBase& form) {
    if (UIScreenStack* screens = Screens())
        screens->ForgetOpenForm(form);
}

bool UISystem::IsForm() {
    const UIScreenStack* screens = Screens();
    return screens && screens->HasOpenForm();
}

bool UISystem::IsTip() {
    const UIScreenStack* screens = Screens();
    return screens && screens->HasOpenTip();
}

bool UISystem::IsEvent() {
    const UIScreenStack* screens = Screens();
    return screens && screens->HasPendingClose();
}

int UISystem::EventSelectCount() {
    const UIScreenStack* screens = Screens();
    return screens ? screens->SelectCount() : 0;
}

void UISystem::AddCallClose(std::function<void()> action) {
    if (UIScreenStack* screens = Screens())
        screens->SetClose(std::move(action));
}

void UISystem::AddCallSelect(std::function<void()> action) {
    if (UIScreenStack* screens = Screens())
        screens->AddSelect(std::move(action));
}

void UISystem::RunEventClose() {
    if (UIScreenStack* screens = Screens())
        screens->RunClose();
}

void UISystem::RunEventSelect(int index) {
    if (UIScreenStack* screens = Screens())
        screens->RunSelect(index);
}

void UISystem::ClearEventSelect() {
    if (UIScreenStack* screens = Screens())
        screens->ClearChoice();
}

Platform::GameObject* UISystem::TopScreen() {
    return UIScreenStack::Top(CS());
}

UIBackKeyOutcome UISystem::CloseTopByBackKey() {
    return UIScreenStack::CloseTopByBackKey(CS());
}

void UISystem::WhenReady(std::function<void()> open) {
    if (CS())
        open();
    else
        PendingOpens().push_back(std::move(open));
}

void UISystem::Init() {
    Singleton::Init();
    Events = Mathc::NewEvents<GameEventType>();
    screens.Clear();
}

void UISystem::Inited() {
    Singleton::Inited();
    if (UIControlSystem* old = controlSystem.Get())
        Platform::Object::Destroy(old->gameObject());
    controlSystem.Reset();
    const std::string& layerCanvas = UIName<UIControlSystem>();
    if (Platform::GameObject* canvas = Get(layerCanvas, UICSLayer::LayerNone))
        controlSystem = UIPool::Take<UIControlSystem>(canvas, layerCanvas);
    else
        Platform::Log::Error("no UI layer template " + PathData::_UI::GetPath(layerCanvas), this);
    if (Floating::UIFloatingSystem* old = floatingSystem.Get())
        Platform::Object::Destroy(old);
    floatingSystem = gameObject()->AddComponent<Floating::UIFloatingSystem>();
    floatingSystem->Init();
    if (CS())
        for (std::function<void()>& open : std::exchange(PendingOpens(), {}))
            open();
}

void UISystem::InitComplete() {
    Singleton::InitComplete();
    RunEvent(GameEventType::Init);
}

void UISystem::VSUpdate() {
    Singleton::VSUpdate();
    RunEvent(GameEventType::VSUpdate);
    const auto back = static_cast<Platform::KeyCode>(Control::InputSystem::Data.InUIExit);
    if (Control::InputSystem::IsInputEnable && Platform::Input::GetKeyDown(back) &&
        CloseTopByBackKey() == UIBackKeyOutcome::Nothing)
        UIServices::BareRoomBack();
}

std::size_t UISystem::ListenerCount(GameEventType type) const {
    return Events ? Events->Count(Platform::EnumName(type)) : 0;
}

double UISystem::SecondsUntilWork(GameEventType type) const {
    if (type != GameEventType::VSUpdate)
        return Singleton::SecondsUntilWork(type);
    return Events ? Events->SecondsUntilDue(Platform::EnumName(GameEventType::VSUpdate))
                  : std::numeric_limits<double>::infinity();
}

void UISystem::Recycle() {
    Singleton::Recycle();
    RunEvent(GameEventType::Recycle);
    Events = Mathc::NewEvents<GameEventType>();
    screens.ForgetOpenForms();
    if (UIControlSystem* cs = controlSystem.Get())
        Platform::Object::Destroy(cs->gameObject());
    controlSystem.Reset();
}

void UISystem::Save() {
    Singleton::Save();
}

void UISystem::RecyclePlayer() {
    Singleton::RecyclePlayer();
    RunEvent(GameEventType::RecyclePlayer);
}

void UISystem::Refresh() {
    RunEvent(GameEventType::Refresh);
}

void UISystem::InitPlayer() {
    if (UIControlSystem* cs = CS())
        cs->InitPlayer();
    Refresh();
}

// Only a template in the resource folder is registered, so that a name without its template still
// reads as unknown.
void UISystem::RegisterScreen(const std::string& name, std::function<void()> open) {
    const std::string path = PathData::_UI::GetPath(name);
    if (std::string missing; Platform::Resources::Locate(path, missing))
        Platform::ScreenRegistry::Register(path, [open = std::move(open)] { UISystem::WhenReady(open); });
}

void UISystem::RegisterForm(const std::string& name, UICSLayer layer) {
    RegisterScreen(name, [name, layer] {
        if (UIFormFloat* form = FitForm(GetPlaced<UIFormFloat>(name, layer)))
            form->OnShow();
    });
}

} // namespace Kestrel::UI
