#include "game/PlayerMachine.h"

#include "data/ESaveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Kestrel::Data::GlobalCacheData;
using std::chrono::microseconds;

std::string SaveName() {
    return Kestrel::ESaveSystem::SaveFilePath;
}

// A write's temporary beside the save file: "<save>.tmp.<pid>.<count>".
bool IsTemporary(const std::string& name) {
    return name.starts_with(Kestrel::ESaveSystem::SaveFilePath + ".tmp.");
}

// Watches the save folder for the game's writes: each one creates a temporary file beside the
// save file and renames it over the save file.
class SaveWriteWatch {
public:
    explicit SaveWriteWatch(const std::filesystem::path& folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            ADD_FAILURE() << "cannot watch " << folder;
    }
    ~SaveWriteWatch() { close(fd_); }
    SaveWriteWatch(const SaveWriteWatch&) = delete;
    SaveWriteWatch& operator=(const SaveWriteWatch&) = delete;

    // Takes in what happened, waiting at most `limit` for it.
    void Poll(microseconds limit) {
        pollfd ready{fd_, POLLIN, 0};
        const long long us = std::max<long long>(limit.count(), 0);
        const timespec timeout{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
        if (ppoll(&ready, 1, &timeout, nullptr) <= 0)
            return;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            const Clock::time_point now = Clock::now();
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                if ((event->mask & IN_CREATE) && IsTemporary(name))
                    starts_.push_back(now);
                if ((event->mask & IN_MOVED_TO) && name == SaveName())
                    ends_.push_back(now);
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    // Forgets every write seen so far, those not yet taken in too.
    void Forget() {
        Poll(microseconds(0));
        starts_.clear();
        ends_.clear();
    }
    int Started() const { return static_cast<int>(starts_.size()); }
    int Ended() const { return static_cast<int>(ends_.size()); }
    // The start of a write, from 1.
    Clock::time_point StartOf(int write) const { return starts_.at(static_cast<std::size_t>(write - 1)); }
    Clock::time_point LastEnd() const { return ends_.back(); }
    // From the temporary's creation to its rename, of the quickest write.
    Clock::duration ShortestWrite() const {
        Clock::duration shortest = Clock::duration::max();
        for (std::size_t i = 0; i < std::min(starts_.size(), ends_.size()); ++i)
            shortest = std::min(shortest, ends_[i] - starts_[i]);
        return shortest;
    }

private:
    int fd_;
    std::vector<Clock::time_point> starts_;
    std::vector<Clock::time_point> ends_;
};

// When a run is killed: `delay` after the start of its write-th write (from 1), or, for write 0,
// `moment` after the launch.
struct KillPlan {
    int write = 0;
    microseconds delay{0};
    microseconds moment{0};

    std::string Describe() const {
        return write > 0 ? std::to_string(delay.count()) + " µs into write " + std::to_string(write)
                         : std::to_string(moment.count()) + " µs after the launch";
    }
};

// Plays the game on from its save while watching its writes, and kills it when the plan says;
// without a plan it plays to its end. The process has ended (a run can end before its moment).
std::unique_ptr<GameProcess> PlayWatched(const PlayerMachine& machine, SaveWriteWatch& watch,
                                         const std::optional<KillPlan>& plan) {
    const Clock::time_point launched = Clock::now();
    std::unique_ptr<GameProcess> game = machine.Launch("play_on.kscript", persistentSave);
    while (game->Running()) {
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> moment;
        if (plan && plan->write == 0)
            moment = launched + plan->moment;
        else if (plan && watch.Started() >= plan->write)
            moment = watch.StartOf(plan->write) + plan->delay;
        if (moment && now >= *moment) {
            game->Kill();
            break;
        }
        if (now - launched > PlayerMachine::playLimit) {
            ADD_FAILURE() << "the game still ran after " << PlayerMachine::playLimit.count() << " s";
            game->Kill();
            break;
        }
        microseconds wait(1000);
        if (moment)
            wait = std::min(wait, std::chrono::duration_cast<microseconds>(*moment - now));
        watch.Poll(wait);
    }
    watch.Poll(microseconds(0));
    return game;
}

// The record without the empty entries that reading a level's state makes.
GlobalCacheData WithoutEmptyLevels(GlobalCacheData record) {
    const auto empty = [](const auto& entry) { return entry.second.empty(); };
    record.Level.ObjectStates.EraseIf(empty);
    record.Level.PickedItemNames.EraseIf(empty);
    record.Level.ItemUseStates.EraseIf(empty);
    return record;
}

std::uint64_t Seed() {
    const char* given = std::getenv("KESTREL_KILL_SEED");
    return given && *given ? std::strtoull(given, nullptr, 10) : 20261223;
}

TEST(KilledGameTest, EveryKilledRunIsFollowedByARunThatPlaysOnFromAWholeSave) {
    const std::uint64_t seed = Seed();
    std::cout << "kill moments from seed " << seed << " (KESTREL_KILL_SEED=" << seed << " chooses them again)"
              << std::endl;
    const Clock::time_point testStart = Clock::now();
    PlayerMachine machine;
    SaveWriteWatch watch(machine.DataFolder());

    // Undisturbed play-throughs first. The second, like every later one, starts from a save and
    // knows the file's key from its load: how many writes it makes, how long they take and when the
    // last one ends tell where the kills are to fall. (Requests that come in during a write fold
    // into one more, so the count of writes depends on the machine's pace.)
    ASSERT_TRUE(machine.Play("play_on.kscript", persistentSave));
    watch.Forget();
    const Clock::time_point launched = Clock::now();
    ASSERT_EQ(PlayWatched(machine, watch, std::nullopt)->ExitCode(), 0) << machine.Output();
    ASSERT_GE(watch.Ended(), 2) << "a play-through saves at the key, the drawer, the note and the restart";
    const int writes = watch.Ended();
    const auto span = std::chrono::duration_cast<microseconds>(watch.LastEnd() - launched);
    const auto shortestWrite = std::chrono::duration_cast<microseconds>(watch.ShortestWrite());

    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> write(1, writes);
    // A write takes from tens of microseconds to the milliseconds of a slow flush: the delays into
    // a write are spread evenly over the orders of magnitude up to the quickest one seen.
    std::uniform_real_distribution<double> delayLog(std::log(10.0),
                                                    std::log(std::max(20.0, double(shortestWrite.count()))));
    std::uniform_int_distribution<long long> moment(0, span.count());
    int kills = 0;
    int insideWrites = 0;
    for (int round = 1; kills < KILLS && round <= 2 * KILLS; ++round) {
        // Odd rounds aim into a write, even ones fall anywhere in the span of the writes.
        KillPlan plan;
        if (round % 2 == 1) {
            plan.write = write(random);
            plan.delay = microseconds(std::llround(std::exp(delayLog(random))));
        } else {
            plan.moment = microseconds(moment(random));
        }
        watch.Forget();
        const bool killed = PlayWatched(machine, watch, plan)->Killed();
        const std::vector<std::string> left = PlayerMachine::Names(machine.DataFolder());
        const bool insideWrite = std::any_of(left.begin(), left.end(), IsTemporary);
        kills += killed ? 1 : 0;
        insideWrites += killed && insideWrite ? 1 : 0;
        const std::string what = "round " + std::to_string(round) + " (seed " + std::to_string(seed) + "), " +
                                 (killed ? "killed " : "not killed, planned ") + plan.Describe() +
                                 (insideWrite ? ", inside a write" : "");

        for (const std::string& name : left)
            ASSERT_TRUE(name == SaveName() || IsTemporary(name)) << what << ": left " << name;
        bool found = false;
        GlobalCacheData saved;
        const Platform::SaveFileStatus status = machine.LoadSaved(found, saved);
        ASSERT_TRUE(status.Ok()) << what << ": " << status.message;
        ASSERT_TRUE(found) << what << ": the save of the earlier runs is gone";

        std::filesystem::remove(machine.WorkFolder() / "resumed.json");
        std::filesystem::remove(machine.WorkFolder() / "played_on.json");
        ASSERT_TRUE(machine.Play("play_on.kscript", persistentSave)) << what;
        const std::optional<GlobalCacheData> resumed =
            PlayerMachine::DumpedRecord(machine.WorkFolder() / "resumed.json");
        ASSERT_TRUE(resumed) << what;
        ASSERT_EQ(WithoutEmptyLevels(*resumed), WithoutEmptyLevels(saved))
            << what << ": the game did not start from the saved state";
        const std::optional<std::vector<std::string>> log =
            PlayerMachine::DumpedLog(machine.WorkFolder() / "played_on.json");
        ASSERT_TRUE(log) << what;
        // Every fault of the saved game speaks of the save (存档) or of saving (保存).
        for (const std::string& line : *log)
            ASSERT_TRUE(line.find("存档") == std::string::npos && line.find("保存") == std::string::npos)
                << what << ": " << line;
        ASSERT_EQ(PlayerMachine::Names(machine.DataFolder()), std::vector<std::string>{SaveName()})
            << what << ": the writes after the kill did not clean up";
    }
    const auto seconds = std::chrono::duration<double>(Clock::now() - testStart).count();
    std::cout << kills << " kills, " << insideWrites << " inside a write (" << writes
              << " writes in a play-through, the quickest " << shortestWrite.count() << " µs), " << seconds
              << " s" << std::endl;
    RecordProperty("kills", kills);
    RecordProperty("killsInsideAWrite", insideWrites);
    EXPECT_EQ(kills, KILLS);
    EXPECT_GT(insideWrites, 0) << "no kill fell inside a write";
}

} // namespace
