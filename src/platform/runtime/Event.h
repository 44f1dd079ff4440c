#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// A multicast event whose listeners are known by (receiver, handler), so that
// "remove, then add" never doubles a listener (adding twice does, as with any
// multicast delegate). Raising works on a copy of the list: listeners added or
// removed by a listener take effect from the next raise. The list is shared with the
// raises under way and copied only when it changes during one, so that a raise costs
// no copy of its listeners.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class R> void Add(R* receiver, void (R::*method)(Args...)) {
        AddKeyed(Key{receiver, MethodKey(method), false},
                 [receiver, method](Args... args) { (receiver->*method)(args...); });
    }
    template <class R> void Remove(R* receiver, void (R::*method)(Args...)) {
        RemoveKeyed(Key{receiver, MethodKey(method), false});
    }

    // A handler known by its receiver and a tag of the caller's choosing.
    void Add(const void* receiver, const void* tag, Handler handler) {
        AddKeyed(Key{receiver, TagKey(tag), true}, std::move(handler));
    }
    void Remove(const void* receiver, const void* tag) { RemoveKeyed(Key{receiver, TagKey(tag), true}); }
    // Removes every handler of the receiver.
    void RemoveAll(const void* receiver) {
        if (Contains(receiver))
            std::erase_if(Writable(), [&](const Listener& l) { return l.key.receiver == receiver; });
    }
    void Clear() { listeners_.reset(); }

    bool Contains(const void* receiver) const {
        if (listeners_)
            for (const Listener& l : *listeners_)
                if (l.key.receiver == receiver)
                    return true;
        return false;
    }
    std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Listener>> raising = listeners_;
        if (raising)
            for (const Listener& l : *raising)
                l.handler(args...);
    }

private:
    using HandlerKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Key {
        const void* receiver;
        HandlerKey handler;
        bool tagged;
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        Key key;
        Handler handler;
    };

    // The bytes of a member pointer identify the method; tags are stored the same way.
    template <class M> static HandlerKey MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey));
        HandlerKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    static HandlerKey TagKey(const void* tag) {
        HandlerKey key{};
        std::memcpy(key.data(), &tag, sizeof(tag));
        return key;
    }

    // The list to change: a copy of its own when a raise (or a copied event) shares it.
    std::vector<Listener>& Writable() {
        if (!listeners_)
            listeners_ = std::make_shared<std::vector<Listener>>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        return *listeners_;
    }

    void AddKeyed(Key key, Handler handler) { Writable().push_back(Listener{key, std::move(handler)}); }
    // Removes the most recent matching listener, as a delegate removal does.
    void RemoveKeyed(Key key) {
        if (!listeners_)
            return;
        const auto found = std::find_if(listeners_->rbegin(), listeners_->rend(),
                                        [&](const Listener& l) { return l.key == key; });
        if (found == listeners_->rend())
            return;
        const auto index = std::distance(found, listeners_->rend()) - 1;
        std::vector<Listener>& list = Writable();
        list.erase(list.begin() + index);
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};

} // namespace Platform
