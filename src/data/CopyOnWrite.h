#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace Kestrel::Data {

// A value whose copies share one instance until one of them is changed: a copy costs a count,
// and Write() copies the value first while another copy still shares it. Copies may be read and
// dropped on other threads while this one is changed; one copy is used by one thread at a time.
template <class T> class CopyOnWrite {
public:
    CopyOnWrite() = default;
    explicit CopyOnWrite(T value) : box(new Box{std::move(value)}) {}
    CopyOnWrite(const CopyOnWrite& other) noexcept : box(other.box) {
        if (box)
            box->shares.fetch_add(1, std::memory_order_relaxed);
    }
    CopyOnWrite(CopyOnWrite&& other) noexcept : box(std::exchange(other.box, nullptr)) {}
    CopyOnWrite& operator=(CopyOnWrite other) noexcept {
        std::swap(box, other.box);
        return *this;
    }
    ~CopyOnWrite() { Drop(); }

    // A fresh T while nothing was written.
    const T& Read() const { return box ? box->value : Fresh(); }

    T& Write() {
        if (!box) {
            box = new Box{};
        } else if (box->shares.load(std::memory_order_acquire) != 1) {
            // The acquire pairs with the release of the other copies' drops: what they read
            // of the value is read before this copy changes it.
            Box* own = new Box{box->value};
            Drop();
            box = own;
        }
        return box->value;
    }

    bool SharesWith(const CopyOnWrite& other) const { return box == other.box; }

private:
    struct Box {
        T value;
        std::atomic<std::size_t> shares{1};
    };

    void Drop() noexcept {
        if (box && box->shares.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete box;
        box = nullptr;
    }

    static const T& Fresh() {
        static const T fresh{};
        return fresh;
    }

    Box* box = nullptr;
};

} // namespace Kestrel::Data
