// A story file given as bytes: read as a story tree (the game's node kinds registered); a tree
// that reads is ticked through a few seconds of unscaled time, aborted and ticked again. The
// resource folder is a copy of the game's content and the good fixture, so that record inputs
// can resolve.

#include "FuzzFolder.h"

#include "game/GameContent.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
namespace fs = std::filesystem;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    const fs::path root = FuzzFolder() / "content";
    fs::copy(KESTREL_CONTENT_DIR, root, fs::copy_options::recursive);
    fs::copy(KESTREL_FIXTURES_DIR "/content_good", root,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    Platform::Resources::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto asset = Platform::BehaviorTree::BehaviorTreeAsset::Read(text, "Story/Fuzz.xml");
    if (!asset)
        return 0;
    auto tree = asset->Instantiate();
    if (!tree)
        return 0;
    for (int frame = 0; frame < 12; ++frame)
        tree->Tick(frame * 0.25);
    tree->Abort();
    tree->Tick(4);
    return 0;
}
