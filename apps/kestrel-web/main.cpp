// The game as a web page: the page (web/page) loads this with the content and the font in its
// file system and hands over the page's address parameters as arguments.
#include "data/ESaveSystem.h"
#include "data/GlobalCache.h"
#include "game/ComposeGame.h"
#include "platform/content/Resources.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/host/web/WebHost.h"
#include "platform/runtime/Log.h"

#include <emscripten.h>

#include <iostream>
#include <string>
#include <string_view>

namespace {

// Where the page's file system holds the content, and the folder it keeps in the browser's storage.
constexpr const char* contentFolder = "/content";
constexpr const char* saveFolder = "/save";

Platform::WebHost& Host() {
    // Lives as long as the page: the browser runs its frames after main has returned.
    static Platform::WebHost* host = new Platform::WebHost();
    return *host;
}

} // namespace

// The page tells the game when it is hidden or shown, and when input came (web/page/kestrel.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void KestrelSetHidden(int hidden) {
    Host().SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void KestrelWake() {
    Host().Wake();
}
}

int main(int argc, char** argv) {
    std::string screen;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--persistent-save")
            Kestrel::GlobalCache::EnablePersistentSave = true;
        else if (argument == "--open" && i + 1 < argc)
            screen = argv[++i];
        else if (argument == "--keep-pictures" && i + 1 < argc)
            pictures = argv[++i];
        else
            std::cerr << "kestrel: the page's parameter " << argument << " is not known; it is left out\n";
    }
    Kestrel::ESaveSystem::SaveFolder = saveFolder;
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    Platform::Resources::SetRoot(contentFolder);
    Kestrel::ComposeGame(screen.empty() ? Kestrel::GameOpening::StartMenu : Kestrel::GameOpening::Room);

    Platform::WebHost& host = Host();
    std::string error;
    if (!host.Open(Platform::WindowSettings{.title = Kestrel::GameTitle}, error)) {
        std::cerr << "kestrel: " << error << "\n";
        return 2;
    }
    if (!pictures.empty())
        host.KeepFirstPicturesIn(pictures);
    if (!Kestrel::LoadFirstScene()) {
        std::cerr << "kestrel: cannot start: the first scene " << Kestrel::FirstSceneName
                  << " is not on the page\n";
        return 1;
    }
    if (!screen.empty())
        if (const Platform::Result<> opened = Platform::ScreenRegistry::Open(screen); !opened)
            std::cerr << "kestrel: cannot open " << screen << ": " << opened.error() << "\n";
    host.Run();
    return 0;
}
