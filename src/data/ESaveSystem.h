#pragma once

#include "core/KeptStatic.h"
#include "platform/runtime/Task.h"
#include "platform/save/SaveFile.h"
#include "util/Mathc.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel {

namespace Data {
class GlobalCacheData;
}

// Writes the state record (GlobalCache::Data) to one encrypted save file and reads it back.
// A request only marks the record dirty; the game thread hands a copy of the record over at
// the end of the frame (at once when no frame loop runs), and a worker writes it. Requests
// during a write fold into one more write. Does nothing while persistence is off. A process
// that ends calls Flush() after its last frame, so that no request is lost.
class ESaveSystem {
public:
    // Settings of the save file; the worker writes with the values they had when the copy was taken.
    inline static RunState<std::string> SaveFilePath{"ZuvUvod.Pfile"};
    inline static RunState<std::string> key{"SceneData"};
    // Files written with one password are read with the same one.
    inline static RunState<std::string> SavePassword{"ZuvUvod.Pfile"};
    inline static RunState<std::filesystem::path> SaveFolder = Platform::SaveFileSettings::DefaultFolder();
    inline static RunState<std::uint32_t> KeyDerivationIterations =
        Platform::SaveFileSettings::defaultKeyDerivationIterations;

    // Asks for a write and returns at once.
    static void Save();
    // The save loop that will store the record in its current state; a finished true while
    // persistence is off. Its writes start at the end of the frame, so a thread that waits for
    // it must not be the game thread of a running frame loop.
    static Platform::Task<bool> SaveAsync();
    // Replaces the record by the stored one (a damaged file is moved aside as
    // SaveFile::DamagedName(SaveFilePath), or a free numbered name beside it, with a warning, and
    // the record kept); starts a new game while persistence is off.
    static void Load();
    // Waits for the running save loop, deletes the file and starts a fresh record. Whether a
    // file was deleted.
    static bool ClearGlobalCacheData();
    // Stores `data` (a type with ToJson()) under "<simple type name>_<key>" when persistence is on.
    template <class T> static Platform::SaveFileStatus Save(std::string_view key, const T& data) {
        return SaveValue(Mathc::GetTypeString<T>() + "_" + std::string(key), data.ToJson());
    }
    // The settings every facility call gets: AES with the password setting, in the save folder.
    static Platform::SaveFileSettings GetUserSeting();
    // Drops a request not yet started, then blocks until the running loop has ended.
    static void WaitSaveTaskEnd();
    // Writes a request still waiting for its frame end at once and blocks until the save loop
    // has ended: for the end of a run, after the last frame. Game thread only.
    static void Flush();

private:
    struct PendingWrite;

    // Gives the loop a copy of the record when a request waits for one. Game thread only.
    static void HandOverRecord();
    static Platform::SaveFileStatus SaveValue(const std::string& storedKey, const std::string& json);
    // Hands the record over at the end of the current frame, or now when no frame loop runs.
    static void EnsureHandOver();
    static void WaitFor(const Platform::Task<bool>& task);
    static void Dispatch(std::shared_ptr<PendingWrite> write);
    static void RunLoop(std::shared_ptr<PendingWrite> write);
    static bool WriteOnce(const PendingWrite& write);

    // The save loop's own machinery, plain statics: at rest once WaitSaveTaskEnd returns, with
    // nothing of a game or a run in it.
    // Guards isSaving, pendingSave, saveTask and the hand-over state below.
    inline static std::mutex saveLock;
    // Guards every call into the save-file facility.
    inline static std::mutex fileLock;
    inline static bool isSaving = false;
    inline static bool pendingSave = false;
    inline static Platform::Task<bool> saveTask;

    inline static std::optional<Platform::TaskSource<bool>> loopResult;
    inline static bool loopOk = true;
    // A write is queued or running on the worker.
    inline static bool writing = false;
    // The copy taken after the latest request, waiting for the loop; absent while stale.
    inline static std::shared_ptr<PendingWrite> handedOver;
};

} // namespace Kestrel
