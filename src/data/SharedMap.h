#pragma once

#include "data/CopyOnWrite.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrel::Data {

// Values by text key in key order, as std::map<std::string, V>, whose copies share every part
// that neither side has changed since: the entries lie in sorted chunks of at most ChunkSize,
// so a copy costs a count, and the first change after it copies one chunk and the list of
// chunks (a handle per chunk), not the entries. That keeps handing the save worker a copy of a
// large record cheap. References and iterators into the map hold until it next changes.
template <class V> class SharedMap {
public:
    using key_type = std::string;
    using mapped_type = V;
    using value_type = std::pair<std::string, V>;
    using size_type = std::size_t;

    // Sizes a chunk so that copying one costs about what copying the list of chunks does at
    // a hundred thousand entries.
    static constexpr std::size_t ChunkSize = 128;

private:
    using Chunk = std::vector<value_type>;
    using Chunks = std::vector<CopyOnWrite<Chunk>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SharedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return (*chunks)[chunk].Read()[index]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++index == (*chunks)[chunk].Read().size()) {
                ++chunk;
                index = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend SharedMap;
        const_iterator(const Chunks* chunks, std::size_t chunk, std::size_t index)
            : chunks(chunks), chunk(chunk), index(index) {}

        const Chunks* chunks = nullptr;
        std::size_t chunk = 0;
        std::size_t index = 0;
    };
    using iterator = const_iterator;

    SharedMap() = default;
    SharedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries)
            (*this)[entry.first] = entry.second;
    }

    const_iterator begin() const { return {&root.Read(), 0, 0}; }
    const_iterator end() const { return {&root.Read(), root.Read().size(), 0}; }
    size_type size() const { return entries; }
    bool empty() const { return entries == 0; }

    const_iterator find(std::string_view key) const {
        const Place place = Locate(key);
        return place.found ? const_iterator(&root.Read(), place.chunk, place.index) : end();
    }
    bool contains(std::string_view key) const { return Locate(key).found; }
    size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }
    const V& at(std::string_view key) const {
        const Place place = Locate(key);
        if (!place.found)
            throw std::out_of_range("no entry \"" + std::string(key) + "\" in the map");
        return root.Read()[place.chunk].Read()[place.index].second;
    }

    // The value under `key`, added as V{} when missing.
    V& operator[](std::string_view key) {
        const Place place = Locate(key);
        Chunks& chunks = root.Write();
        if (chunks.empty())
            chunks.emplace_back(Chunk{});
        Chunk& chunk = chunks[place.chunk].Write();
        if (place.found)
            return chunk[place.index].second;
        ++entries;
        if (chunk.size() < ChunkSize) {
            chunk.emplace(chunk.begin() + static_cast<std::ptrdiff_t>(place.index), std::string(key), V{});
            return chunk[place.index].second;
        }
        if (place.chunk + 1 == chunks.size() && place.index == chunk.size()) {
            // Keys added in order (a record being read) fill whole chunks.
            chunks.emplace_back(Chunk{});
            Chunk& next = chunks.back().Write();
            next.emplace_back(std::string(key), V{});
            return next.back().second;
        }
        chunk.emplace(chunk.begin() + static_cast<std::ptrdiff_t>(place.index), std::string(key), V{});
        const std::size_t half = chunk.size() / 2;
        Chunk upper(std::make_move_iterator(chunk.begin() + static_cast<std::ptrdiff_t>(half)),
                    std::make_move_iterator(chunk.end()));
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
        chunks.emplace(chunks.begin() + static_cast<std::ptrdiff_t>(place.chunk) + 1, std::move(upper));
        if (place.index < half)
            return chunk[place.index].second;
        return chunks[place.chunk + 1].Write()[place.index - half].second;
    }

    size_type erase(std::string_view key) {
        const Place place = Locate(key);
        if (!place.found)
            return 0;
        Chunks& chunks = root.Write();
        Chunk& chunk = chunks[place.chunk].Write();
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(place.index));
        if (chunk.empty())
            chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(place.chunk));
        --entries;
        return 1;
    }

    // Erases the entries `erased(entry)` holds for; chunks without one stay shared.
    template <class Predicate> size_type EraseIf(Predicate erased) {
        size_type erasedCount = 0;
        for (std::size_t at = 0; at < root.Read().size();) {
            const Chunk& seen = root.Read()[at].Read();
            if (std::none_of(seen.begin(), seen.end(), std::ref(erased))) {
                ++at;
                continue;
            }
            Chunks& chunks = root.Write();
            Chunk& chunk = chunks[at].Write();
            erasedCount += std::erase_if(chunk, std::ref(erased));
            if (chunk.empty())
                chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(at));
            else
                ++at;
        }
        entries -= erasedCount;
        return erasedCount;
    }

    void clear() {
        root = {};
        entries = 0;
    }

    bool operator==(const SharedMap& other) const {
        return entries == other.entries &&
               (root.SharesWith(other.root) || std::equal(begin(), end(), other.begin(), other.end()));
    }

private:
    // Where `key` is or would go: a chunk and a position in it.
    struct Place {
        std::size_t chunk = 0;
        std::size_t index = 0;
        bool found = false;
    };

    Place Locate(std::string_view key) const {
        const Chunks& chunks = root.Read();
        if (chunks.empty())
            return {};
        // The first chunk whose last key is not below `key`; a key above all goes to the last.
        auto chunk = std::partition_point(chunks.begin(), chunks.end(), [key](const CopyOnWrite<Chunk>& c) {
            return c.Read().back().first < key;
        });
        if (chunk == chunks.end())
            return {chunks.size() - 1, chunks.back().Read().size(), false};
        const Chunk& inside = chunk->Read();
        const auto entry = std::partition_point(inside.begin(), inside.end(),
                                                [key](const value_type& e) { return e.first < key; });
        return {static_cast<std::size_t>(chunk - chunks.begin()),
                static_cast<std::size_t>(entry - inside.begin()),
                entry != inside.end() && entry->first == key};
    }

    // Never holds an empty chunk.
    CopyOnWrite<Chunks> root;
    size_type entries = 0;
};

} // namespace Kestrel::Data
