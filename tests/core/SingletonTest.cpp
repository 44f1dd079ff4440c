#include "core/Singleton.h"
#include "core/GameSystem.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"

#include <gtest/gtest.h>

#include <map>

using namespace Kestrel;

namespace {

// A system kind that counts every lifecycle operation it receives, per instance.
class ProbeSystem : public Singleton<ProbeSystem> {
public:
    std::map<std::string, int> calls;
    void Init() override { Note("Init"); }
    void Inited() override {
        Singleton::Inited();
        Note("Inited");
    }
    void InitComplete() override { Note("InitComplete"); }
    void VSUpdate() override { Note("VSUpdate"); }
    void VSLateUpdate() override { Note("VSLateUpdate"); }
    void VSFixedUpdate() override { Note("VSFixedUpdate"); }
    void VSMove() override { Note("VSMove"); }
    void VSMoveUpdate() override { Note("VSMoveUpdate"); }
    void Recycle() override {
        Singleton::Recycle();
        Note("Recycle");
    }
    void Save() override { Note("Save"); }
    void RecyclePlayer() override { Note("RecyclePlayer"); }

private:
    void Note(const std::string& name) { ++calls[name]; }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        GameComposition composition;
        composition.systems = {[](GameSystem& root) { root.InitSystem<ProbeSystem>(); }};
        GameSystem::Compose(composition);
        Platform::Scene* scene = host.GetRuntime().CreateScene("Main");
        host.GetRuntime().SetActiveScene(scene);
        root = Platform::GameObject::Create("Root");
        game = root->AddComponent<GameSystem>();
    }
    ~SingletonTest() override { GameSystem::Compose({}); }

    Platform::HeadlessHost host;
    Platform::GameObject* root = nullptr;
    GameSystem* game = nullptr;
};

TEST_F(SingletonTest, QuietUntilInitedAndAgainAfterRecycle) {
    EXPECT_FALSE(ProbeSystem::IsInitialized());
    host.Step(0);
    ProbeSystem* probe = ProbeSystem::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->calls["Init"], 1);
    EXPECT_TRUE(ProbeSystem::IsControl());
    game->Recycle();
    EXPECT_TRUE(ProbeSystem::IsQuiet());
}

TEST_F(SingletonTest, AReplacedInstanceIsReachedByTheListenersOfTheOldOne) {
    host.Step(0);
    ProbeSystem* first = ProbeSystem::Instance();
    auto* second = Platform::GameObject::Create("Elsewhere")->AddComponent<ProbeSystem>();
    EXPECT_EQ(ProbeSystem::Instance(), second);
    EXPECT_TRUE(first->IsDestroyRequested());

    GameSystem::RunEvent(GameEventType::Save);
    EXPECT_EQ(second->calls["Save"], 1);
    EXPECT_EQ(first->calls["Save"], 0);
    host.Step(0);
    EXPECT_EQ(ProbeSystem::Instance(), second)
        << "the old instance's destruction leaves the new one in place";
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsAbsentAndItsListenersDoNothing) {
    host.Step(0);
    ProbeSystem* probe = ProbeSystem::Instance();
    const auto before = probe->calls;
    Platform::Object::Destroy(probe);
    EXPECT_FALSE(ProbeSystem::IsInitialized());
    // Still pending until the frame ends: the bus already treats it as gone.
    for (GameEventType type : {GameEventType::Save, GameEventType::VSUpdate, GameEventType::Recycle})
        GameSystem::RunEvent(type);
    EXPECT_EQ(probe->calls, before);
    host.Step(0);
    EXPECT_EQ(ProbeSystem::Instance(), nullptr);
    GameSystem::RunEvent(GameEventType::Init); // must not crash
}

TEST_F(SingletonTest, EachSubscriptionCallsOnceAndRefreshReachesNoSystem) {
    host.Step(0);
    ProbeSystem* probe = ProbeSystem::Instance();
    const auto before = probe->calls;
    GameSystem::RunEvent(GameEventType::Refresh);
    EXPECT_EQ(probe->calls, before);
    GameSystem::RunEvent(GameEventType::RecyclePlayer);
    EXPECT_EQ(probe->calls["RecyclePlayer"], 1);

    ProbeSystem::InitEvent();
    GameSystem::RunEvent(GameEventType::RecyclePlayer);
    EXPECT_EQ(probe->calls["RecyclePlayer"], 3);
}

} // namespace
