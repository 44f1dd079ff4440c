#include "ui/screens/RoomReveal.h"

#include "core/KeptStatic.h"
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
#include "ui/UIFormPuzzleBase.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"

#include <set>
#include <string_view>
#include <vector>

namespace Kestrel::UI {
namespace {

struct RevealState {
    std::set<const void*> holders;
    std::vector<Platform::Ref<UIInteractionHighlight>> glowing;
    // The check marks and the glows of objects without a highlight.
    std::vector<Platform::Ref<Platform::GameObject>> marks;
};

RevealState& State() {
    static RunState<RevealState> state;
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
    for (const UIFormPuzzleBase* puzzle :
         root->GetComponentsInChildren<UIFormPuzzleBase>(Platform::IncludeInactive::Yes))
        if (puzzle->HoldsSomethingLeft())
            return true;
    return false;
}

// The mark `name` on the object, made once: the check mark at the top right corner, or the glow
// over the whole object.
Platform::GameObject* MarkOn(Platform::GameObject& object, const char* name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i)->Name() == name)
            return object.Child(i);
    const bool check = std::string_view(name) == RoomReveal::checkObjectName;
    auto* mark = Platform::GameObject::Create(name, &object);
    auto* rect = mark->AddComponent<Platform::RectTransform>();
    rect->SetAnchorMin(check ? Platform::Vector2{1, 1} : Platform::Vector2{0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot(check ? Platform::Vector2{1, 1} : Platform::Vector2{0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(check ? Platform::Vector2{72, 72} : Platform::Vector2{40, 40});
    auto* image = mark->AddComponent<Platform::Image>();
    image->sprite = UISystem::GetUISprite(check ? RoomReveal::checkSprite : RoomReveal::glowSprite);
    image->raycastTarget = false;
    return mark;
}

} // namespace

RevealMark RoomReveal::MarkOf(const Platform::GameObject& go) {
    if (!go.ActiveInHierarchy() || !IsReachable(go))
        return RevealMark::None;
    // A tip that reacts to the tap itself, room object or not.
    if (const auto* tip = go.GetComponent<UIInteractionTipControl>())
        return HintBook::IsTapped(tip->Info) ? RevealMark::Exhausted : RevealMark::Left;
    const auto* control = go.GetComponent<UIInteractionControl>();
    if (!control || !go.GetComponent<LevelObjectControl>())
        return RevealMark::None;
    if (go.GetComponent<UIInteractionItemPickup>())
        return RevealMark::Left;
    if (const auto* target = go.GetComponent<UIInteractionItemUseTarget>())
        return LevelRecords::IsItemUseState(target->UseStateId()) ? RevealMark::Exhausted : RevealMark::Left;
    if (const auto* opener = go.GetComponent<UIInteractionPuzzleOpenControl>())
        return CloseUpHasSomethingLeft(PuzzleScreenName(opener->PuzzleType())) ? RevealMark::Left
                                                                               : RevealMark::Exhausted;
    if (go.GetComponent<UIInteractionGlobalBoolControl>())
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
    for (const auto& shownMark : state.marks)
        if (Platform::GameObject* mark = shownMark.Get())
            mark->SetActive(false);
    state.glowing.clear();
    state.marks.clear();
    if (!shown)
        return;
    std::set<Platform::GameObject*> objects;
    const Platform::Runtime& runtime = Platform::Runtime::Current();
    for (const LevelObjectControl* object : runtime.FindObjectsOfType<LevelObjectControl>())
        objects.insert(object->gameObject());
    for (const UIInteractionTipControl* tip : runtime.FindObjectsOfType<UIInteractionTipControl>())
        objects.insert(tip->gameObject());
    for (Platform::GameObject* object : objects) {
        const RevealMark mark = MarkOf(*object);
        auto* highlight = object->GetComponent<UIInteractionHighlight>();
        if (mark == RevealMark::Left && highlight) {
            highlight->SetRevealed(true);
            state.glowing.emplace_back(highlight);
        } else if (mark != RevealMark::None) {
            Platform::GameObject* shownMark =
                MarkOn(*object, mark == RevealMark::Left ? glowObjectName : checkObjectName);
            shownMark->SetActive(true);
            state.marks.emplace_back(shownMark);
        }
    }
}

} // namespace Kestrel::UI
