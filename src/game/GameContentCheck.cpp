#include "game/GameContentCheck.h"

#include "core/DataType.h"
#include "core/GameSystem.h"
#include "data/DataSystem.h"
#include "level/BagSystem.h"
#include "level/LevelObjectControl.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/ui/Button.h"
#include "ui/UIFormPuzzleBase.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/screens/UIInteractionPickupPlotControl.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Kestrel {
namespace {

using Platform::BehaviorTree::NodeSpec;

// The button object of the drawer that `desk` locks; it configures the use target there itself.
const Platform::GameObject* LockedDrawerObject(const UI::UIFormPuzzleDesk& desk) {
    const auto& buttons = desk.drawerButtons;
    if (desk.lockedDrawerIndex < 0 || static_cast<std::size_t>(desk.lockedDrawerIndex) >= buttons.size())
        return nullptr;
    const Platform::Button* button = buttons[static_cast<std::size_t>(desk.lockedDrawerIndex)].Get();
    return button ? button->gameObject() : nullptr;
}

bool IsConfiguredByDesk(const Platform::GameObject& object) {
    for (const Platform::GameObject* above = &object; above; above = above->Parent())
        for (const UI::UIFormPuzzleDesk* desk : above->GetComponents<UI::UIFormPuzzleDesk>())
            if (LockedDrawerObject(*desk) == &object)
                return true;
    return false;
}

// A constant value of a story node's input; a blackboard entry ("{key}") is known only while
// the story runs.
const std::string* ConstantInput(const NodeSpec& node, std::string_view input) {
    for (const auto& [name, value] : node.attributes)
        if (name == input)
            return value.size() >= 2 && value.front() == '{' && value.back() == '}' ? nullptr : &value;
    return nullptr;
}

void Report(const std::string& file, const std::string& where, std::string message) {
    Platform::ContentIssues::Report(Platform::ContentIssue{file, where, std::move(message)});
}

} // namespace

void GameContentCheck::Register() {
    Platform::ContentCheck::RegisterFolderCheck("game", [] { return std::make_unique<GameContentCheck>(); });
}

GameContentCheck::Site GameContentCheck::At(const Platform::ComponentCheckSite& site,
                                            const Platform::Object& component, const std::string& field) {
    return Site{site.file, site.PointerTo(component, field)};
}

void GameContentCheck::Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) {
    if (object.GetComponent<GameSystem>())
        CheckSingle("GameSystem", site);
    if (object.GetComponent<Platform::BehaviorTree::BehaviorTreeOwner>())
        CheckSingle("BehaviorTreeOwner", site);
    for (const LevelObjectControl* control : object.GetComponents<LevelObjectControl>())
        objectIds_.push_back({At(site, *control, "objectId"), control->ObjectId(), site.objectPath});
    for (const UIInteractionItemPickup* pickup : object.GetComponents<UIInteractionItemPickup>())
        CheckPickup(*pickup, site);
    for (const UIInteractionItemUseTarget* target : object.GetComponents<UIInteractionItemUseTarget>())
        CheckUseTarget(*target, site);
    for (const UI::UIFormPuzzleDesk* desk : object.GetComponents<UI::UIFormPuzzleDesk>())
        CheckDesk(*desk, site);
    for (const UI::UIFormPuzzlePasswordDoor* door : object.GetComponents<UI::UIFormPuzzlePasswordDoor>())
        CheckDoor(*door, site);
    for (const UIInteractionPickupPlotControl* control :
         object.GetComponents<UIInteractionPickupPlotControl>())
        CheckPlotControl(*control, site);
    for (const UIInteractionPuzzleOpenControl* opener :
         object.GetComponents<UIInteractionPuzzleOpenControl>())
        CheckOpener(*opener, site);
    // A switch (a lamp) is a stage too: what it shows may be needed.
    for (const UIInteractionGlobalBoolControl* flagSwitch :
         object.GetComponents<UIInteractionGlobalBoolControl>())
        if (!UnicodeText::IsBlank(flagSwitch->FlagId()))
            stages_.push_back({At(site, *flagSwitch, "flagId"), Data::DataHintConditionKind::Flag,
                               UnicodeText::Trim(flagSwitch->FlagId())});
}

void GameContentCheck::CheckSingle(const std::string& kind, const Platform::ComponentCheckSite& site) {
    const auto [first, added] = singles_.emplace(site.file + "\n" + kind, site.objectPath);
    if (!added)
        site.Report("a second object with a " + kind + " (the first is " + first->second +
                    "): the game runs one, and two run the game twice over");
}

void GameContentCheck::CheckPickup(const UIInteractionItemPickup& pickup,
                                   const Platform::ComponentCheckSite& site) {
    if (pickup.itemPrefab) {
        givenBagIds_.insert(BagSystem::ItemIdOf(pickup.itemPrefab.get()));
        stages_.push_back({At(site, pickup, "itemPrefab"), Data::DataHintConditionKind::Picked,
                           BagSystem::ItemIdOf(pickup.itemPrefab.get())});
    } else
        site.Report(pickup, "itemPrefab", "no item: a tap on the object picks nothing");
}

void GameContentCheck::CheckUseTarget(const UIInteractionItemUseTarget& target,
                                      const Platform::ComponentCheckSite& site) {
    const std::string id = UnicodeText::Trim(target.requiredItemId);
    if (!id.empty() && !IsConfiguredByDesk(*target.gameObject())) {
        requiredItemIds_.push_back({At(site, target, "requiredItemId"), id});
        stages_.push_back(
            {At(site, target, "requiredItemId"), Data::DataHintConditionKind::Used, target.UseStateId()});
    }
}

void GameContentCheck::CheckDesk(const UI::UIFormPuzzleDesk& desk, const Platform::ComponentCheckSite& site) {
    const std::string id = UnicodeText::Trim(desk.lockedDrawerRequiredItemId);
    if (!id.empty() && LockedDrawerObject(desk)) {
        requiredItemIds_.push_back({At(site, desk, "lockedDrawerRequiredItemId"), id});
        stages_.push_back({At(site, desk, "lockedDrawerUseStateId"), Data::DataHintConditionKind::Used,
                           UnicodeText::Trim(desk.lockedDrawerUseStateId)});
    }
}

void GameContentCheck::CheckDoor(const UI::UIFormPuzzlePasswordDoor& door,
                                 const Platform::ComponentCheckSite& site) {
    stages_.push_back({At(site, door, "puzzleId"), Data::DataHintConditionKind::Solved,
                       UnicodeText::Trim(door.PuzzleId())});
    for (std::size_t i = 0; i < door.requiredItems.size(); ++i)
        if (const Data::DataItem* item = door.requiredItems[i].get())
            requiredItems_.push_back({At(site, door, "requiredItems/" + std::to_string(i)),
                                      BagSystem::ItemIdOf(item), item->AssetPath()});
}

void GameContentCheck::CheckPlotControl(const UIInteractionPickupPlotControl& control,
                                        const Platform::ComponentCheckSite& site) {
    if (control.plotData)
        return;
    const std::string id = UnicodeText::Trim(control.plotId);
    if (id.empty())
        site.Report(control, "plotId", "no plot: plotData is empty and plotId is blank, so nothing plays");
    else
        plotIds_.push_back({At(site, control, "plotId"), id});
}

void GameContentCheck::CheckOpener(const UIInteractionPuzzleOpenControl& opener,
                                   const Platform::ComponentCheckSite& site) {
    const std::string_view screen = PuzzleScreenName(opener.PuzzleType());
    if (screen.empty())
        return site.Report(opener, "puzzleType", "puzzleType is None: a tap on the object opens nothing");
    const std::string path = "UI/Puzzle/" + std::string(screen);
    std::string why;
    if (!Platform::Resources::Locate(path, why))
        return site.Report(opener, "puzzleType",
                           "the puzzle screen " + path + " is missing: a tap on the object opens nothing");
    const auto screenTemplate = Platform::Resources::Load<Platform::Template>(path);
    // A broken file reports its own problems.
    if (screenTemplate && screenTemplate->Root() &&
        !screenTemplate->Root()->GetComponent<UI::UIFormPuzzleBase>())
        site.Report(opener, "puzzleType",
                    "the root of " + path + " holds no puzzle screen (" + std::string(screen) +
                        "): a tap on the object opens nothing");
}

void GameContentCheck::Asset(const Platform::Asset& asset, const std::string&) {
    const auto* story = dynamic_cast<const Platform::BehaviorTree::BehaviorTreeAsset*>(&asset);
    if (!story)
        return;
    const std::function<void(const NodeSpec&)> visit = [&](const NodeSpec& node) {
        if (node.type == "GiveDataItemAndShowTip") {
            const std::string* record = ConstantInput(node, "itemData");
            const auto item =
                record && !record->empty() ? Platform::Resources::Load<Data::DataItem>(*record) : nullptr;
            if (item)
                givenBagIds_.insert(BagSystem::ItemIdOf(item.get()));
            else if (const std::string* id = ConstantInput(node, "itemId"))
                givenDataIds_.insert(*id);
        }
        for (const NodeSpec& child : node.children)
            visit(child);
    };
    for (const auto& tree : story->Document().trees)
        visit(tree.root);
}

void GameContentCheck::Finish() {
    FinishItems();
    FinishPlots();
    FinishHints();
    FinishObjectIds();
}

void GameContentCheck::FinishHints() const {
    const auto hints = DataSystem::ReadHints();
    if (hints.empty())
        return;
    const auto waitsFor = [](const Data::DataHintCondition& condition, const Stage& stage) {
        return !condition.is && condition.kind == stage.kind && UnicodeText::Trim(condition.id) == stage.id;
    };
    for (const Stage& stage : stages_) {
        const bool hinted = std::any_of(hints.begin(), hints.end(), [&](const auto& hint) {
            return std::any_of(hint->Conditions.begin(), hint->Conditions.end(),
                               [&](const auto& condition) { return waitsFor(condition, stage); });
        });
        if (!hinted)
            Report(stage.site.file, stage.site.where,
                   "this stage of the solution has no hint: no DataHint of Data/Hint has the condition "
                   "{\"kind\": \"" +
                       std::string(Platform::EnumName(stage.kind)) + "\", \"id\": \"" + stage.id +
                       "\", \"is\": false}, so a player stuck here asks for a hint in vain");
    }
    for (const auto& hint : hints) {
        const std::string file = hint->AssetPath() + ".json";
        if (hint->Steps.empty() || hint->Steps.size() > Data::DataHint::MaxSteps)
            Report(file, "/Steps",
                   "a hint has one to three steps, from a nudge to the exact move; this one has " +
                       std::to_string(hint->Steps.size()));
        for (std::size_t i = 0; i < hint->Conditions.size(); ++i) {
            const Data::DataHintCondition& condition = hint->Conditions[i];
            const bool staged = condition.kind == Data::DataHintConditionKind::Picked ||
                                condition.kind == Data::DataHintConditionKind::Used ||
                                condition.kind == Data::DataHintConditionKind::Solved;
            const auto names = [&](const Stage& stage) {
                return condition.kind == stage.kind && UnicodeText::Trim(condition.id) == stage.id;
            };
            if (staged && std::none_of(stages_.begin(), stages_.end(), names))
                Report(file, "/Conditions/" + std::to_string(i) + "/id",
                       "no stage of the solution is " + std::string(Platform::EnumName(condition.kind)) +
                           " \"" + condition.id +
                           "\" (no item pickup, item-use target or code door of a scene or template): the "
                           "condition never changes");
        }
    }
}

void GameContentCheck::FinishObjectIds() const {
    const auto isScene = [](const ObjectId& entry) { return entry.site.file.starts_with("Scenes/"); };
    std::vector<std::vector<const ObjectId*>> levels;
    for (const ObjectId& entry : objectIds_)
        if (isScene(entry) && (levels.empty() || levels.back().front()->site.file != entry.site.file))
            levels.emplace_back().push_back(&entry);
        else if (isScene(entry))
            levels.back().push_back(&entry);
    if (levels.empty())
        levels.emplace_back();
    std::set<const ObjectId*> reported;
    for (auto& level : levels) {
        for (const ObjectId& entry : objectIds_)
            if (!isScene(entry))
                level.push_back(&entry);
        std::map<std::string, const ObjectId*, std::less<>> firsts;
        for (const ObjectId* entry : level) {
            const auto [first, added] = firsts.emplace(entry->id, entry);
            if (!added && reported.insert(entry).second)
                Report(entry->site.file, entry->site.where,
                       "the object id \"" + entry->id + "\" is also that of " + first->second->path + " (" +
                           first->second->site.file +
                           "): a level keeps one object and one state per id, so a tap on one acts "
                           "on both");
        }
    }
}

void GameContentCheck::FinishItems() {
    const auto items = DataSystem::ReadMap<Data::DataItem>(DataType::Item);
    std::map<std::string, const Data::DataItem*, std::less<>> byBagId;
    for (const auto& [key, item] : items)
        byBagId.emplace(BagSystem::ItemIdOf(item.get()), item.get());
    for (const std::string& id : givenDataIds_)
        if (const auto it = items.find(id); it != items.end())
            givenBagIds_.insert(BagSystem::ItemIdOf(it->second.get()));

    std::vector<Requirement> required = requiredItems_;
    for (const NamedId& named : requiredItemIds_) {
        if (const auto it = byBagId.find(named.id); it != byBagId.end()) {
            required.push_back({named.site, named.id, it->second->AssetPath()});
        } else if (const auto alias = items.find(named.id); alias != items.end()) {
            Report(named.site.file, named.site.where,
                   "\"" + named.id + "\" is the id of " + alias->second->AssetPath() +
                       ", but it goes into the bag as \"" + BagSystem::ItemIdOf(alias->second.get()) +
                       "\", its display name, and a dropped item is matched by that");
        } else {
            Report(named.site.file, named.site.where,
                   "no DataItem of Data/Item goes into the bag as \"" + named.id +
                       "\" (its display name, else its id, else its file name)");
        }
    }
    for (const Requirement& requirement : required)
        if (!givenBagIds_.contains(requirement.bagId))
            Report(requirement.site.file, requirement.site.where,
                   "the item \"" + requirement.bagId + "\" (" + requirement.record +
                       ") is needed here, but no item pickup of a scene or template and no "
                       "GiveDataItemAndShowTip "
                       "of a story gives it: the player can never hold it");
}

void GameContentCheck::FinishPlots() const {
    if (plotIds_.empty())
        return;
    const auto plots = DataSystem::ReadMap<Data::DataPlot>(DataType::Plot);
    for (const NamedId& named : plotIds_)
        if (!plots.contains(named.id))
            Report(named.site.file, named.site.where, DataSystem::UnknownIdProblem(DataType::Plot, named.id));
}

} // namespace Kestrel
