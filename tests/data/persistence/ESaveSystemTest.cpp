#include "data/persistence/FileWrites.h"
#include "testkit/TemporaryFolder.h"

#include "data/ESaveSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "platform/content/RecordJson.h"
#include "platform/host/Display.h"
#include "platform/runtime/WorkerPool.h"
#include "testkit/Deadline.h"
#include "testkit/game/GameTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace Kestrel;
using Kestrel::Data::GlobalCacheData;

namespace {

// Holds every worker of the shared pool, so that a write handed to it waits as a slow one does.
class HeldWorkers {
public:
    HeldWorkers() : gate_(std::make_shared<Gate>()) {
        Platform::WorkerPool& pool = Platform::WorkerPool::Shared();
        for (unsigned i = 0; i < pool.ThreadCount(); ++i)
            pool.Run([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->open; });
            });
    }
    ~HeldWorkers() { Release(); }
    void Release() {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->opened.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_;
};

// The game started with persistent saving on, its save file in a fresh folder.
class ESaveSystemTest : public Testkit::GameTest {
protected:
    ESaveSystemTest() {
        ESaveSystem::SaveFolder = folder.Path();
        ESaveSystem::KeyDerivationIterations = 1000;
        GlobalCache::EnablePersistentSave = true;
        EXPECT_TRUE(StartGame());
    }

    std::filesystem::path FilePath() const { return folder.Path() / ESaveSystem::SaveFilePath.Value(); }
    std::filesystem::path DamagedPath() const { return folder.Path() / "ZuvUvod.Pfile.damaged"; }
    // The one warning that says the file was moved aside, and why.
    void ExpectSetAside(const std::string& why, const std::string& name) {
        EXPECT_TRUE(
            log.Contains("the save file cannot be read and was moved to ZuvUvod.Pfile.damaged: " + why,
                         Platform::LogLevel::Warning))
            << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(FilePath()))) << name;
    }

    // Runs frames until the task has finished, as the game would while it waits.
    bool RunUntilDone(const Platform::Task<bool>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.IsDone() && task.Wait();
    }
    bool SaveAndWait() { return RunUntilDone(ESaveSystem::SaveAsync()); }
    void RunUntilWrites(int expected) {
        EXPECT_TRUE(RunUntil([&] { return writes.Count() >= expected; }));
        EXPECT_EQ(writes.Count(), expected);
    }

    GlobalCacheData Stored() {
        std::string json;
        bool found = false;
        EXPECT_TRUE(Platform::SaveFile::Load(ESaveSystem::SaveFilePath, "SceneData", json, found,
                                             ESaveSystem::GetUserSeting())
                        .Ok());
        EXPECT_TRUE(found);
        GlobalCacheData record;
        std::string error;
        EXPECT_TRUE(GlobalCacheData::FromJson(json, record, error)) << error;
        return record;
    }

    static void ChangeRecord(int step) {
        GlobalCache::Data.Level.SetObjectActive("卧室", "门", step % 2 == 0);
        GlobalCache::Data.BoolStates["step"] = step % 3 == 0;
        GlobalCache::Data.Level.MarkItemPicked("卧室", "道具" + std::to_string(step));
    }

    TemporaryFolder folder;
    FileWrites writes{folder.Path(), ESaveSystem::SaveFilePath};
};

TEST_F(ESaveSystemTest, WithPersistenceOffNothingTouchesTheFileAndLoadingStartsFresh) {
    GlobalCache::EnablePersistentSave = false;
    GlobalCache::Data.Bag.Items = {"钥匙"};
    const auto task = ESaveSystem::SaveAsync();
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Wait());
    GlobalCache::Save();
    host->Frames(3);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data, GlobalCacheData());
}

TEST_F(ESaveSystemTest, AStoredRecordLoadsBackAndAppliesItsFrameRate) {
    GlobalCache::Data.Set_FPS = 2;
    GlobalCache::Data.Bag.Items = {"钥匙", "纸条"};
    GlobalCache::Data.Bag.SelectedItemId = "纸条";
    GlobalCache::Data.BoolStates["灯"] = true;
    ChangeRecord(1);
    const GlobalCacheData saved = GlobalCache::Data;
    ASSERT_TRUE(SaveAndWait());
    EXPECT_EQ(Stored(), saved);

    GlobalCache::ResetForNewGame();
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data, saved);
    EXPECT_EQ(Platform::Display::VSyncCount(), 0);
    EXPECT_EQ(Platform::Display::TargetFrameRate(), 60);
}

TEST_F(ESaveSystemTest, TheNextStartOfTheGameLoadsWhatThisOneSaved) {
    GlobalBoolSystem::Set("门开了", true);
    GlobalCache::Data.Bag.Items = {"钥匙"};
    ASSERT_TRUE(SaveAndWait());

    // A new start: the systems go, the record is empty, and the first scene is loaded again.
    GlobalCache::ResetForNewGame();
    ASSERT_TRUE(StartGame());

    EXPECT_TRUE(GlobalBoolSystem::Get("门开了"));
    EXPECT_EQ(GlobalCache::Data.Bag.Items, (std::vector<std::string>{"钥匙"}));
    EXPECT_TRUE(log.Contains("ESaveSystem.Load()"));
}

TEST_F(ESaveSystemTest, AStoredBagIsNormalisedOnLoad) {
    GlobalCache::Data.Bag.Items = {"a", "b", "c", "d", "e"};
    GlobalCache::Data.Bag.SelectedItemId = "e";
    ASSERT_TRUE(SaveAndWait());
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data.Bag.Items, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(GlobalCache::Data.Bag.SelectedItemId, "");
}

TEST_F(ESaveSystemTest, AFileWithoutTheRecordKeepsTheRecordAndTheDisplay) {
    GlobalCacheData other;
    other.Set_FPS = 3;
    ASSERT_TRUE(ESaveSystem::Save("extra", other).Ok());
    bool found = false;
    ASSERT_TRUE(Platform::SaveFile::HasKey(ESaveSystem::SaveFilePath, "GlobalCacheData_extra", found,
                                           ESaveSystem::GetUserSeting())
                    .Ok());
    EXPECT_TRUE(found);

    GlobalCache::Data.Bag.Items = {"钥匙"};
    const GlobalCacheData before = GlobalCache::Data;
    Platform::Display::SetTargetFrameRate(77);
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data, before);
    EXPECT_EQ(Platform::Display::TargetFrameRate(), 77);
    EXPECT_TRUE(std::filesystem::exists(FilePath()));
}

TEST_F(ESaveSystemTest, AnUnreadableFileIsMovedAsideWithAWarningAndTheNextSaveWritesANewOne) {
    ASSERT_TRUE(SaveAndWait());
    const auto good = ReadBytes(FilePath());
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    auto truncated = good;
    truncated.resize(good.size() - 1);
    const std::string foreign = "SceneData=1";
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"flipped", flipped, "the file is damaged or was written with another password"},
        {"truncated", truncated, "the file is damaged or was written with another password"},
        {"empty", {}, "the file is truncated"},
        {"foreign", {foreign.begin(), foreign.end()}, "the file is truncated"}};
    GlobalCache::Data.Bag.Items = {"纸条"};
    const GlobalCacheData current = GlobalCache::Data;
    for (const Case& c : cases) {
        WriteBytes(FilePath(), c.bytes);
        log.Clear();
        ESaveSystem::Load();
        ExpectSetAside(c.why, c.name);
        EXPECT_EQ(ReadBytes(DamagedPath()), c.bytes) << c.name << ": the one copy is the latest";
        EXPECT_EQ(GlobalCache::Data, current) << c.name;
        EXPECT_EQ(log.Entries().size(), 1u) << c.name;
    }

    ESaveSystem::SavePassword = "another password";
    ASSERT_TRUE(SaveAndWait());
    const auto otherPassword = ReadBytes(FilePath());
    ESaveSystem::SavePassword = "ZuvUvod.Pfile";
    ESaveSystem::Load();
    ExpectSetAside("the file is damaged or was written with another password", "another password");
    EXPECT_EQ(ReadBytes(DamagedPath()), otherPassword);

    // A readable file whose record is of the wrong shape counts as damaged too.
    ASSERT_TRUE(Platform::SaveFile::Save(ESaveSystem::SaveFilePath, "SceneData", R"({"Bag":[1]})",
                                         ESaveSystem::GetUserSeting())
                    .Ok());
    ESaveSystem::Load();
    ExpectSetAside("the stored record cannot be read: ", "wrong shape");
    EXPECT_EQ(GlobalCache::Data, current);

    ASSERT_TRUE(SaveAndWait());
    GlobalCache::ResetForNewGame();
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data, current);
}

TEST_F(ESaveSystemTest, ASaveFileThatIsANamedPipeIsMovedAsideWithoutWaiting) {
    ASSERT_EQ(mkfifo(FilePath().c_str(), 0600), 0);
    GlobalCache::Data.Bag.Items = {"钥匙"};
    const GlobalCacheData current = GlobalCache::Data;
    {
        const Testkit::Deadline deadline;
        ESaveSystem::Load();
    }
    ExpectSetAside("the save file is a named pipe (FIFO), not a regular file", "pipe");
    EXPECT_TRUE(std::filesystem::is_fifo(DamagedPath()));
    EXPECT_EQ(GlobalCache::Data, current);
    ASSERT_TRUE(SaveAndWait());
    EXPECT_EQ(Stored(), current);
}

TEST_F(ESaveSystemTest, AKeyDerivationCountBeyondTheBoundIsDamaged) {
    ASSERT_TRUE(SaveAndWait());
    auto crafted = ReadBytes(FilePath());
    for (int i = 0; i < 4; ++i)
        crafted[8 + i] = static_cast<unsigned char>(10'000'000u >> (8 * i));
    WriteBytes(FilePath(), crafted);
    ESaveSystem::Load();
    ExpectSetAside("the file has an invalid key-derivation count (10000000; at most 500000)", "count");
    EXPECT_EQ(ReadBytes(DamagedPath()), crafted);
}

TEST_F(ESaveSystemTest, TenRequestsDuringOneSlowWriteFoldIntoOneMoreWrite) {
    HeldWorkers held;
    ChangeRecord(0);
    const auto task = ESaveSystem::SaveAsync();
    host->Step();
    for (int step = 1; step <= 10; ++step) {
        ChangeRecord(step);
        EXPECT_EQ(ESaveSystem::SaveAsync(), task) << "a request during the write joins it";
        host->Step();
    }
    EXPECT_EQ(writes.Count(), 0);
    held.Release();
    EXPECT_TRUE(RunUntilDone(task));
    EXPECT_EQ(writes.Count(), 2);
    EXPECT_EQ(Stored(), GlobalCache::Data);

    host->Frames(5);
    EXPECT_EQ(writes.Count(), 2) << "the loop went idle";
    ChangeRecord(11);
    const auto next = ESaveSystem::SaveAsync();
    EXPECT_NE(next, task) << "a request after the loop ended starts a new one";
    EXPECT_TRUE(RunUntilDone(next));
    EXPECT_EQ(writes.Count(), 3);
    EXPECT_EQ(Stored(), GlobalCache::Data);
}

TEST_F(ESaveSystemTest, ManyRequestsInOneFrameCostOneWrite) {
    for (int step = 0; step < 1000; ++step) {
        ChangeRecord(step);
        GlobalCache::Save();
    }
    RunUntilWrites(1);
    host->Frames(5);
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_EQ(Stored(), GlobalCache::Data);
}

TEST_F(ESaveSystemTest, FlagsAskForASaveEvenWhenTheValueStaysTheSame) {
    GlobalBoolSystem::Set("灯", true);
    RunUntilWrites(1);
    GlobalBoolSystem::Set("灯", true);
    RunUntilWrites(2);
    GlobalBoolSystem::Set("灯", false, false);
    host->Frames(5);
    EXPECT_EQ(writes.Count(), 2);
    EXPECT_TRUE(Stored().BoolStates.at("灯"));
}

TEST_F(ESaveSystemTest, ClearingWaitsForTheRunningWriteAndDropsThePendingRequest) {
    ASSERT_TRUE(SaveAndWait());
    auto held = std::make_unique<HeldWorkers>();
    ChangeRecord(1);
    const auto task = ESaveSystem::SaveAsync();
    host->Step();
    ChangeRecord(2);
    ESaveSystem::SaveAsync();
    host->Step();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held->Release();
    });
    EXPECT_TRUE(ESaveSystem::ClearGlobalCacheData());
    release.join();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(writes.Count(), 2) << "the running write finished, the pending one was dropped";
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_EQ(GlobalCache::Data, GlobalCacheData());
    host->Frames(5);
    EXPECT_EQ(writes.Count(), 2);
    EXPECT_FALSE(ESaveSystem::ClearGlobalCacheData()) << "no file left to delete";
}

TEST_F(ESaveSystemTest, ClearingBetweenWritesEndsTheLoop) {
    ChangeRecord(1);
    const auto task = ESaveSystem::SaveAsync();
    EXPECT_FALSE(ESaveSystem::ClearGlobalCacheData());
    EXPECT_TRUE(task.IsDone());
    host->Frames(3);
    EXPECT_EQ(writes.Count(), 0);
}

TEST_F(ESaveSystemTest, AFullDiskIsLoggedAndThePreviousFileStays) {
    ChangeRecord(1);
    ASSERT_TRUE(SaveAndWait());
    const GlobalCacheData previous = GlobalCache::Data;
    GlobalCache::Data.Level.MarkItemPicked("卧室", std::string(64 * 1024, 'x'));

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool ok = SaveAndWait();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("<color=red>  异步保存失败: cannot write"));
    EXPECT_TRUE(log.Contains("<color=red>  异步保存重试失败: cannot write"));
    // A player who shows warnings only sees it too.
    EXPECT_TRUE(log.Contains("the save failed, so this progress is not kept: cannot write",
                             Platform::LogLevel::Warning));
    EXPECT_EQ(Stored(), previous);
    const GlobalCacheData current = GlobalCache::Data;
    ESaveSystem::Load();
    EXPECT_EQ(GlobalCache::Data, previous) << "the game goes on with the last complete record";
    GlobalCache::Data = current;
    EXPECT_TRUE(SaveAndWait()) << "the next write after the fault succeeds";
}

TEST_F(ESaveSystemTest, ADamagedFileInTheWayOfAWriteIsReplaced) {
    WriteBytes(FilePath(), {'n', 'o', 'p', 'e'});
    ChangeRecord(1);
    EXPECT_TRUE(SaveAndWait());
    EXPECT_TRUE(log.Contains("异步保存失败: the file is truncated"));
    EXPECT_FALSE(log.Contains("异步保存重试失败"));
    EXPECT_EQ(Stored(), GlobalCache::Data);
    EXPECT_EQ(ReadBytes(DamagedPath()), (std::vector<unsigned char>{'n', 'o', 'p', 'e'}));
    EXPECT_TRUE(log.Contains(
        "the save file cannot be read and was moved to ZuvUvod.Pfile.damaged: the file is truncated"));
}

TEST_F(ESaveSystemTest, AFolderWithFilesAtTheDamagedNameStopsNoLaterSave) {
    std::filesystem::create_directories(DamagedPath() / "inside");
    for (const char* aside : {"ZuvUvod.Pfile.damaged.1", "ZuvUvod.Pfile.damaged.2"}) {
        WriteBytes(FilePath(), {'n', 'o', 'p', 'e'});
        log.Clear();
        ESaveSystem::Load();
        EXPECT_TRUE(log.Contains(std::string("the save file cannot be read and was moved to ") + aside +
                                     ": the file is truncated",
                                 Platform::LogLevel::Warning));
        EXPECT_EQ(ReadBytes(folder.Path() / aside), (std::vector<unsigned char>{'n', 'o', 'p', 'e'}));
        ChangeRecord(1);
        EXPECT_TRUE(SaveAndWait());
        EXPECT_EQ(Stored(), GlobalCache::Data);
    }
    EXPECT_TRUE(std::filesystem::is_directory(DamagedPath() / "inside"));
}

TEST_F(ESaveSystemTest, AVanishedFolderIsMadeAgain) {
    ASSERT_TRUE(SaveAndWait());
    std::filesystem::remove_all(folder.Path());
    ChangeRecord(1);
    EXPECT_TRUE(SaveAndWait());
    EXPECT_EQ(Stored(), GlobalCache::Data);
}

TEST_F(ESaveSystemTest, TheGameKeepsChangingTheRecordWhileItIsWritten) {
    for (int step = 0; step < 300; ++step) {
        ChangeRecord(step);
        GlobalCache::Data.Bag.Items.assign(static_cast<std::size_t>(step % 5), "道具");
        GlobalCache::Save();
        host->Step();
    }
    EXPECT_TRUE(SaveAndWait());
    EXPECT_EQ(Stored(), GlobalCache::Data);
    EXPECT_GE(writes.Count(), 2);
}

// The record as it was shaped before its maps shared parts with their copies, when the worker
// wrote a whole copy: the save file must hold what this writes.
struct FormerLevel {
    std::map<std::string, std::map<std::string, bool>> ObjectStates;
    std::map<std::string, std::vector<std::string>> PickedItemNames;
    std::map<std::string, std::map<std::string, bool>> ItemUseStates;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("ObjectStates", ObjectStates);
        v.Field("PickedItemNames", PickedItemNames);
        v.Field("ItemUseStates", ItemUseStates);
    }
};

struct FormerRecord {
    bool IsAd = false;
    bool IsInit = false;
    int Set_FPS = 0;
    Data::BagCacheData Bag;
    FormerLevel Level;
    std::map<std::string, bool> BoolStates;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("IsAd", IsAd);
        v.Field("IsInit", IsInit);
        v.Field("Set_FPS", Set_FPS);
        v.Field("Bag", Bag);
        v.Field("Level", Level);
        v.Field("BoolStates", BoolStates);
    }
};

// One change as the game makes it, made alike to the former record.
struct Change {
    enum class Kind { Object, Objects, Picked, Use, Flag, Bag, NewGame, LoadBack } kind;
    std::string level;
    std::string id;
    bool value = true;
    // Objects: `count` objects "<id><n>" in `level`.
    int count = 0;

    void Make(FormerRecord& former) const {
        switch (kind) {
        case Kind::Object:
            GlobalCache::Data.Level.SetObjectActive(level, id, value);
            former.Level.ObjectStates[level][id] = value;
            break;
        case Kind::Objects:
            for (int n = 0; n < count; ++n) {
                const std::string object = id + std::to_string(n);
                GlobalCache::Data.Level.SetObjectActive(level, object, n % 3 == 0);
                former.Level.ObjectStates[level][object] = n % 3 == 0;
            }
            break;
        case Kind::Picked:
            GlobalCache::Data.Level.MarkItemPicked(level, id);
            former.Level.PickedItemNames[level].push_back(id);
            break;
        case Kind::Use:
            GlobalCache::Data.Level.SetItemUseState(level, id, value);
            former.Level.ItemUseStates[level][id] = value;
            break;
        case Kind::Flag:
            GlobalBoolSystem::Set(id, value);
            former.BoolStates[id] = value;
            break;
        case Kind::Bag:
            GlobalCache::Data.Bag.Items.push_back(id);
            former.Bag.Items.push_back(id);
            break;
        case Kind::NewGame:
            GlobalCache::ResetForNewGame();
            former = FormerRecord();
            break;
        case Kind::LoadBack:
            // Read back what was written; the record goes on from there.
            ESaveSystem::Flush();
            GlobalCache::ResetForNewGame();
            ESaveSystem::Load();
            break;
        }
    }
};

TEST_F(ESaveSystemTest, AfterEachSeriesOfChangesTheFileHoldsWhatAWholeCopyWrote) {
    using Kind = Change::Kind;
    // More objects than a chunk of the record's maps holds, so that changes land in chunks
    // shared with the copy being written and in chunks split after it was taken.
    const int many = static_cast<int>(Data::SharedMap<bool>::ChunkSize) * 3 + 1;
    const struct {
        const char* name;
        std::vector<Change> changes;
    } series[] = {
        {"one flag", {{Kind::Flag, "", "灯"}}},
        {"objects of one room, then some of them again",
         {{Kind::Objects, "大厅", "物体_", true, many},
          {Kind::Object, "大厅", "物体_0", false},
          {Kind::Object, "大厅", "物体_200", false},
          {Kind::Object, "大厅", "物体_新", true},
          {Kind::Objects, "大厅", "物体_", true, many / 2},
          {Kind::Object, "书房", "门", false}}},
        {"many rooms",
         {{Kind::Objects, "房间甲", "物体_", true, 40},
          {Kind::Objects, "房间乙", "物体_", true, many},
          {Kind::Object, "房间甲", "物体_3", false},
          {Kind::Use, "房间乙", "门锁", true},
          {Kind::Picked, "房间甲", "钥匙"},
          {Kind::Picked, "房间甲", "纸条"},
          {Kind::Picked, "房间乙", "钥匙"},
          {Kind::Use, "房间乙", "门锁", false}}},
        {"flags, bag and a new game between",
         {{Kind::Flag, "", "灯"},
          {Kind::Bag, "", "钥匙"},
          {Kind::Objects, "大厅", "物体_", true, many},
          {Kind::NewGame},
          {Kind::Flag, "", "门开了", false},
          {Kind::Object, "大厅", "物体_1", true}}},
        {"a record read back, then changed",
         {{Kind::Objects, "大厅", "物体_", true, many},
          {Kind::Flag, "", "灯"},
          {Kind::LoadBack},
          {Kind::Object, "大厅", "物体_7", false},
          {Kind::Objects, "书房", "书_", true, many},
          {Kind::Flag, "", "灯", false}}},
    };
    for (const auto& [name, changes] : series) {
        ESaveSystem::ClearGlobalCacheData();
        FormerRecord former;
        for (const Change& change : changes) {
            change.Make(former);
            GlobalCache::Save();
            host->Step();
        }
        // The copy handed over is the record at the end of its frame: what changes after, in
        // parts the copy shares, is not in this write.
        ASSERT_TRUE(SaveAndWait()) << name;
        {
            HeldWorkers held;
            const Platform::Task<bool> write = ESaveSystem::SaveAsync();
            host->Step();
            for (int n = 0; n < many; ++n)
                GlobalCache::Data.Level.SetObjectActive("大厅", "物体_" + std::to_string(n), n % 3 != 0);
            GlobalCache::Data.BoolStates["灯"] = !GlobalCache::Data.BoolStates["灯"];
            held.Release();
            EXPECT_TRUE(write.Wait()) << name;
        }
        std::string json;
        bool found = false;
        ASSERT_TRUE(Platform::SaveFile::Load(ESaveSystem::SaveFilePath, "SceneData", json, found,
                                             ESaveSystem::GetUserSeting())
                        .Ok())
            << name;
        EXPECT_EQ(json, Platform::RecordJson::Write(former)) << name;

        GlobalCache::ResetForNewGame();
        ESaveSystem::Load();
        EXPECT_EQ(GlobalCache::Data.ToJson(), json) << name << ": read back";
    }
}

} // namespace
