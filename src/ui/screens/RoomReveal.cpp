#include "ui/screens/RoomReveal.h"

#include "level/HintBook.h"
#include "level/LevelObjectControl.h"
#include "level/LevelRecords.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "level/UIInteractionHighlight.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"
#include "ui/puzzles/UIFormPuzzleBase.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"

#include <set>
#include <vector>

namespace Kestrel::UI {
namespace {

struct RevealState {
    std::set<const void*> holders;
    std::vector<Platform::Ref<UIInteractionHighlight>> glowing;
    std::vector<Platform::Ref<Platform::GameObject>> checks;
};

RevealState& State() {
    static RevealState state;
    return state;
}

// Whether a tap at the object's centre reaches it, not a screen over it.
bool IsReachable(const Platform::GameObject& object) {
    const auto* rect = object.GetComponent<Platform::RectTransform>();
    const Platform::EventSystem* events = Platform::EventSystem::Current();
    if (!rect || !events)
        return false;
    const std::vector<Platform::GameObject*> hits = events->RaycastAll(rect->WorldRect().Center());
    for (const Platform::GameObject* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->Parent())
        if (hit == &object)
            return true;
    return false;
}

// Whether the close-up `screen` still holds something: an item not picked up, a locked drawer
// not opened, a code not found.
bool CloseUpHasSomethingLeft(std::string_view screen) {
    const auto closeUp = Platform::Resources::Load<Platform::Template>("UI/Puzzle/" + std::string(screen));
    const Platform::GameObject* root = closeUp ? closeUp->Root() : nullptr;
    if (!root)
        return false;
    for (const UIInteractionItemPickup* pickup :
         root->GetComponentsInChildren<UIInteractionItemPickup>(Platform::IncludeInactive::Yes))
        if (!LevelRecords::IsItemPicked(pickup->ResolveItemName()))
            return true;
    for (const UIFormPuzzleDesk* desk :
         root->GetComponentsInChildren<UIFormPuzzleDesk>(Platform::IncludeInactive::Yes))
        if (desk->lockedDrawerIndex >= 0 && !LevelRecords::IsItemUseState(desk->lockedDrawerUseStateId))
            return true;
    for (const UIFormPuzzlePasswordDoor* door :
         root->GetComponentsInChildren<UIFormPuzzlePasswordDoor>(Platform::IncludeInactive::Yes))
        if (!HintBook::IsSolved(door->PuzzleId()))
            return true;
    return false;
}

Platform::GameObject* CheckMarkOn(Platform::GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i)->Name() == RoomReveal::checkObjectName)
            return object.Child(i);
    auto* mark = Platform::GameObject::Create(RoomReveal::checkObjectName, &object);
    auto* rect = mark->AddComponent<Platform::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({72, 72});
    auto* image = mark->AddComponent<Platform::Image>();
    image->sprite = UISystem::GetUISprite(RoomReveal::checkSprite);
    image->raycastTarget = false;
    return mark;
}

} // namespace

RevealMark RoomReveal::MarkOf(const LevelObjectControl& object) {
    const Platform::GameObject& go = *object.gameObject();
    const auto* control = go.GetComponent<UIInteractionControl>();
    if (!go.ActiveInHierarchy() || !control || !IsReachable(go))
        return RevealMark::None;
    if (go.GetComponent<UIInteractionItemPickup>())
        return RevealMark::Left;
    if (const auto* target = go.GetComponent<UIInteractionItemUseTarget>())
        return LevelRecords::IsItemUseState(target->UseStateId()) ? RevealMark::Exhausted : RevealMark::Left;
    if (const auto* opener = go.GetComponent<UIInteractionPuzzleOpenControl>())
        return CloseUpHasSomethingLeft(PuzzleScreenName(opener->PuzzleType())) ? RevealMark::Left
                                                                               : RevealMark::Exhausted;
    if (go.GetComponent<UIInteractionTipControl>() || go.GetComponent<UIInteractionGlobalBoolControl>())
        return HintBook::IsTapped(control->TargetId()) ? RevealMark::Exhausted : RevealMark::Left;
    return RevealMark::None;
}

void RoomReveal::SetHeld(const void* holder, bool held) {
    RevealState& state = State();
    const bool wasShown = !state.holders.empty();
    if (held)
        state.holders.insert(holder);
    else
        state.holders.erase(holder);
    if (wasShown != !state.holders.empty())
        Show(!wasShown);
}

bool RoomReveal::IsShown() {
    return !State().holders.empty();
}

void RoomReveal::Show(bool shown) {
    RevealState& state = State();
    for (const auto& glow : state.glowing)
        if (UIInteractionHighlight* highlight = glow.Get())
            highlight->SetRevealed(false);
    for (const auto& check : state.checks)
        if (Platform::GameObject* mark = check.Get())
            mark->SetActive(false);
    state.glowing.clear();
    state.checks.clear();
    if (!shown)
        return;
    for (LevelObjectControl* object : Platform::Runtime::Current().FindObjectsOfType<LevelObjectControl>()) {
        const RevealMark mark = MarkOf(*object);
        if (mark == RevealMark::Left)
            if (auto* highlight = object->GetComponent<UIInteractionHighlight>()) {
                highlight->SetRevealed(true);
                state.glowing.emplace_back(highlight);
            }
        if (mark == RevealMark::Exhausted) {
            Platform::GameObject* check = CheckMarkOn(*object->gameObject());
            check->SetActive(true);
            state.checks.emplace_back(check);
        }
    }
}

} // namespace Kestrel::UI
