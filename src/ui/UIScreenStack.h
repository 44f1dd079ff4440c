#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "ui/UIBackKey.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kestrel::UI {

class UIControlSystem;
class UIFormBase;
namespace Floating {
class UITip;
} // namespace Floating

// The screens open over the room: the registry of open modal forms (and of tips, which nothing
// opens modally yet), the close and select callbacks of a pending modal choice, and what the
// back key closes among the screens shown in the layers.
class UIScreenStack {
public:
    // A modal form is open while it is registered, by the decimal text of its ID.
    void RegisterOpenForm(UIFormBase& form);
    void ForgetOpenForm(const UIFormBase& form);
    void ForgetOpenForms();
    bool HasOpenForm() const { return !Forms.empty(); }
    bool HasOpenTip() const { return !Tips.empty(); }
    // Forgets the open forms and tips and the pending choice.
    void Clear();

    bool HasPendingClose() const { return static_cast<bool>(EventClose); }
    int SelectCount() const { return static_cast<int>(EventSelect.size()); }
    // Sets the close callback, replacing any earlier one.
    void SetClose(std::function<void()> action) { EventClose = std::move(action); }
    void AddSelect(std::function<void()> action) { EventSelect.push_back(std::move(action)); }
    // Calls the pending close callback, if any; the choice is cleared first, so a choice that
    // the callback sets up is kept.
    void RunClose();
    // Calls select callback `index` (nothing outside 0 ≤ index < SelectCount); the choice is
    // cleared first, as for RunClose.
    void RunSelect(int index);
    void ClearChoice();

    // The object of the top tip or screen shown in the layers of `canvas`, past those that pass
    // the back key on (the bag, the room); nullptr over the bare room.
    static Platform::GameObject* Top(const UIControlSystem* canvas);
    // Closes the top tip or screen when that one closes on the back key (UIFormBase::BackKey;
    // every tip does). A screen that keeps it, or a bare room, closes nothing.
    static UIBackKeyOutcome CloseTopByBackKey(const UIControlSystem* canvas);

private:
    std::map<std::string, Platform::Ref<UIFormBase>> Forms;
    std::map<std::string, Platform::Ref<Floating::UITip>> Tips;
    std::function<void()> EventClose;
    std::vector<std::function<void()>> EventSelect;
};

} // namespace Kestrel::UI
