#include "level/HintBook.h"

#include "core/KeptStatic.h"
#include "data/DataSystem.h"
#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "level/LevelRecords.h"
#include "level/LevelSystem.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace Kestrel {
namespace {

struct HintProgress {
    // Steps shown, by the stage's resource path.
    std::map<std::string, int, std::less<>> revealed;
    std::set<std::string, std::less<>> solved;
    std::set<std::string, std::less<>> tapped;
};

HintProgress& Progress() {
    static GameState<HintProgress> progress;
    return progress;
}

bool IsObjectShown(std::string_view objectId) {
    const LevelSystem* level = LevelSystem::Instance();
    return level ? level->IsObjectActive(objectId) : true;
}

} // namespace

bool HintBook::Holds(const Data::DataHintCondition& condition) {
    using Kind = Data::DataHintConditionKind;
    const std::string id = UnicodeText::Trim(condition.id);
    bool state = false;
    switch (condition.kind) {
    case Kind::Bag:
        state = BagSystem::Contains(id);
        break;
    case Kind::Flag:
        state = GlobalBoolSystem::Get(id);
        break;
    case Kind::Picked:
        state = LevelRecords::IsItemPicked(id);
        break;
    case Kind::Used:
        state = LevelRecords::IsItemUseState(id);
        break;
    case Kind::Object:
        state = IsObjectShown(id);
        break;
    case Kind::Solved:
        state = IsSolved(id);
        break;
    }
    return state == condition.is;
}

std::shared_ptr<Data::DataHint> HintBook::CurrentStage() {
    for (const auto& stage : DataSystem::GetHints())
        if (std::all_of(stage->Conditions.begin(), stage->Conditions.end(), &Holds))
            return stage;
    return nullptr;
}

int HintBook::StepCount(const Data::DataHint& stage) {
    return static_cast<int>(std::min(stage.Steps.size(), Data::DataHint::MaxSteps));
}

int HintBook::Revealed(const Data::DataHint& stage) {
    const auto& revealed = Progress().revealed;
    const auto found = revealed.find(stage.AssetPath());
    return found == revealed.end() ? 0 : std::min(found->second, StepCount(stage));
}

int HintBook::RevealNext(const Data::DataHint& stage) {
    const int shown = std::min(Revealed(stage) + 1, StepCount(stage));
    Progress().revealed[stage.AssetPath()] = shown;
    return shown;
}

void HintBook::MarkSolved(std::string_view puzzleId) {
    if (!UnicodeText::IsBlank(puzzleId))
        Progress().solved.insert(UnicodeText::Trim(puzzleId));
}

bool HintBook::IsSolved(std::string_view puzzleId) {
    return Progress().solved.contains(UnicodeText::Trim(puzzleId));
}

void HintBook::MarkTapped(std::string_view targetId) {
    if (!UnicodeText::IsBlank(targetId))
        Progress().tapped.insert(UnicodeText::Trim(targetId));
}

bool HintBook::IsTapped(std::string_view targetId) {
    return Progress().tapped.contains(UnicodeText::Trim(targetId));
}

} // namespace Kestrel
