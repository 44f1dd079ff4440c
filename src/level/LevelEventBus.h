#pragma once

#include "level/UIInteraction.h"
#include "platform/runtime/Event.h"

#include <string>

namespace Kestrel {

// What happens in the room, for everyone who reacts to it: room objects, the bag, puzzles and
// the level screens. Listeners are known by (receiver, handler); a raise works on the list as
// it was when the raise began.
class LevelEventBus {
public:
    // Listeners get the raise's own copy of the record, which none of them can change.
    Platform::Event<const UIInteraction&> InteractionRaised;
    Platform::Event<const std::string&> PuzzleCompleted;
    Platform::Event<const std::string&, bool> FlagChanged;
    Platform::Event<const std::string&> ItemAdded;
    Platform::Event<const std::string&> ItemRemoved;
    Platform::Event<const std::string&> SelectedItemChanged;

    // The record is copied once for the raise: the caller's may go while listeners run.
    void RaiseInteraction(const UIInteraction& interaction) const {
        const UIInteraction record = interaction;
        InteractionRaised.Raise(record);
    }
    void RaisePuzzleCompleted(const std::string& puzzleId) const { PuzzleCompleted.Raise(puzzleId); }
    void RaiseFlagChanged(const std::string& flagId, bool value) const { FlagChanged.Raise(flagId, value); }
    void RaiseItemAdded(const std::string& itemId) const { ItemAdded.Raise(itemId); }
    void RaiseItemRemoved(const std::string& itemId) const { ItemRemoved.Raise(itemId); }
    void RaiseSelectedItemChanged(const std::string& itemId) const { SelectedItemChanged.Raise(itemId); }
};

} // namespace Kestrel
