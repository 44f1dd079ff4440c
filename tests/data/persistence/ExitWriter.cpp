// Asks for one save of a known record and ends. Usage: persistence_exit_writer FOLDER MODE,
// with MODE one of
//   frame-end: the request comes while a host runs frames, after the last frame's end; the run
//              ends as the game's does, with the exit flush;
//   in-flight: the request comes without a frame loop, and main returns while its write is
//              deriving the new file's key (the full count takes tens of milliseconds).
#include "CrashRecord.h"

#include "data/ESaveSystem.h"
#include "data/GlobalCache.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"

#include <chrono>
#include <string_view>
#include <thread>

using namespace Kestrel;

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string_view mode = argv[2];
    if (mode != "frame-end" && mode != "in-flight")
        return 2;
    Platform::Log::SetConsoleEnabled(false);
    ESaveSystem::SaveFolder = argv[1];
    GlobalCache::EnablePersistentSave = true;

    if (mode == "in-flight") {
        GlobalCache::Data = CrashRecordAt(exitRecordStep);
        GlobalCache::Save();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 0;
    }
    {
        Platform::HeadlessHost host;
        host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
        host.Frames(3);
        GlobalCache::Data = CrashRecordAt(exitRecordStep);
        GlobalCache::Save();
    }
    ESaveSystem::Flush();
    return 0;
}
