/*
 * Checks SharedMap by making the same changes to it and to a std::map, then comparing size, order
 * and lookups. Copies of both are taken along the way and compared only after the original has
 * moved on, so a change that leaks into a copy shows up. The key sequences are sized by ChunkSize,
 * so that entries spread over several chunks whatever its value. The last test repeats the idea
 * with nested maps and a second thread that reads the copy.
 */
#include "data/SharedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Kestrel::Data::SharedMap;

namespace {

using Model = std::map<std::string, int>;

// The map holds exactly what the model does, in the model's order, and finds each of it.
void ExpectSame(const SharedMap<int>& map, const Model& model, const std::string& where) {
    EXPECT_EQ(map.size(), model.size()) << where;
    EXPECT_EQ(map.empty(), model.empty()) << where;
    EXPECT_TRUE(
        std::equal(map.begin(), map.end(), model.begin(), model.end(),
                   [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; }))
        << where;
    for (const auto& [key, value] : model) {
        const auto found = map.find(key);
        // Fatal on purpose: the next line would otherwise read through end().
        ASSERT_NE(found, map.end()) << where << ": " << key;
        EXPECT_EQ(found->second, value) << where << ": " << key;
        EXPECT_EQ(map.at(key), value) << where << ": " << key;
    }
}

std::string Key(int n) {
    return "物体_" + std::to_string(n);
}

// Keys in the order a sequence adds them; each sequence crosses the chunk size many times.
struct Sequence {
    const char* name;
    std::vector<int> keys;
};

std::vector<Sequence> Sequences() {
    // Five chunks' worth of keys and three more.
    const int count = static_cast<int>(SharedMap<int>::ChunkSize) * 5 + 3;
    std::vector<int> ascending(count), descending(count), shuffled(count), evensThenOdds;
    for (int i = 0; i < count; ++i) {
        // Keys are ordered as text, where 9 comes after 10. Starting at 10'000 keeps text order
        // equal to number order as long as the numbers have five digits.
        ascending[i] = 10'000 + i;
        descending[i] = 10'000 + count - i;
        shuffled[i] = 10'000 + i;
    }
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // The odd keys land at every place of full chunks.
    for (int i = 0; i < 2 * count; i += 2)
        evensThenOdds.push_back(10'000 + i);
    for (int i = 1; i < 2 * count; i += 2)
        evensThenOdds.push_back(10'000 + i);
    return {{"ascending", ascending},
            {"descending", descending},
            {"shuffled", shuffled},
            {"evens, then odds", evensThenOdds}};
}

TEST(SharedMapTest, EveryCopyKeepsWhatItHeldWhileTheOriginalChangesOn) {
    for (const Sequence& sequence : Sequences()) {
        SharedMap<int> map;
        Model model;
        std::vector<std::pair<SharedMap<int>, Model>> copies;
        std::mt19937 random(11);
        for (std::size_t step = 0; step < sequence.keys.size(); ++step) {
            const std::string key = Key(sequence.keys[step]);
            map[key] = static_cast<int>(step);
            model[key] = static_cast<int>(step);
            // Change an entry already there, and now and then drop one.
            const std::string earlier = Key(sequence.keys[random() % (step + 1)]);
            // The entry may have been dropped by an earlier step. Then both maps add it again from
            // 0 and end up with 1000.
            map[earlier] += 1000;
            model[earlier] += 1000;
            if (step % 5 == 4) {
                const std::string gone = Key(sequence.keys[random() % (step + 1)]);
                // The key may be gone already; the returned counts, 0 or 1, must agree in that
                // case too.
                EXPECT_EQ(map.erase(gone), model.erase(gone));
            }
            // Copies are made at steps 0, 37, 74 and so on, each paired with the model of that
            // moment.
            if (step % 37 == 0)
                copies.emplace_back(map, model);
        }
        ExpectSame(map, model, sequence.name);

        const auto odd = [](const auto& entry) { return entry.second % 2 != 0; };
        // The steps of 1000 leave a value's parity alone, so odd values are scattered among the
        // keys.
        EXPECT_EQ(map.EraseIf(odd), std::erase_if(model, odd)) << sequence.name;
        ExpectSame(map, model, std::string(sequence.name) + ", odd values erased");
        copies.emplace_back(map, model);
        // The newest copy was taken just before, so clearing must not empty what it holds.
        map.clear();
        map["新"] = 1;
        EXPECT_EQ(map, (SharedMap<int>{{"新", 1}})) << sequence.name;

        for (std::size_t i = 0; i < copies.size(); ++i)
            ExpectSame(copies[i].first, copies[i].second,
                       std::string(sequence.name) + ", copy " + std::to_string(i));
    }
}

TEST(SharedMapTest, AKeyAddedAtAnyPlaceOfAFullChunkGetsItsValue) {
    const int full = static_cast<int>(SharedMap<int>::ChunkSize);
    for (int place = 0; place <= full; ++place) {
        SharedMap<int> map;
        Model model;
        for (int i = 0; i < full; ++i)
            model[Key(10'000 + 2 * i)] = map[Key(10'000 + 2 * i)] = i;
        const SharedMap<int> copy = map;
        const Model copied = model;
        // The keys present are two apart: place 1 adds 10'001 between 10'000 and 10'002. No other
        // entry holds -1, so a reference to the wrong slot would show. The copy above was taken
        // while the chunk was full and must not gain the key.
        model[Key(10'000 + 2 * place - 1)] = map[Key(10'000 + 2 * place - 1)] = -1;
        ExpectSame(map, model, "added at " + std::to_string(place));
        ExpectSame(copy, copied, "the copy, added at " + std::to_string(place));
    }
}

TEST(SharedMapTest, LooksUpAsAStandardMapDoes) {
    SharedMap<int> map;
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.find("a"), map.end());
    EXPECT_THROW(static_cast<void>(map.at("a")), std::out_of_range);
    EXPECT_EQ(map.erase("a"), 0u);
    EXPECT_EQ(map["a"], 0) << "a missing value is added as a fresh one";
    EXPECT_EQ(map.count("a"), 1u);
    EXPECT_TRUE(map.contains("a"));
    EXPECT_FALSE(map.contains("b"));

    SharedMap<int> other = map;
    EXPECT_EQ(other, map);
    // Writing to the copy must leave the original at 0, the reverse of the direction tested above.
    other["a"] = 2;
    EXPECT_NE(other, map);
    EXPECT_EQ(map.at("a"), 0);
}

// Run under the thread sanitizer, this is what the save worker does with the record's copy.
TEST(SharedMapTest, ACopyIsReadOnAnotherThreadWhileTheOriginalChanges) {
    SharedMap<SharedMap<bool>> rooms;
    for (int room = 0; room < 4; ++room)
        for (int object = 0; object < 1000; ++object)
            rooms["房间" + std::to_string(room)][Key(object)] = true;
    // Copies the outer map only once; the inner maps must be just as independent of later changes.
    const SharedMap<SharedMap<bool>> copy = rooms;

    int seen = 0;
    // seen is a plain int: only this thread writes it, and the main thread reads it after the
    // join.
    std::thread reader([&] {
        for (int round = 0; round < 20; ++round)
            for (const auto& [room, objects] : copy)
                for (const auto& [object, active] : objects)
                    seen += active ? 1 : 0;
    });
    for (int round = 0; round < 20; ++round)
        for (int object = 0; object < 1000; object += 7) {
            // The last round is 19, an odd one, so each entry touched here ends as false. Object
            // 21 is a multiple of 7 and 21 % 4 = 1, which is why the checks below look at it in
            // room 1.
            rooms["房间" + std::to_string(object % 4)][Key(object)] = round % 2 == 0;
            rooms["房间新"][Key(round * 1000 + object)] = false;
        }
    reader.join();

    // 20 rounds over 4 rooms of 1000 objects; a single false seen in the copy would lower the sum.
    EXPECT_EQ(seen, 20 * 4000);
    EXPECT_FALSE(rooms.at("房间1").at(Key(21)));
    EXPECT_TRUE(copy.at("房间1").at(Key(21)));
    EXPECT_FALSE(copy.contains("房间新"));
}

} // namespace
