#include "game/solve/GameModel.h"

#include "core/DataType.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "data/DataSystem.h"
#include "game/ComposeGame.h"
#include "level/BagSystem.h"
#include "level/GlobalBoolVisualReceiver.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/SourcePointers.h"
#include "platform/content/Template.h"
#include "platform/ui/Button.h"
#include "ui/UIFormPuzzleBase.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIInteractionPickupPlotControl.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Kestrel::Solve {
namespace {

using Platform::BehaviorTree::NodeSpec;

// The time a line takes besides its wait after: it fades in and is tapped out.
constexpr double lineSeconds = 0.6;
using Platform::BehaviorTree::StoryDocument;

// One tree the model reads: the first scene's roots or a close-up's template.
struct Tree {
    std::vector<const Platform::GameObject*> roots;
    std::string file;
    const Platform::SourcePointers* pointers = nullptr;
    int screen = 0;
};

const std::string* Attribute(const NodeSpec& node, std::string_view name) {
    for (const auto& [key, value] : node.attributes)
        if (key == name)
            return &value;
    return nullptr;
}

bool IsBlackboardEntry(const std::string& value) {
    return value.size() >= 2 && value.front() == '{' && value.back() == '}';
}

// The builder's state while it reads the trees: objects by address, for references.
class Builder {
public:
    Builder(GameModel& model, std::vector<Platform::ContentIssue>& findings)
        : model_(model), findings_(findings), items_(DataSystem::ReadMap<Data::DataItem>(DataType::Item)),
          plots_(DataSystem::ReadMap<Data::DataPlot>(DataType::Plot)) {}

    void Run() {
        Platform::SourcePointers scenePointers;
        const std::string sceneFile = FirstSceneName + ".json";
        auto roots = Platform::SceneLoader::ReadDetached(FirstSceneName, &scenePointers);
        if (!roots) {
            Report(sceneFile, "", "the first scene cannot be read: " + roots.error());
            return;
        }
        Tree room{{}, sceneFile, &scenePointers, 0};
        for (const auto& root : *roots)
            room.roots.push_back(root.get());
        model_.screens.push_back(Screen{FirstSceneName, -1, Place{sceneFile, ""}});
        AddNodes(room);
        ReadComponents(room);
        // Close-ups opened from the room are read as their openers are met; each once.
        for (std::size_t next = 0; next < pending_.size(); ++next) {
            Tree& tree = pending_[next];
            AddNodes(tree);
            ReadComponents(tree);
        }
        NameTaps();
    }

private:
    void Report(std::string file, std::string where, std::string message,
                Platform::IssueLevel level = Platform::IssueLevel::Error) {
        findings_.push_back(
            Platform::ContentIssue{std::move(file), std::move(where), std::move(message), level});
    }

    static Place At(const Tree& tree, const Platform::Object& written) {
        const std::string* pointer = tree.pointers ? tree.pointers->Find(written) : nullptr;
        return Place{tree.file, pointer ? *pointer : ""};
    }
    static Place AtField(const Tree& tree, const Platform::Object& written, std::string_view field) {
        Place place = At(tree, written);
        place.where.append(1, '/').append(field);
        return place;
    }

    void AddNodes(const Tree& tree) {
        const std::function<void(const Platform::GameObject&, int)> add =
            [&](const Platform::GameObject& object, int parent) {
                const int index = static_cast<int>(model_.nodes.size());
                Node node;
                node.name = object.Name();
                node.parent = parent;
                node.screen = tree.screen;
                node.activeSelf = object.ActiveSelf();
                model_.nodes.push_back(node);
                nodeOf_[&object] = index;
                paths_.push_back(parent < 0 ? object.Name()
                                            : paths_[static_cast<std::size_t>(parent)] + "/" + object.Name());
                for (std::size_t i = 0; i < object.ChildCount(); ++i)
                    add(*object.Child(i), index);
            };
        for (const Platform::GameObject* root : tree.roots)
            add(*root, -1);
    }

    int NodeOf(const Platform::GameObject* object) const {
        const auto found = nodeOf_.find(object);
        return found == nodeOf_.end() ? -1 : found->second;
    }

    void ReadComponents(const Tree& tree) {
        const std::function<void(const Platform::GameObject&)> read =
            [&](const Platform::GameObject& object) {
                ReadObject(tree, object);
                for (std::size_t i = 0; i < object.ChildCount(); ++i)
                    read(*object.Child(i));
            };
        for (const Platform::GameObject* root : tree.roots)
            read(*root);
    }

    void ReadObject(const Tree& tree, const Platform::GameObject& object) {
        const int node = NodeOf(&object);
        for (const auto* pickup : object.GetComponents<UIInteractionItemPickup>())
            ReadPickup(tree, node, *pickup);
        for (const auto* opener : object.GetComponents<UIInteractionPuzzleOpenControl>())
            ReadOpener(tree, node, *opener);
        for (const auto* control : object.GetComponents<UIInteractionGlobalBoolControl>())
            ReadSwitch(tree, node, *control);
        for (const auto* target : object.GetComponents<UIInteractionItemUseTarget>())
            if (!IsDeskLock(object))
                ReadUseTarget(tree, node, *target);
        for (const auto* receiver : object.GetComponents<GlobalBoolVisualReceiver>())
            ReadReceiver(tree, *receiver);
        for (const auto* desk : object.GetComponents<UI::UIFormPuzzleDesk>())
            ReadDesk(tree, *desk);
        for (const auto* door : object.GetComponents<UI::UIFormPuzzlePasswordDoor>())
            ReadDoor(tree, *door);
        for (const auto* countdown : object.GetComponents<UI::UIEndGameCountdownState>())
            ReadCountdown(tree, *countdown);
        for (const auto* owner : object.GetComponents<Platform::BehaviorTree::BehaviorTreeOwner>())
            if (owner->tree)
                ReadStory(*owner->tree);
        if (const auto* tip = object.GetComponent<UIInteractionTipControl>())
            model_.tips.push_back(Tip{node, At(tree, *tip)});
    }

    static const Platform::GameObject* LockedDrawer(const UI::UIFormPuzzleDesk& desk) {
        const auto index = desk.lockedDrawerIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= desk.drawerButtons.size())
            return nullptr;
        const Platform::Button* button = desk.drawerButtons[static_cast<std::size_t>(index)].Get();
        return button ? button->gameObject() : nullptr;
    }

    static bool IsDeskLock(const Platform::GameObject& object) {
        for (const Platform::GameObject* above = &object; above; above = above->Parent())
            for (const auto* desk : above->GetComponents<UI::UIFormPuzzleDesk>())
                if (LockedDrawer(*desk) == &object)
                    return true;
        return false;
    }

    std::vector<ActiveCall> ActiveCalls(const Platform::DesignerEvent& event) const {
        std::vector<ActiveCall> calls;
        for (const Platform::PersistentCall& call : event.calls) {
            const auto* value = std::get_if<bool>(&call.arg);
            const int node = NodeOf(call.target.Get());
            if (call.component != "GameObject" || call.method != "SetActive" || !value || node < 0)
                continue;
            Node& target = model_.nodes[static_cast<std::size_t>(node)];
            if (target.toggle < 0)
                target.toggle = model_.toggles++;
            calls.push_back(ActiveCall{node, *value});
        }
        return calls;
    }

    std::vector<PlotRead> PlotsOf(const std::shared_ptr<Data::DataPlot>& record,
                                  const std::string& id) const {
        std::shared_ptr<Data::DataPlot> plot = record;
        if (!plot && !UnicodeText::IsBlank(id))
            if (const auto found = plots_.find(UnicodeText::Trim(id)); found != plots_.end())
                plot = found->second;
        if (!plot)
            return {};
        const std::string name = UnicodeText::IsBlank(plot->ID) ? plot->AssetPath() : plot->ID;
        if (plot->Items.empty())
            return {};
        PlotRead read{name, static_cast<int>(plot->Items.size()), plot->Items.front().Text,
                      plot->Items.back().Text};
        for (const Data::DataPlotItem& line : plot->Items)
            read.seconds += std::max(line.WaitAfter, 0.0f) + lineSeconds;
        return {read};
    }

    int ItemOf(const Data::DataItem* record) {
        const std::string id = BagSystem::ItemIdOf(record);
        const int index = model_.ItemIndex(id, record->AssetPath());
        Item& item = model_.items[static_cast<std::size_t>(index)];
        if (record->SetGlobalBoolWhenPicked && !UnicodeText::IsBlank(record->GlobalBoolFlagId) &&
            item.flag < 0) {
            item.flag = model_.FlagIndex(UnicodeText::Trim(record->GlobalBoolFlagId));
            item.flagValue = record->GlobalBoolValueWhenPicked;
            item.place = Place{record->AssetPath() + ".json", "/GlobalBoolFlagId"};
            if (item.flagValue)
                model_.writers[static_cast<std::size_t>(item.flag)].push_back(item.place);
        }
        return index;
    }

    // An item named by its bag id, as use targets and the desk name it.
    int ItemNamed(const std::string& id) {
        for (const auto& [key, record] : items_)
            if (BagSystem::ItemIdOf(record.get()) == id)
                return ItemOf(record.get());
        return model_.ItemIndex(id, "");
    }

    void ReadPickup(const Tree& tree, int node, const UIInteractionItemPickup& pickup) {
        if (!pickup.itemPrefab)
            return;
        Pickup read;
        read.node = node;
        read.item = ItemOf(pickup.itemPrefab.get());
        read.onPicked = ActiveCalls(pickup.onPicked.calls);
        read.place = At(tree, pickup);
        for (const auto* control : pickup.gameObject()->GetComponents<UIInteractionPickupPlotControl>())
            for (const PlotRead& plot : PlotsOf(control->plotData, control->plotId))
                read.plots.push_back(plot);
        model_.nodes[static_cast<std::size_t>(node)].pickup = static_cast<int>(model_.pickups.size());
        model_.givers[static_cast<std::size_t>(read.item)].push_back(read.place);
        model_.pickups.push_back(std::move(read));
    }

    void ReadOpener(const Tree& tree, int node, const UIInteractionPuzzleOpenControl& opener) {
        const std::string_view screenName = PuzzleScreenName(opener.PuzzleType());
        if (screenName.empty())
            return;
        if (tree.screen != 0) {
            Report(tree.file, At(tree, opener).where,
                   "a close-up that opens another is not followed: its screen is taken as never opened",
                   Platform::IssueLevel::Warning);
            return;
        }
        const std::string path = "UI/Puzzle/" + std::string(screenName);
        int screen = -1;
        for (std::size_t i = 0; i < model_.screens.size(); ++i)
            if (model_.screens[i].name == path)
                screen = static_cast<int>(i);
        if (screen < 0) {
            std::string why;
            const auto screenTemplate = Platform::Resources::Locate(path, why)
                                            ? Platform::Resources::Load<Platform::Template>(path)
                                            : nullptr;
            if (!screenTemplate || !screenTemplate->Root())
                return;
            screen = static_cast<int>(model_.screens.size());
            model_.screens.push_back(Screen{path, -1, Place{path + ".json", ""}});
            templates_.push_back(screenTemplate);
            pending_.push_back(
                Tree{{screenTemplate->Root()}, path + ".json", &screenTemplate->Pointers(), screen});
            closers_.push_back({screen, screenTemplate->Root()});
        }
        model_.openers.push_back(Opener{node, screen, At(tree, opener)});
    }

    void ReadSwitch(const Tree& tree, int node, const UIInteractionGlobalBoolControl& control) {
        if (UnicodeText::IsBlank(control.flagId))
            return;
        Switch read{node, model_.FlagIndex(UnicodeText::Trim(control.flagId)), control.mode,
                    control.defaultValue, At(tree, control)};
        if (control.mode != GlobalBoolClickMode::SetFalse)
            model_.writers[static_cast<std::size_t>(read.flag)].push_back(read.place);
        model_.switches.push_back(read);
    }

    void ReadUseTarget(const Tree& tree, int node, const UIInteractionItemUseTarget& target) {
        if (UnicodeText::IsBlank(target.requiredItemId))
            return;
        UseTarget read;
        read.node = node;
        read.item = ItemNamed(UnicodeText::Trim(target.requiredItemId));
        read.consume = target.consumeItemOnSuccess;
        read.onSuccess = ActiveCalls(target.onUseSuccess);
        read.place = AtField(tree, target, "requiredItemId");
        model_.useTargets.push_back(std::move(read));
    }

    void ReadReceiver(const Tree& tree, const GlobalBoolVisualReceiver& receiver) {
        if (UnicodeText::IsBlank(receiver.flagId))
            return;
        const int flag = model_.FlagIndex(UnicodeText::Trim(receiver.flagId));
        model_.readers[static_cast<std::size_t>(flag)].push_back(AtField(tree, receiver, "flagId"));
        if (!receiver.controlObjectActive)
            return;
        const auto follow = [&](const std::vector<Platform::Ref<Platform::GameObject>>& list,
                                bool shownWhen) {
            for (const auto& target : list)
                if (const int node = NodeOf(target.Get()); node >= 0) {
                    Node& shown = model_.nodes[static_cast<std::size_t>(node)];
                    shown.flag = flag;
                    shown.flagDefault = receiver.defaultValue;
                    shown.shownWhenFlag = shownWhen;
                }
        };
        follow(receiver.targetObjects, !receiver.invert);
        follow(receiver.targetObjects2, receiver.invert);
    }

    void ReadDesk(const Tree& tree, const UI::UIFormPuzzleDesk& desk) {
        Desk read;
        read.screen = tree.screen;
        const int index = static_cast<int>(model_.desks.size());
        for (const auto& button : desk.drawerButtons)
            read.drawers.push_back(button ? NodeOf(button->gameObject()) : -1);
        for (std::size_t i = 0; i < desk.drawerContents.size(); ++i) {
            const int node = NodeOf(desk.drawerContents[i].Get());
            read.contents.push_back(node);
            if (node >= 0) {
                model_.nodes[static_cast<std::size_t>(node)].desk = index;
                model_.nodes[static_cast<std::size_t>(node)].drawer = static_cast<int>(i);
            }
        }
        for (const auto& button : desk.drawerContentCloseButtons)
            if (button)
                read.closers.push_back(NodeOf(button->gameObject()));
        if (const Platform::GameObject* locked = LockedDrawer(desk);
            locked && !UnicodeText::IsBlank(desk.lockedDrawerRequiredItemId)) {
            UseTarget lock;
            lock.node = NodeOf(locked);
            lock.item = ItemNamed(UnicodeText::Trim(desk.lockedDrawerRequiredItemId));
            lock.desk = index;
            if (const auto* written = locked->GetComponent<UIInteractionItemUseTarget>()) {
                lock.consume = written->consumeItemOnSuccess;
                lock.onSuccess = ActiveCalls(written->onUseSuccess);
            }
            lock.place = AtField(tree, desk, "lockedDrawerRequiredItemId");
            read.lock = static_cast<int>(model_.useTargets.size());
            read.lockedDrawer = desk.lockedDrawerIndex;
            model_.useTargets.push_back(std::move(lock));
        }
        model_.desks.push_back(std::move(read));
    }

    void ReadDoor(const Tree& tree, const UI::UIFormPuzzlePasswordDoor& door) {
        Door read;
        read.screen = tree.screen;
        read.place = AtField(tree, door, "correctPassword");
        read.code = door.correctPassword;
        std::map<std::string, int> keyOf;
        const std::function<void(const Platform::GameObject&)> keys =
            [&](const Platform::GameObject& object) {
                for (const auto* key : object.GetComponents<UI::UIFormPuzzlePasswordDoorItem>())
                    keyOf.emplace(key->ResolveValue(), NodeOf(&object));
                for (std::size_t i = 0; i < object.ChildCount(); ++i)
                    keys(*object.Child(i));
            };
        keys(*door.gameObject());
        for (const char digit : read.code) {
            const auto found = keyOf.find(std::string(1, digit));
            read.keys.push_back(found == keyOf.end() ? -1 : found->second);
            if (found == keyOf.end())
                Report(read.place.file, read.place.where,
                       std::string("the keypad has no key for '") + digit +
                           "' of the code: the door never opens");
        }
        for (const auto& item : door.requiredItems)
            if (item)
                read.requiredItems.push_back(ItemOf(item.get()));
        for (std::size_t i = 0; i < door.requiredGlobalBoolFlagIds.size(); ++i) {
            const std::string& id = door.requiredGlobalBoolFlagIds[i];
            if (UnicodeText::IsBlank(id))
                continue;
            read.requiredFlags.push_back(model_.FlagIndex(UnicodeText::Trim(id)));
            model_.readers[static_cast<std::size_t>(read.requiredFlags.back())].push_back(
                AtField(tree, door, "requiredGlobalBoolFlagIds/" + std::to_string(i)));
        }
        read.successPlots = PlotsOf(door.passwordCorrectPlot, "");
        model_.doors.push_back(std::move(read));
    }

    void ReadCountdown(const Tree& tree, const UI::UIEndGameCountdownState& countdown) {
        if (UnicodeText::IsBlank(countdown.flagId))
            return;
        Countdown read{model_.FlagIndex(UnicodeText::Trim(countdown.flagId)), countdown.invert,
                       countdown.defaultValue, countdown.duration, AtField(tree, countdown, "flagId")};
        model_.readers[static_cast<std::size_t>(read.flag)].push_back(read.place);
        model_.countdowns.push_back(read);
    }

    void ReadStory(const Platform::BehaviorTree::BehaviorTreeAsset& asset) {
        const std::string file = asset.AssetPath() + ".xml";
        const StoryDocument& document = asset.Document();
        Story story;
        const std::function<void(const NodeSpec&, int)> visit = [&](const NodeSpec& node, int depth) {
            const Place place{file, "line " + std::to_string(node.line)};
            if (depth > StoryDocument::maximumDepth)
                return;
            if (node.type == "Sequence" || node.type == "SequenceWithMemory") {
                for (const NodeSpec& child : node.children)
                    visit(child, depth + 1);
            } else if (node.type == "SubTree") {
                const std::string* id = Attribute(node, "ID");
                if (const auto* tree = id ? document.Find(*id) : nullptr)
                    visit(tree->root, depth + 1);
            } else if (!ReadStep(node, place, story)) {
                Report(file, place.where,
                       "the solver follows Sequence and SubTree and the game's nodes; " + node.type +
                           " is taken as done at once",
                       Platform::IssueLevel::Warning);
            }
        };
        if (const auto* main = document.Find(document.mainTree))
            visit(main->root, 0);
        model_.stories.push_back(std::move(story));
    }

    // A constant bool input, or `fallback` for one that is not written or read from the blackboard.
    static bool BoolInput(const NodeSpec& node, std::string_view name, bool fallback) {
        const std::string* value = Attribute(node, name);
        if (!value || IsBlackboardEntry(*value))
            return fallback;
        return *value == "true" || *value == "1";
    }

    bool ReadStep(const NodeSpec& node, const Place& place, Story& story) {
        static const std::vector<std::string> passing = {"PlayUIFormEye",
                                                         "PlayUIFormEyeVignetteRedFlash",
                                                         "WaitPlotsAndTipsClosed",
                                                         "SetBlackboard",
                                                         "Sleep",
                                                         "AlwaysSuccess"};
        StoryStep step;
        step.place = place;
        if (node.type == "WaitStartMenuFinished") {
            step.kind = StepKind::StartMenu;
        } else if (node.type == "WaitGlobalBool") {
            const std::string* id = Attribute(node, "flagId");
            if (!id || IsBlackboardEntry(*id) || UnicodeText::IsBlank(*id))
                return false;
            step.kind = StepKind::WaitFlag;
            step.flag = model_.FlagIndex(UnicodeText::Trim(*id));
            step.value = BoolInput(node, "value", true);
            if (step.value)
                model_.readers[static_cast<std::size_t>(step.flag)].push_back(place);
        } else if (node.type == "PlayUIFormPlot") {
            step.kind = StepKind::Plot;
            const std::string* id = Attribute(node, "plotId");
            const std::vector<PlotRead> plots = PlotsOf(nullptr, id ? *id : "");
            step.plot = plots.empty() ? PlotRead{} : plots.front();
            const bool stops = BoolInput(node, "stopGameWhilePlaying", true);
            step.startedAfter = BoolInput(node, "startGameWhenComplete", true) ? 1 : stops ? 0 : -1;
        } else if (node.type == "GiveDataItemAndShowTip") {
            const std::string* id = Attribute(node, "itemId");
            if (!id || IsBlackboardEntry(*id) || UnicodeText::IsBlank(*id))
                return false;
            step.kind = StepKind::Give;
            const auto record = items_.find(UnicodeText::Trim(*id));
            step.item = record == items_.end() ? model_.ItemIndex(UnicodeText::Trim(*id), "")
                                               : ItemOf(record->second.get());
            model_.givers[static_cast<std::size_t>(step.item)].push_back(place);
        } else if (node.type == "SetGameStartState") {
            step.kind = BoolInput(node, "isStarted", true) ? StepKind::StartGame : StepKind::StopGame;
        } else if (node.type == "SetGameStoryPauseState") {
            if (!BoolInput(node, "stopGame", true))
                return true;
            step.kind = StepKind::StopGame;
        } else {
            return std::find(passing.begin(), passing.end(), node.type) != passing.end();
        }
        story.steps.push_back(step);
        return true;
    }

    // The closing button of each close-up: the form's ButtonClose, else a button whose designer
    // calls close the screen.
    void FindClosers() {
        for (const auto& [screen, root] : closers_) {
            const Platform::GameObject* closer = nullptr;
            if (const auto* form = root->GetComponent<UI::UIFormPuzzleBase>(); form && form->ButtonClose)
                closer = form->ButtonClose->gameObject();
            const std::function<void(const Platform::GameObject&)> search =
                [&](const Platform::GameObject& object) {
                    if (closer)
                        return;
                    if (const auto* button = object.GetComponent<Platform::Button>())
                        for (const Platform::PersistentCall& call : button->onClick.calls.calls)
                            if (call.method == "Close" || call.method == "CompleteAndClose")
                                closer = &object;
                    for (std::size_t i = 0; i < object.ChildCount(); ++i)
                        search(*object.Child(i));
                };
            search(*root);
            model_.screens[static_cast<std::size_t>(screen)].closer = NodeOf(closer);
        }
    }

    // Each object's shortest path suffix that no other object of the model ends with.
    void NameTaps() {
        FindClosers();
        const auto endsWith = [](const std::string& path, const std::string& suffix) {
            return path == suffix || (path.size() > suffix.size() && path.ends_with(suffix) &&
                                      path[path.size() - suffix.size() - 1] == '/');
        };
        for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
            std::string suffix = model_.nodes[i].name;
            for (int above = model_.nodes[i].parent;;
                 above = model_.nodes[static_cast<std::size_t>(above)].parent) {
                int sharing = 0;
                for (const std::string& path : paths_)
                    sharing += endsWith(path, suffix) ? 1 : 0;
                if (sharing <= 1 || above < 0)
                    break;
                suffix = model_.nodes[static_cast<std::size_t>(above)].name + "/" + suffix;
            }
            model_.nodes[i].tapName = suffix;
        }
    }

    GameModel& model_;
    std::vector<Platform::ContentIssue>& findings_;
    const DataSystem::DataMap<Data::DataItem> items_;
    const DataSystem::DataMap<Data::DataPlot> plots_;
    std::map<const Platform::GameObject*, int> nodeOf_;
    std::vector<std::string> paths_;
    std::vector<Tree> pending_;
    std::vector<std::shared_ptr<Platform::Template>> templates_;
    std::vector<std::pair<int, const Platform::GameObject*>> closers_;
};

} // namespace

GameModel GameModel::Build(std::vector<Platform::ContentIssue>& findings) {
    GameModel model;
    Builder(model, findings).Run();
    return model;
}

int GameModel::ItemIndex(const std::string& id, const std::string& record) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) {
            if (items[i].record.empty())
                items[i].record = record;
            return static_cast<int>(i);
        }
    items.push_back(Item{id, record, -1, true, {}});
    givers.emplace_back();
    return static_cast<int>(items.size()) - 1;
}

int GameModel::FlagIndex(const std::string& id) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i].id == id)
            return static_cast<int>(i);
    flags.push_back(Flag{id});
    writers.emplace_back();
    readers.emplace_back();
    return static_cast<int>(flags.size()) - 1;
}

} // namespace Kestrel::Solve
