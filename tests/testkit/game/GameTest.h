#pragma once

#include "core/GameSystem.h"
#include "game/ComposeGame.h"
#include "platform/content/ContentIssues.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/RunUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace Testkit {

// The game on a headless host, fresh in every test: the statics the game keeps are reset before
// and after it (ResetGameStatics), the resource folder is `resourceFolder` while it runs, and the
// log and content issues of the whole test are captured. A test calls StartGame, then plays
// through `host`.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(const std::filesystem::path& resourceFolder = ContentPath());
    ~GameTest() override;
    // Waits for the save loop while the fixture's own members (a save folder) still exist;
    // a fixture that overrides it calls it.
    void TearDown() override;

    // A new start of the game on a new host: the content kinds registered, the root system given
    // `composition`, the first scene loaded and its first frame run. By default the game starts on
    // the room, without the start menu.
    [[nodiscard]] testing::AssertionResult StartGame(
        Kestrel::GameComposition composition = Kestrel::GameSystemComposition(Kestrel::GameOpening::Room));

    // Testkit::RunUntil on `host`.
    [[nodiscard]] testing::AssertionResult RunUntil(const std::function<bool()>& done,
                                                    std::chrono::milliseconds timeout = defaultWait) {
        return Testkit::RunUntil(*host, done, timeout);
    }

    Platform::LogCapture log;
    Platform::ContentIssueCollector issues;
    std::optional<Platform::HeadlessHost> host;

private:
    ResourceRoot root_;
};

} // namespace Testkit
