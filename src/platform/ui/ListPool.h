#pragma once

#include <utility>
#include <vector>

namespace Platform {

// Reusable lists for per-rebuild work: a released list keeps its capacity for the
// next Get, so steady rebuilds allocate nothing. Main thread only.
template <class T> class ListPool {
public:
    static std::vector<T> Get() {
        auto& free = Free();
        if (free.empty())
            return {};
        std::vector<T> list = std::move(free.back());
        free.pop_back();
        return list;
    }
    static void Release(std::vector<T>&& list) {
        list.clear();
        Free().push_back(std::move(list));
    }

private:
    static std::vector<std::vector<T>>& Free() {
        static std::vector<std::vector<T>> free;
        return free;
    }
};

} // namespace Platform
