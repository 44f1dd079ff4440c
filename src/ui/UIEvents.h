#pragma once

#include "core/GameEventType.h"
#include "platform/runtime/Ref.h"

#include <functional>
#include <limits>

namespace Kestrel::UI {

// Adds a listener to the UI event table, the UI system's own, through which forms and UI managers
// get the game's refresh, frame and recycle ticks. `due` says when the listener next has work
// (see EventTable::Due); without it, at every run. Before the UI system's Init (and so before a UI
// system exists) adding is a no-op. Defined with UISystem.
void AddUIEvent(GameEventType type, std::function<void()> action, std::function<double()> due = nullptr);

// Adds a listener that calls `method` on `receiver` while the receiver lives.
template <class R> void AddUIEvent(GameEventType type, R* receiver, void (R::*method)()) {
    AddUIEvent(type, [self = Platform::Ref<R>(receiver), method] {
        if (R* live = self.Get())
            (live->*method)();
    });
}

// Adds the receiver's Refresh, VSUpdate (with when it next has work), Recycle and RecyclePlayer.
template <class R> void AddUITickEvents(R* receiver) {
    AddUIEvent(GameEventType::Refresh, receiver, &R::Refresh);
    const Platform::Ref<R> self(receiver);
    AddUIEvent(
        GameEventType::VSUpdate,
        [self] {
            if (R* live = self.Get())
                live->VSUpdate();
        },
        [self] {
            const R* live = self.Get();
            return live ? live->SecondsUntilFrameWork() : std::numeric_limits<double>::infinity();
        });
    AddUIEvent(GameEventType::Recycle, receiver, &R::Recycle);
    AddUIEvent(GameEventType::RecyclePlayer, receiver, &R::RecyclePlayer);
}

} // namespace Kestrel::UI
