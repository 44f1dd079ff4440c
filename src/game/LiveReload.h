#pragma once

#include "game/ContentReload.h"
#include "platform/content/ContentWatcher.h"
#include "platform/runtime/RuntimeExtension.h"

#include <set>
#include <string>

namespace Kestrel {

// `kestrel --watch`: a few times a second of real time it asks the watcher which content files
// changed, checks the folder as `kestrel-tool check` does and then either brings the running game
// up to the change (ContentReload) or, on an error, leaves the game as it was, its loaded assets
// put back, and shows the findings (UI::UIReloadFindings) until a later check passes. Changes
// seen while the folder fails wait for that check.
class LiveReload final : public Platform::RuntimeExtension {
public:
    static constexpr double pollSeconds = 0.25;

    // Watches the resource folder from now on, for as long as the current runtime lives.
    static void Start();

    LiveReload();
    void Tick() override;
    double SecondsUntilDue() const override;

private:
    void Reload();

    Platform::ContentWatcher watcher_;
    ContentReload reload_;
    std::set<std::string> waiting_;
    double lastPoll_ = 0;
};

} // namespace Kestrel
