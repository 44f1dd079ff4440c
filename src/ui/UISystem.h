#pragma once

#include "core/GameEventType.h"
#include "core/Singleton.h"
#include "platform/content/Sprite.h"
#include "platform/math/VectorMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBackKey.h"
#include "ui/UICSLayer.h"
#include "ui/UIEvents.h"
#include "ui/UIFitting.h"
#include "ui/UIPool.h"
#include "ui/UIScreenStack.h"
#include "util/EventTable.h"
#include "util/Mathc.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {
class CanvasScaler;
} // namespace Platform

namespace Kestrel::UI {

class UIControlSystem;
class UIFormBase;
class UIFormFloat;
class UIStateControl;
namespace Floating {
class UIFloatingSystem;
class UITip;
} // namespace Floating

// The UI of the game in one place: every screen, tip and floating element is fetched from the
// pool by a fixed path scheme ("UI/" + name), moved into a layer of the layer canvas, fitted to
// the screen (UIPool, UIFitting) and taken back into the pool when it closes. Keeps the layer
// canvas, the floating system, the UI event table through which screens get their ticks, and the
// open screens with a pending modal choice and the back key (UIScreenStack).
// Its operations are static and act on the current instance.
class UISystem : public Singleton<UISystem> {
public:
    static constexpr float ReferenceWidth = UIFitting::ReferenceWidth;
    static constexpr float ReferenceHeight = UIFitting::ReferenceHeight;

    // The simple class name of T, the last part of its template's path.
    template <class T> static const std::string& UIName() {
        static const std::string name = Mathc::GetTypeString<T>();
        return name;
    }
    // The names under "UI/" of T's form and tip templates.
    template <class T> static std::string FormName() { return "Form/" + UIName<T>(); }
    template <class T> static std::string TipName() { return "Tip/" + UIName<T>(); }

    // The object at "UI/" + name from the pool, or a new copy of its template; nullptr without one.
    static Platform::GameObject* GetUI(std::string_view name);
    // GetUI, then into `layer` at the layer root's origin, scale 1. Works before the layer
    // canvas exists (the object then stays where the copy was placed).
    static Platform::GameObject* Get(std::string_view assetName, UICSLayer layer);
    // GetUI into `layer` (keeping its screen placement), and its T. These look-ups and the form,
    // puzzle and tip look-ups need the layer canvas: without it they give nullptr with a warning.
    template <class T> static T* GetUI(std::string_view path, UICSLayer layer) {
        return UIPool::Take<T>(UIPool::FetchInLayer(CS(), path, layer, Platform::KeepPlacement::World), path);
    }
    // GetUI<T>(T's UI name, layer) at the layer root's origin, scale 1.
    template <class T> static T* GetUI(UICSLayer layer) {
        T* found = GetPlaced<T>(UIName<T>(), layer);
        if (found)
            UIPool::PlaceAtOrigin(found->gameObject(), UIPool::Scale::Reset);
        return found;
    }
    // GetUI<T>(T's UI name, layer), then under `parent` keeping its screen placement, at its origin.
    template <class T> static T* GetUI(Platform::GameObject* parent, UICSLayer layer) {
        T* found = GetUI<T>(UIName<T>(), layer);
        if (found)
            UIPool::MoveUnder(found->gameObject(), parent);
        return found;
    }
    // The screen "UI/Form/" + T's UI name over its layer, its content fitted to the screen.
    template <class T> static T* GetUIForm(UICSLayer layer) {
        static_assert(std::is_base_of_v<UIFormFloat, T>, "forms fit their MainTF");
        return FitForm(GetPlaced<T>(FormName<T>(), layer));
    }
    template <class T> static T* GetUIPuzzle(UICSLayer layer) { return GetUIPuzzle<T>(UIName<T>(), layer); }
    // The puzzle screen "UI/Puzzle/" + name as its T (a base of the screen's class will do).
    template <class T> static T* GetUIPuzzle(std::string_view name, UICSLayer layer) {
        static_assert(std::is_base_of_v<UIFormFloat, T>, "puzzles fit their MainTF");
        return FitForm(GetPlaced<T>("Puzzle/" + std::string(name), layer));
    }
    // The tip "UI/Tip/" + T's UI name over its layer, its content scaled to the screen.
    template <class T> static T* GetUITip(UICSLayer layer) {
        static_assert(std::is_base_of_v<Floating::UITip, T>, "tips are UITip");
        T* tip = GetPlaced<T>(TipName<T>(), layer);
        if (tip)
            UIFitting::FitTip(*tip);
        return tip;
    }
    // A sprite under "UI/Sprite/", shared and not pooled.
    static std::shared_ptr<Platform::Sprite> GetUISprite(std::string_view path);

    // Returns `obj` to the pool of "UI/" + name.
    static void PushUI(std::string_view name, Platform::GameObject* obj);
    // With `isPush` the form's Recycle runs and its object goes back to the pool of
    // "UI/Form/" + T's UI name; otherwise the object is destroyed. A form idle in the pool
    // already is left alone, with a warning.
    template <class T> static void PushUIForm(T* obj, bool isPush) {
        static_assert(std::is_base_of_v<UIFormBase, T>, "forms are UIFormBase");
        UIPool::ReturnForm(obj, FormName<T>(), isPush);
    }
    template <class T> static void PushUITip(T* obj) {
        static_assert(std::is_base_of_v<Floating::UITip, T>, "tips are UITip");
        if (obj)
            PushUI(TipName<T>(), obj->gameObject());
    }

    // The UI event table (see AddUIEvent).
    static void AddEvent(GameEventType Type, std::function<void()> action,
                         std::function<double()> due = nullptr) {
        AddUIEvent(Type, std::move(action), std::move(due));
    }
    template <class R> static void AddEvent(GameEventType Type, R* receiver, void (R::*method)()) {
        AddUIEvent(Type, receiver, method);
    }
    // Registers the receiver's Refresh, VSUpdate (with when it next has work), Recycle and RecyclePlayer.
    template <class R> static void AddTickEvents(R* receiver) { AddUITickEvents(receiver); }
    static void RunEvent(GameEventType Type);

    // Moves `obj` under the root of `layer` at the root's origin; nothing without a layer canvas.
    static void SetLayer(Platform::GameObject* obj, UICSLayer layer);
    // The layer canvas (its control system); nullptr before it is built or once it is going.
    static UIControlSystem* CS();
    // The layer canvas's state control; nullptr without one.
    static UIStateControl* SC();
    static Floating::UIFloatingSystem* FloatingSystem();

    // Scales a content root so that the 1080 × 1920 reference fits the UI area; with
    // `isPosition` it is also moved to its parent's origin.
    static void InitUI(Platform::RectTransform* MainTF, bool isPosition);
    // The layer canvas's size, else the screen's in pixels (at least 1 × 1).
    static Platform::Vector2 GetUIAreaSize();
    // The canvas size that a screen-size scaler gives on the current screen.
    static Platform::Vector2 GetCanvasScalerAreaSize(const Platform::CanvasScaler& scaler);
    static void ApplyUIScale(Platform::RectTransform* mainTF, float scale, bool isPosition);
    // Whether the pointer is over a UI element that takes raycasts.
    static bool IsOnUI();

    // The back key's work: closes the top tip or screen shown in the layers when that one closes
    // on the back key (UIFormBase::BackKey; every tip does), looking past the ones that pass it
    // on. A screen that keeps it, or a bare room, closes nothing.
    static UIBackKeyOutcome CloseTopByBackKey();
    // The object of the top tip or screen shown in the layers, past those that pass the back key
    // on (the bag, the room); nullptr over the bare room.
    static Platform::GameObject* TopScreen();

    // A modal form is open while it is registered (the plot screen registers while it plays).
    static void RegisterOpenForm(UIFormBase& form);
    static void ForgetOpenForm(const UIFormBase& form);
    static bool IsForm();
    static bool IsTip();
    static bool IsUI() { return IsForm() || IsTip(); }
    // A close callback of a modal choice is pending.
    static bool IsEvent();
    static int EventSelectCount();

    // Sets the close callback, replacing any earlier one.
    static void AddCallClose(std::function<void()> action);
    static void AddCallSelect(std::function<void()> action);
    // Calls the pending close callback, if any; the choice is cleared first, so a choice that
    // the callback registers is kept.
    static void RunEventClose();
    // Calls select callback `index` (nothing outside 0 ≤ index < EventSelectCount); the choice is
    // cleared first, as for RunEventClose.
    static void RunEventSelect(int index);
    static void ClearEventSelect();

    // Runs `open` once the layer canvas exists: at once, or at the end of the next Inited.
    // Screens opened by name before the game has started wait this way.
    static void WhenReady(std::function<void()> open);
    // Registers `open` for the template "UI/" + name, run once the layer canvas exists; nothing
    // without such a template.
    static void RegisterScreen(const std::string& name, std::function<void()> open);
    // Registers the form or puzzle template "UI/" + name, opened on `layer`, fitted to the screen
    // and shown.
    static void RegisterForm(const std::string& name, UICSLayer layer);

    void Init() override;
    // Builds a new layer canvas and floating system.
    void Inited() override;
    void InitComplete() override;
    // Runs the UI event VSUpdate; the back key (InputData.InUIExit), while input is on, closes
    // the top tip or screen, and on the bare room asks UIServices for the room's own answer.
    void VSUpdate() override;
    // Frames while a listener of the UI's frame event has work.
    double SecondsUntilWork(GameEventType type) const override;
    // How many listeners the UI's event of this type has (0 before Init).
    std::size_t ListenerCount(GameEventType type) const;
    // Gives every registered form its Recycle, then drops all listeners, the open forms and the canvas.
    void Recycle() override;
    void Save() override;
    void RecyclePlayer() override;
    static void Refresh();
    // Shows the game layers, then refreshes.
    static void InitPlayer();

private:
    // GetUI<T>(path, layer) for look-ups that set the placement anew: keeping the old one on
    // the way in would be work thrown away.
    template <class T> static T* GetPlaced(std::string_view path, UICSLayer layer) {
        return UIPool::Take<T>(UIPool::FetchInLayer(CS(), path, layer, Platform::KeepPlacement::Local), path);
    }
    template <class T> static T* FitForm(T* form) {
        if (form)
            UIFitting::FitForm(CS(), *form);
        return form;
    }
    static UIScreenStack* Screens();

    friend void AddUIEvent(GameEventType type, std::function<void()> action, std::function<double()> due);

    Platform::Ref<UIControlSystem> controlSystem;
    Platform::Ref<Floating::UIFloatingSystem> floatingSystem;
    std::optional<EventTable> Events;
    UIScreenStack screens;
};

} // namespace Kestrel::UI
