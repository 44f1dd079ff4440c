#include "testkit/game/GameTest.h"

#include "data/ESaveSystem.h"
#include "game/GameContent.h"
#include "platform/content/Resources.h"
#include "testkit/game/GameStatics.h"

namespace Testkit {

GameTest::GameTest(const std::filesystem::path& resourceFolder) : root_(resourceFolder) {
    ResetGameStatics();
}

GameTest::~GameTest() {
    host.reset();
    ResetGameStatics();
}

void GameTest::TearDown() {
    Kestrel::ESaveSystem::WaitSaveTaskEnd();
}

testing::AssertionResult GameTest::StartGame(Kestrel::GameComposition composition) {
    host.emplace();
    // The game clock waits for GameSystem::StartGame, as after the program starts.
    Kestrel::GameSystem::IscGameStart = false;
    Kestrel::RegisterGameContent();
    Kestrel::GameSystem::Compose(std::move(composition));
    const bool loaded = Kestrel::LoadFirstScene();
    host->Step(0);
    if (!loaded)
        return testing::AssertionFailure() << "the first scene " << Kestrel::FirstSceneName
                                           << " did not load from " << Platform::Resources::Root();
    return testing::AssertionSuccess();
}

} // namespace Testkit
