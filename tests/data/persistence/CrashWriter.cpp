// Keeps changing and saving the state record until it is killed. Prints each step whose save
// loop has finished successfully (the step is then on disk), one per line, and "failed" for a
// loop that did not, after a line "ready" once it has loaded the file. The save's faults go to
// the standard error. Usage: persistence_crash_writer FOLDER
#include "CrashRecord.h"

#include "data/ESaveSystem.h"
#include "data/GlobalCache.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"

#include <cstdio>
#include <string>

using namespace Kestrel;

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    // The console has only what is amiss: a fault of a write (an info line), a file set aside.
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    ESaveSystem::SaveFolder = argv[1];
    ESaveSystem::KeyDerivationIterations = 1000;
    GlobalCache::EnablePersistentSave = true;

    Platform::HeadlessHost host;
    host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
    ESaveSystem::Load();
    int step = CrashRecordStep(GlobalCache::Data);
    std::printf("ready\n");
    std::fflush(stdout);

    // Bursts of changes, each followed by frames until its save loop has finished: a loop
    // that keeps getting requests folds them all and never ends.
    for (int burst = 0;; ++burst) {
        Platform::Task<bool> task;
        for (int frame = 0; frame <= burst % 13; ++frame) {
            GlobalCache::Data = CrashRecordAt(++step);
            task = ESaveSystem::SaveAsync();
            host.Step();
        }
        while (!task.IsDone())
            host.Step();
        if (task.Wait())
            std::printf("%d\n", step);
        else
            std::printf("failed\n");
        std::fflush(stdout);
    }
}
