#include "data/ESaveSystem.h"

#include "core/GameSystem.h"
#include "core/LC.h"
#include "data/GlobalCache.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WorkerPool.h"

#include <exception>

namespace Kestrel {
namespace {

// Names the save system's listener on the frame end.
const char frameEndListener = 0;

// A file that cannot be read as a save blocks every write; it is kept under another name
// rather than lost, and the player's record stays as it is. Under fileLock.
void SetAsideDamaged(const std::string& fileName, const Platform::SaveFileSettings& settings,
                     const std::string& why) {
    std::string aside;
    const Platform::SaveFileStatus moved = Platform::SaveFile::SetAside(fileName, settings, aside);
    if (moved.Ok())
        Platform::Log::Warning("the save file cannot be read and was moved to " + aside + ": " + why);
    else
        Platform::Log::Error("the save file cannot be read, nor moved to " +
                             Platform::SaveFile::DamagedName(fileName) + ": " + why + "; " + moved.message);
}

} // namespace

// One write of the loop: a copy of the record and the settings it is written with.
struct ESaveSystem::PendingWrite {
    Data::GlobalCacheData record;
    Platform::SaveFileSettings settings;
    std::string fileName;
    std::string key;
};

void ESaveSystem::Save() {
    if (GlobalCache::EnablePersistentSave)
        SaveAsync();
}

Platform::Task<bool> ESaveSystem::SaveAsync() {
    if (!GlobalCache::EnablePersistentSave)
        return Platform::Task<bool>::FromResult(true);
    Platform::Task<bool> task;
    std::shared_ptr<PendingWrite> stale;
    {
        std::lock_guard lock(saveLock);
        pendingSave = true;
        stale = std::move(handedOver);
        if (!isSaving || !saveTask.Valid()) {
            isSaving = true;
            loopOk = true;
            loopResult.emplace();
            saveTask = loopResult->GetTask();
        }
        task = saveTask;
    }
    EnsureHandOver();
    return task;
}

void ESaveSystem::EnsureHandOver() {
    if (!Platform::Runtime::Exists() || !Platform::Runtime::Current().ActiveScene()) {
        // No frame loop to wait for: the record is as complete now as it will be.
        HandOverRecord();
        return;
    }
    // After the frame's own late updates, once for however many requests the frame made. The
    // listener stays for the runtime's life and goes with it.
    Platform::Event<>& frameEnd = Platform::Runtime::Current().onFrameEnd;
    if (!frameEnd.Contains(&frameEndListener))
        frameEnd.Add(&frameEndListener, &frameEndListener, &ESaveSystem::HandOverRecord);
}

void ESaveSystem::HandOverRecord() {
    {
        std::lock_guard lock(saveLock);
        if (!pendingSave || handedOver)
            return;
    }
    // The copy is taken on the game thread, outside the lock, so the worker never sees the
    // record while the game changes it. It shares the record's unchanged parts: the game's next
    // change copies the part it changes, not the record.
    auto write =
        std::make_shared<PendingWrite>(PendingWrite{GlobalCache::Data, GetUserSeting(), SaveFilePath, key});
    std::shared_ptr<PendingWrite> start;
    {
        std::lock_guard lock(saveLock);
        if (!pendingSave)
            return;
        if (isSaving && !writing) {
            pendingSave = false;
            writing = true;
            start = std::move(write);
        } else {
            handedOver = std::move(write);
        }
    }
    if (start)
        Dispatch(std::move(start));
}

void ESaveSystem::Dispatch(std::shared_ptr<PendingWrite> write) {
    Platform::WorkerPool::Shared().Run([write = std::move(write)] { RunLoop(write); });
}

void ESaveSystem::RunLoop(std::shared_ptr<PendingWrite> write) {
    std::optional<Platform::TaskSource<bool>> finished;
    bool result = false;
    try {
        while (write) {
            const bool ok = WriteOnce(*write);
            write.reset();
            std::lock_guard lock(saveLock);
            loopOk = loopOk && ok;
            if (pendingSave && handedOver) {
                pendingSave = false;
                write = std::move(handedOver);
            } else if (pendingSave) {
                // The game thread hands the next copy over at the end of its frame and restarts
                // the writes then; this thread never waits for it.
                writing = false;
            } else {
                writing = false;
                isSaving = false;
                saveTask = {};
                finished = std::move(loopResult);
                loopResult.reset();
                result = loopOk;
            }
        }
    } catch (const std::exception& fault) {
        LC::Error(std::string("异步保存失败: ") + fault.what());
        std::lock_guard lock(saveLock);
        writing = false;
        isSaving = false;
        pendingSave = false;
        handedOver.reset();
        saveTask = {};
        finished = std::move(loopResult);
        loopResult.reset();
        result = false;
    }
    if (finished)
        finished->SetResult(result);
}

bool ESaveSystem::WriteOnce(const PendingWrite& write) {
    std::lock_guard lock(fileLock);
    const std::string json = write.record.ToJson();
    Platform::SaveFileStatus status =
        Platform::SaveFile::Save(write.fileName, write.key, json, write.settings);
    if (status.Ok())
        return true;
    LC::Error("异步保存失败: " + status.message);
    // After a fault of the file system the previous file is still whole and stays.
    if (status.fault == Platform::SaveFileFault::Damaged)
        SetAsideDamaged(write.fileName, write.settings, status.message);
    status = Platform::SaveFile::Save(write.fileName, write.key, json, write.settings);
    if (status.Ok())
        return true;
    LC::Error("异步保存重试失败: " + status.message);
    // The red line above is an info line; a player who asked for warnings only must see it too.
    Platform::Log::Warning("the save failed, so this progress is not kept: " + status.message);
    return false;
}

void ESaveSystem::Load() {
    if (!GlobalCache::EnablePersistentSave) {
        GlobalCache::ResetForNewGame();
        return;
    }
    const Platform::SaveFileSettings settings = GetUserSeting();
    Data::GlobalCacheData stored;
    {
        std::lock_guard lock(fileLock);
        std::string json;
        bool found = false;
        const Platform::SaveFileStatus status =
            Platform::SaveFile::Load(SaveFilePath, key, json, found, settings);
        std::string error;
        if (status.fault == Platform::SaveFileFault::Damaged) {
            SetAsideDamaged(SaveFilePath, settings, status.message);
            return;
        }
        if (status.Ok() && found && !Data::GlobalCacheData::FromJson(json, stored, error)) {
            SetAsideDamaged(SaveFilePath, settings, "the stored record cannot be read: " + error);
            return;
        }
        // A file the system cannot read now (permissions, I/O) may still be whole: it stays.
        if (!status.Ok())
            Platform::Log::Warning("the save file cannot be read now, so it is kept as it is: " +
                                   status.message);
        if (!status.Ok() || !found)
            return;
    }
    GlobalCache::Data = std::move(stored);
    GlobalCache::Data.Init();
    if (GameSystem* root = GameSystem::Instance())
        root->InitSet();
}

bool ESaveSystem::ClearGlobalCacheData() {
    WaitSaveTaskEnd();
    bool deleted = false;
    Platform::SaveFileStatus status;
    {
        std::lock_guard lock(fileLock);
        status = Platform::SaveFile::Delete(SaveFilePath, deleted, GetUserSeting());
    }
    if (!status.Ok()) {
        LC::Error("ESaveSystem.ClearGlobalCacheData: " + status.message);
        return false;
    }
    GlobalCache::Data = Data::GlobalCacheData();
    GlobalCache::Data.Init();
    return deleted;
}

Platform::SaveFileStatus ESaveSystem::SaveValue(const std::string& storedKey, const std::string& json) {
    if (!GlobalCache::EnablePersistentSave)
        return {};
    std::lock_guard lock(fileLock);
    return Platform::SaveFile::Save(SaveFilePath, storedKey, json, GetUserSeting());
}

Platform::SaveFileSettings ESaveSystem::GetUserSeting() {
    return Platform::SaveFileSettings{SaveFolder, SavePassword, KeyDerivationIterations};
}

void ESaveSystem::WaitSaveTaskEnd() {
    Platform::Task<bool> task;
    std::optional<Platform::TaskSource<bool>> finished;
    bool result = false;
    std::shared_ptr<PendingWrite> dropped;
    {
        std::lock_guard lock(saveLock);
        task = saveTask;
        pendingSave = false;
        dropped = std::move(handedOver);
        if (isSaving && !writing) {
            // A loop between writes has nothing left to write once its request is dropped.
            isSaving = false;
            saveTask = {};
            finished = std::move(loopResult);
            loopResult.reset();
            result = loopOk;
        }
    }
    if (finished)
        finished->SetResult(result);
    WaitFor(task);
}

void ESaveSystem::Flush() {
    // No frame end may come any more: a request still waiting for one is handed over now.
    HandOverRecord();
    Platform::Task<bool> task;
    {
        std::lock_guard lock(saveLock);
        task = saveTask;
    }
    WaitFor(task);
}

void ESaveSystem::WaitFor(const Platform::Task<bool>& task) {
    if (!task.Valid())
        return;
    try {
        task.Wait();
    } catch (const std::exception& fault) {
        LC::Error(std::string("等待保存任务结束失败: ") + fault.what());
    }
}

} // namespace Kestrel
