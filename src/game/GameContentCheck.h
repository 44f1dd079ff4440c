#pragma once

#include "data/DataHintCondition.h"
#include "platform/content/FolderCheck.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kestrel {

class LevelObjectControl;
class UIInteractionItemPickup;
class UIInteractionItemUseTarget;
class UIInteractionPickupPlotControl;
class UIInteractionPuzzleOpenControl;
namespace UI {
class UIFormPuzzleDesk;
class UIFormPuzzlePasswordDoor;
} // namespace UI

// The rules of the game as a whole, across its files: every item, plot and puzzle screen that a
// scene or template names exists, and every item that something requires can be had somewhere (an
// item pickup, or a story node that gives it). Each finding names the file and the JSON pointer of
// the field. Story nodes that name records are checked, by line, as their trees are built. Once
// the game has hints, every stage of a level's solution (an item to pick up, an item-use target,
// a code door, a flag's switch) has a hint that waits for it, and no hint waits for a stage that does not
// exist.
// A file holds at most one GameSystem and one story (BehaviorTreeOwner), and the room objects of
// a level (a scene with every template, whose objects join the level they open over) have ids of
// their own.
class GameContentCheck final : public Platform::FolderCheck {
public:
    // Makes the check known to the content check.
    static void Register();

    void Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) override;
    void Asset(const Platform::Asset& asset, const std::string& file) override;
    void Finish() override;

private:
    // A place in a file that names something, for a finding there.
    struct Site {
        std::string file;
        std::string where;
    };
    // A field that names a record by an id, as the game compares it.
    struct NamedId {
        Site site;
        std::string id;
    };
    // A place that needs the player to hold the item that goes into the bag as `bagId`.
    struct Requirement {
        Site site;
        std::string bagId;
        std::string record;
    };

    static Site At(const Platform::ComponentCheckSite& site, const Platform::Object& component,
                   const std::string& field);
    void CheckPickup(const UIInteractionItemPickup& pickup, const Platform::ComponentCheckSite& site);
    void CheckUseTarget(const UIInteractionItemUseTarget& target, const Platform::ComponentCheckSite& site);
    void CheckDesk(const UI::UIFormPuzzleDesk& desk, const Platform::ComponentCheckSite& site);
    void CheckDoor(const UI::UIFormPuzzlePasswordDoor& door, const Platform::ComponentCheckSite& site);
    void CheckPlotControl(const UIInteractionPickupPlotControl& control,
                          const Platform::ComponentCheckSite& site);
    static void CheckOpener(const UIInteractionPuzzleOpenControl& opener,
                            const Platform::ComponentCheckSite& site);
    // Reports the second object of one file that carries a `kind`, which the game runs only once.
    void CheckSingle(const std::string& kind, const Platform::ComponentCheckSite& site);
    void FinishItems();
    void FinishObjectIds() const;
    void FinishPlots() const;
    void FinishHints() const;

    std::vector<NamedId> requiredItemIds_;
    std::vector<Requirement> requiredItems_;
    std::vector<NamedId> plotIds_;
    // What the player must do somewhere, as the state a hint for it reads: not picked, not used,
    // not solved.
    struct Stage {
        Site site;
        Data::DataHintConditionKind kind;
        std::string id;
    };
    std::vector<Stage> stages_;
    // The room objects' ids, with the object paths, in the order read.
    struct ObjectId {
        Site site;
        std::string id;
        std::string path;
    };
    std::vector<ObjectId> objectIds_;
    // The first object of each file and kind that the game runs once, by "file\nkind".
    std::map<std::string, std::string> singles_;
    // The bag ids of the items that pickups and story nodes give, and the ids by which story
    // nodes ask the data system for items to give.
    std::set<std::string> givenBagIds_;
    std::set<std::string> givenDataIds_;
};

} // namespace Kestrel
