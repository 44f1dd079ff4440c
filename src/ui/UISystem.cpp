#include "ui/UISystem.h"

#include "core/PathData.h"
#include "core/PoolSystem.h"
#include "platform/content/Resources.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "services/InputSystem.h"
#include "ui/UIControlSystem.h"
#include "ui/UIFloatingSystem.h"
#include "ui/UIFormFloat.h"
#include "ui/UIServices.h"
#include "ui/UITip.h"

#include <algorithm>
#include <limits>

namespace Kestrel::UI {
namespace {

// Opens waiting for the layer canvas, oldest first.
std::vector<std::function<void()>>& PendingOpens() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

Platform::Vector2 ScreenSize() {
    return Platform::Vector2{static_cast<float>(Platform::Screen::Width()),
                             static_cast<float>(Platform::Screen::Height())};
}

} // namespace

Platform::GameObject* UISystem::GetUI(std::string_view name) {
    return PoolSystem::Get(PathData::_UI::GetPath(name));
}

Platform::GameObject* UISystem::Get(std::string_view assetName, UICSLayer layer) {
    Platform::GameObject* obj = GetUI(assetName);
    if (!obj)
        return nullptr;
    SetLayer(obj, layer);
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(obj)) {
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
    return obj;
}

Platform::GameObject* UISystem::FetchInLayer(std::string_view path, UICSLayer layer,
                                             Platform::KeepPlacement keep) {
    UIControlSystem* cs = CS();
    if (!cs) {
        Platform::Log::Warning("the UI layers are not made yet, so there is no screen " +
                               PathData::_UI::GetPath(path));
        return nullptr;
    }
    Platform::GameObject* obj = GetUI(path);
    if (obj)
        cs->SetLayer(obj, layer, keep);
    return obj;
}

void UISystem::DiscardWithout(Platform::GameObject* obj, std::string_view path, std::string_view component) {
    // Left in its layer, the copy would show with nothing to close it.
    Platform::Log::Warning("the root of the screen template " + PathData::_UI::GetPath(path) + " has no " +
                               std::string(component),
                           obj);
    Platform::Object::Destroy(obj);
}

void UISystem::PlaceAtOrigin(Platform::GameObject* obj, Scale scale) {
    Platform::RectTransform* rect = Platform::RectTransform::Of(obj);
    if (!rect)
        return;
    rect->SetLocalPosition({0, 0, 0});
    if (scale == Scale::Reset)
        rect->SetLocalScale({1, 1, 1});
}

void UISystem::MoveUnder(Platform::GameObject* obj, Platform::GameObject* parent) {
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(obj))
        rect->SetParent(parent, Platform::KeepPlacement::World);
    else
        obj->SetParent(parent);
    PlaceAtOrigin(obj, Scale::Keep);
}

void UISystem::FitFloat(UIFormFloat& form) {
    if (Platform::RectTransform* root = Platform::RectTransform::Of(form.gameObject())) {
        root->SetSizeDelta({0, 0});
        root->SetLocalPosition({0, 0, 0});
        root->SetLocalScale({1, 1, 1});
    }
    InitUI(form.MainTF.Get(), true);
}

void UISystem::FitTip(Floating::UITip& tip) {
    if (!tip.rect)
        tip.rect = Platform::RectTransform::Of(tip.gameObject());
    if (Platform::RectTransform* root = tip.rect.Get()) {
        root->SetSizeDelta({0, 0});
        root->SetLocalPosition({0, 0, 0});
        root->SetLocalScale({1, 1, 1});
        tip.InitMainTFScale(false);
    }
}

std::shared_ptr<Platform::Sprite> UISystem::GetUISprite(std::string_view path) {
    return PoolSystem::GetSprite(PathData::_UI::GetSpritePath(path));
}

void UISystem::PushUI(std::string_view name, Platform::GameObject* obj) {
    if (!obj)
        return;
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool) {
        // Nowhere to keep it; a closed screen must not stay on show.
        Platform::Log::Warning("no object pool keeps the closed screen, so it is destroyed: " +
                                   PathData::_UI::GetPath(name),
                               obj);
        Platform::Object::Destroy(obj);
        return;
    }
    pool->PushObj(PathData::_UI::GetPath(name), obj);
}

void UISystem::PushForm(UIFormBase* form, const std::string& name, bool isPush) {
    if (!form)
        return;
    Platform::GameObject* obj = form->gameObject();
    if (!isPush) {
        Platform::Object::Destroy(obj);
        return;
    }
    if (const PoolSystem* pool = PoolSystem::Instance(); pool && pool->IsIdle(obj)) {
        Platform::Log::Warning("the screen is in the object pool already and is not closed again: " +
                                   PathData::_UI::GetPath(name),
                               obj);
        return;
    }
    form->Recycle();
    PushUI(name, obj);
}

void UISystem::AddEvent(GameEventType Type, std::function<void()> action, std::function<double()> due) {
    // A form woken before the table exists (one placed in the first scene) misses the UI
    // event Init, which the game never runs anyway.
    if (UISystem* self = Instance(); self && self->Events)
        self->Events->Add(Platform::EnumName(Type), std::move(action), std::move(due));
}

void UISystem::RunEvent(GameEventType Type) {
    if (UISystem* self = Instance(); self && self->Events)
        self->Events->Run(Platform::EnumName(Type));
}

void UISystem::SetLayer(Platform::GameObject* obj, UICSLayer layer) {
    UIControlSystem* cs = CS();
    if (!cs || !obj)
        return;
    cs->SetLayer(obj, layer);
    PlaceAtOrigin(obj, Scale::Keep);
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
    const Platform::Vector2 area = GetUIAreaSize();
    ApplyUIScale(MainTF, std::min(area.x / ReferenceWidth, area.y / ReferenceHeight), isPosition);
}

Platform::Vector2 UISystem::GetUIAreaSize() {
    if (UIControlSystem* cs = CS(); cs && cs->CanvasTF) {
        const Platform::RectTransform& canvas = *cs->CanvasTF;
        if (const Platform::Vector2 size = canvas.Size(); size.x > 0 && size.y > 0)
            return size;
        const Platform::CanvasScaler* scaler = canvas.GetComponent<Platform::CanvasScaler>();
        if (scaler && scaler->uiScaleMode == Platform::ScaleMode::ScaleWithScreenSize)
            return GetCanvasScalerAreaSize(*scaler);
    }
    const Platform::Vector2 screen = ScreenSize();
    return Platform::Vector2{std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)};
}

Platform::Vector2 UISystem::GetCanvasScalerAreaSize(const Platform::CanvasScaler& scaler) {
    const Platform::Vector2 screen = ScreenSize();
    return screen * (1 / scaler.ScaleFactorFor(screen));
}

void UISystem::ApplyUIScale(Platform::RectTransform* mainTF, float scale, bool isPosition) {
    if (!mainTF)
        return;
    const float s = std::max(scale, 0.0001f);
    mainTF->SetLocalScale({s, s, s});
    if (isPosition) {
        mainTF->SetAnchoredPosition({0, 0});
        mainTF->SetLocalPosition({0, 0, 0});
    }
}

bool UISystem::IsOnUI() {
    const Platform::EventSystem* events = Platform::EventSystem::Current();
    return events && !events->RaycastAll(Platform::Input::MousePosition()).empty();
}

bool UISystem::IsForm() {
    const UISystem* self = Instance();
    return self && !self->Forms.empty();
}

bool UISystem::IsTip() {
    const UISystem* self = Instance();
    return self && !self->Tips.empty();
}

bool UISystem::IsEvent() {
    const UISystem* self = Instance();
    return self && self->EventClose;
}

int UISystem::EventSelectCount() {
    const UISystem* self = Instance();
    return self ? static_cast<int>(self->EventSelect.size()) : 0;
}

void UISystem::AddCallClose(std::function<void()> action) {
    if (UISystem* self = Instance())
        self->EventClose = std::move(action);
}

void UISystem::AddCallSelect(std::function<void()> action) {
    if (UISystem* self = Instance())
        self->EventSelect.push_back(std::move(action));
}

void UISystem::RunEventClose() {
    UISystem* self = Instance();
    if (!self)
        return;
    std::function<void()> close = std::move(self->EventClose);
    ClearEventSelect();
    if (close)
        close();
}

void UISystem::RunEventSelect(int index) {
    UISystem* self = Instance();
    if (!self || index < 0 || index >= EventSelectCount())
        return;
    std::function<void()> select = std::move(self->EventSelect[static_cast<std::size_t>(index)]);
    ClearEventSelect();
    if (select)
        select();
}

void UISystem::ClearEventSelect() {
    if (UISystem* self = Instance()) {
        self->EventClose = nullptr;
        self->EventSelect = {};
    }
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
    Forms.clear();
    Tips.clear();
    ClearEventSelect();
}

void UISystem::Inited() {
    Singleton::Inited();
    if (UIControlSystem* old = controlSystem.Get())
        Platform::Object::Destroy(old->gameObject());
    controlSystem.Reset();
    const std::string& layerCanvas = UIName<UIControlSystem>();
    if (Platform::GameObject* canvas = Get(layerCanvas, UICSLayer::LayerNone))
        controlSystem = Take<UIControlSystem>(canvas, layerCanvas);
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

Platform::GameObject* UISystem::TopScreen() {
    const UIControlSystem* cs = CS();
    if (!cs)
        return nullptr;
    // Layers and the children of each are drawn in order, so the top one is the last shown.
    for (int layer = static_cast<int>(UICSLayer::LayerCursor); layer >= 0; --layer) {
        const Platform::GameObject* root = cs->LayerRoot(static_cast<UICSLayer>(layer));
        if (!root || !root->ActiveInHierarchy())
            continue;
        for (std::size_t index = root->ChildCount(); index-- > 0;) {
            Platform::GameObject* child = root->Child(index);
            if (!child->ActiveInHierarchy() || child->IsDestroyRequested())
                continue;
            if (child->GetComponent<Floating::UITip>())
                return child;
            const UIFormBase* form = child->GetComponent<UIFormBase>();
            if (form && form->BackKey() != UIBackKey::PassBelow)
                return child;
        }
    }
    return nullptr;
}

UIBackKeyOutcome UISystem::CloseTopByBackKey() {
    Platform::GameObject* top = TopScreen();
    if (!top)
        return UIBackKeyOutcome::Nothing;
    if (Floating::UITip* tip = top->GetComponent<Floating::UITip>()) {
        tip->OnClose();
        return UIBackKeyOutcome::Closed;
    }
    UIFormBase* form = top->GetComponent<UIFormBase>();
    if (form->BackKey() == UIBackKey::Keep)
        return UIBackKeyOutcome::Kept;
    form->OnClose();
    return UIBackKeyOutcome::Closed;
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
    Forms.clear();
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
        if (UIFormFloat* form = GetPlaced<UIFormFloat>(name, layer)) {
            FitFloat(*form);
            form->OnShow();
        }
    });
}

} // namespace Kestrel::UI
