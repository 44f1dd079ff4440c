#pragma once

#include "platform/content/DesignerEvent.h"
#include "platform/runtime/Event.h"

#include <functional>
#include <vector>

namespace Platform {

// A designer event such as a button's click: listeners set up in the template (the
// designer's calls, and listeners a screen built in code adds as part of itself) and
// listeners added at run time. Invoking calls the template's listeners first, then the
// run-time ones; removing run-time listeners never touches the template's.
class UIEvent {
public:
    using Call = std::function<void()>;

    // The designer's calls: template data, copied with every clone.
    DesignerEvent calls;

    // A run-time listener that cannot be removed one by one (RemoveAllListeners drops it).
    void AddListener(Call call) { runtime_.Add(nullptr, nullptr, std::move(call)); }
    // A run-time listener known by (receiver, method), so "remove, then add" never doubles it.
    template <class R> void AddListener(R* receiver, void (R::*method)()) { runtime_.Add(receiver, method); }
    template <class R> void RemoveListener(R* receiver, void (R::*method)()) {
        runtime_.Remove(receiver, method);
    }
    // A run-time listener known by (receiver, tag), for listeners of one receiver that differ by
    // a value (a drawer's index): "remove, then add" with the same pair never doubles it.
    void AddListener(const void* receiver, const void* tag, Call call) {
        runtime_.Add(receiver, tag, std::move(call));
    }
    void RemoveListener(const void* receiver, const void* tag) { runtime_.Remove(receiver, tag); }
    // Drops every run-time listener; the template's stay.
    void RemoveAllListeners() { runtime_.Clear(); }

    void AddPersistentListener(Call call) { persistent_.push_back(std::move(call)); }
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    std::size_t PersistentListenerCount() const { return calls.calls.size() + persistent_.size(); }
    std::size_t RuntimeListenerCount() const { return runtime_.Count(); }

    void Invoke() const;

private:
    std::vector<Call> persistent_;
    Event<> runtime_;
};

inline void UIEvent::Invoke() const {
    calls.Invoke();
    const std::vector<Call> persistent = persistent_;
    for (const Call& call : persistent)
        call();
    runtime_.Raise();
}

} // namespace Platform
