// A content file given as bytes: loaded as a template or record (the game's component and record
// kinds registered), checked as a scene, and a template is placed in a headless scene for a frame.
// The resource folder is a copy of the game's content and the good fixture, so that asset
// references in the input can resolve.

#include "FuzzFolder.h"

#include "game/GameContent.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/Template.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

#include <cstddef>
#include <cstdint>

namespace {
namespace fs = std::filesystem;

fs::path root;
Platform::HeadlessHost* host = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    root = FuzzFolder() / "content";
    fs::copy(KESTREL_CONTENT_DIR, root, fs::copy_options::recursive);
    fs::copy(KESTREL_FIXTURES_DIR "/content_good", root,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    host = new Platform::HeadlessHost;
    Platform::Runtime& runtime = host->GetRuntime();
    runtime.SetActiveScene(runtime.CreateScene("Fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFile(root / "Fuzz/Input.json", data, size);
    WriteFile(root / "Scenes/Fuzz.json", data, size);
    // Forgets the assets of the previous input.
    Platform::Resources::SetRoot(root);
    if (Platform::Resources::Load<Platform::Template>("Fuzz/Input")) {
        if (Platform::GameObject* copy = Platform::Resources::Instantiate("Fuzz/Input")) {
            host->Step();
            Platform::Object::Destroy(copy);
            host->Step();
        }
    }
    Platform::SceneLoader::CheckScene("Scenes/Fuzz");
    return 0;
}
