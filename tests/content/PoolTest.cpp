#include "content/ContentFixture.h"

#include "core/EntityPoolControl.h"
#include "core/PoolSystem.h"
#include "core/ResourceSystem.h"
#include "platform/runtime/Log.h"
#include "testkit/RunUntil.h"

#include <gtest/gtest.h>

using namespace ContentFixture;
using Kestrel::PoolSystem;
using Platform::GameObject;
using Platform::Ref;

namespace {

const std::string probePath = "UI/Form/Probe";

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        UseFixtures("content_good");
        pool = GameObject::Create("Systems")->AddComponent<PoolSystem>();
    }

    Platform::LogCapture log;
    Stage stage;
    PoolSystem* pool = nullptr;
};

TEST_F(PoolTest, TheLastPushedComesBackFirstThenTheTemplateIsCopiedAgain) {
    GameObject* a = PoolSystem::Get(probePath);
    GameObject* b = PoolSystem::Get(probePath);
    ASSERT_TRUE(a && b);
    a->SetName("A");
    b->SetName("B");
    pool->PushObj(probePath, a);
    pool->PushObj(probePath, b);

    ASSERT_TRUE(pool->poolObj);
    EXPECT_EQ(pool->poolObj->Name(), "pool");
    GameObject* holder = pool->poolDict.at(probePath).parentObj.Get();
    EXPECT_EQ(holder->Name(), "A") << "the first object pushed names the holder";
    EXPECT_EQ(holder->Parent(), pool->poolObj.Get());
    EXPECT_EQ(b->Parent(), holder);
    EXPECT_FALSE(b->ActiveSelf());

    EXPECT_EQ(PoolSystem::Get(probePath), b);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(b->Parent(), holder) << "the caller moves it where it belongs";
    EXPECT_EQ(PoolSystem::Get<Probe>(probePath), a->GetComponent<Probe>());
    GameObject* third = PoolSystem::Get(probePath);
    EXPECT_TRUE(third && third != a && third != b);
    EXPECT_EQ(third->GetComponent<Probe>()->awakeCalls, 1);
}

TEST_F(PoolTest, AnObjectIdleInAPoolIsNotTakenAgainSoTwoGetsNeverShareIt) {
    GameObject* a = PoolSystem::Get(probePath);
    ASSERT_NE(a, nullptr);
    pool->PushObj(probePath, a);
    pool->PushObj(probePath, a);
    pool->PushObj("UI/Form/Loop", a);
    EXPECT_TRUE(log.Contains("the object is in the object pool already", Platform::LogLevel::Warning));
    EXPECT_EQ(pool->poolDict.at(probePath).poolList.size(), 1u);
    EXPECT_FALSE(pool->poolDict.contains("UI/Form/Loop"));

    GameObject* first = PoolSystem::Get(probePath);
    GameObject* second = PoolSystem::Get(probePath);
    EXPECT_EQ(first, a);
    EXPECT_TRUE(second && second != first);
    EXPECT_FALSE(pool->IsIdle(first));
}

TEST_F(PoolTest, AnIdleObjectDestroyedBySomeoneElseIsPassedOver) {
    GameObject* a = PoolSystem::Get(probePath);
    pool->PushObj(probePath, a);
    Platform::Object::Destroy(a);
    stage.host.Step();
    GameObject* fresh = PoolSystem::Get(probePath);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_EQ(PoolSystem::Get("UI/Form/Nothing"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a missing template is no log";
}

TEST_F(PoolTest, ADelayedPushWaitsScaledTimeAndAPendingOneDiesWithTheSceneChange) {
    GameObject* screen = PoolSystem::Get(probePath);
    pool->PushObjWait(probePath, screen, 0.5f);
    stage.host.Advance(0.4);
    EXPECT_TRUE(screen->ActiveSelf());
    stage.host.Advance(0.2);
    EXPECT_FALSE(screen->ActiveSelf());

    GameObject* other = PoolSystem::Get("UI/Form/Loop");
    pool->PushObjWait("UI/Form/Loop", other, 0.5f);
    pool->Recycle();
    EXPECT_TRUE(pool->poolDict.empty());
    EXPECT_FALSE(pool->poolObj);
    stage.host.Advance(1);
    EXPECT_TRUE(other->ActiveSelf());
}

TEST_F(PoolTest, ATemplateCanPushItselfBackWithDelayPush) {
    GameObject* fader = PoolSystem::Get("UI/Form/Fader");
    ASSERT_NE(fader, nullptr);
    stage.host.Advance(0.6);
    EXPECT_FALSE(fader->ActiveSelf());
    EXPECT_EQ(PoolSystem::Get("UI/Form/Fader"), fader);
}

TEST_F(PoolTest, AnAsynchronousGetPassesAPooledObjectAtOnceOrALoadedCopyNamedByThePath) {
    GameObject::Create("Resources")->AddComponent<Kestrel::ResourceSystem>();
    std::vector<GameObject*> got;
    pool->GetObjAsyn(probePath, [&](GameObject* obj) { got.push_back(obj); });
    pool->GetObjAsyn("UI/Form/Nothing", [&](GameObject* obj) { got.push_back(obj); });
    EXPECT_TRUE(Testkit::RunUntil(stage.host, [&] { return !got.empty(); }));
    stage.host.Frames(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Name(), probePath);
    EXPECT_TRUE(log.Contains("无对象", Platform::LogLevel::Error));

    pool->PushObj(probePath, got[0]);
    pool->GetObjAsyn(probePath, [&](GameObject* obj) { got.push_back(obj); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], got[0]);
}

TEST_F(PoolTest, RowsOfAListAreCopiesOfAHiddenTemplateRow) {
    GameObject* list = GameObject::Create("List");
    GameObject* row = GameObject::Create("Row", list);
    row->AddComponent<Probe>()->title = "行";
    Kestrel::EntityPoolControl rows(row);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(row->Name(), "pref");

    GameObject* first = rows.Get();
    Probe* second = rows.Get<Probe>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Parent(), list);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(second->title, "行");
    EXPECT_EQ(second->awakeCalls, 1);
    EXPECT_EQ(rows.Objs.size(), 2u);

    Platform::Object::Destroy(first);
    stage.host.Step();
    Ref<GameObject> secondRow(second->gameObject());
    rows.Recycle();
    stage.host.Step();
    EXPECT_TRUE(rows.Objs.empty());
    EXPECT_FALSE(secondRow);
    EXPECT_TRUE(Ref<GameObject>(row)) << "the template row stays";
}

} // namespace
