#include "game/ComposeGame.h"
#include "platform/HeadlessHost.h"
#include "platform/WindowHost.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

int RunHeadless(int frames) {
    Platform::HeadlessHost host;
    Kestrel::BuildFirstScene(host.GetRuntime());
    host.Frames(frames);
    return 0;
}

int RunWindowed() {
    Platform::WindowHost host;
    std::string error;
    if (!host.Open(Platform::WindowSettings{}, error)) {
        std::cerr << "kestrel: " << error << "\n"
                  << "kestrel: to run without a window, use --headless (for example: kestrel --headless "
                     "--frames 600)\n";
        return 2;
    }
    Kestrel::BuildFirstScene(host.GetRuntime());
    host.Run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kestrel: a portrait escape-room and story game"};
    bool headless = false;
    int frames = 1;
    app.add_flag("--headless", headless, "Run without a window, on a manual clock of 60 frames per second");
    app.add_option("--frames", frames, "Frames to run in headless mode")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    Kestrel::ComposeGame();
    return headless ? RunHeadless(frames) : RunWindowed();
}
