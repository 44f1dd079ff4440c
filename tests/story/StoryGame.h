#pragma once

#include "game/ComposeGame.h"
#include "game/GameContent.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/behavior/Status.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/game/GameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// A story file whose one tree "T" is `body`.
inline std::string StoryText(std::string_view body) {
    return "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"T\">\n" + std::string(body) +
           "\n</BehaviorTree>\n</root>\n";
}

// The game started from its own content, with the scene's own story stopped so that each test
// runs a tree of its own, written as the body of the one tree of a story file.
class StoryGame : public Testkit::GameTest {
protected:
    void SetUp() override {
        // The hooks the game's composition gives the UI: the click sound, closes on the game clock.
        Kestrel::ComposeGame();
        ASSERT_TRUE(StartGame());
        for (auto* owner : host->GetRuntime().FindObjectsOfType<Platform::BehaviorTree::BehaviorTreeOwner>())
            owner->SetEnabled(false);
    }

    // An owner of the tree of `body` on a new object; it starts at the next frame.
    Platform::BehaviorTree::BehaviorTreeOwner* RunStory(std::string_view body) {
        auto asset = Platform::BehaviorTree::BehaviorTreeAsset::Read(StoryText(body), "Story/Test.xml");
        EXPECT_TRUE(asset) << "the story reads";
        auto* owner = Platform::GameObject::Create("TestStory")
                          ->AddComponent<Platform::BehaviorTree::BehaviorTreeOwner>();
        owner->tree = asset;
        return owner;
    }

    // The answer of a tree of `body` after one frame.
    Platform::BehaviorTree::Status RunOneTick(std::string_view body) {
        auto* owner = RunStory(body);
        host->Step();
        return owner->TreeStatus();
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    bool Warned(std::string_view text) const { return log.Contains(text, Platform::LogLevel::Warning); }
};

// The game's nodes and content with no game running: no host, no systems. A test ticks a tree
// of its own by hand.
class StoryWithoutGame : public Testkit::GameTest {
protected:
    void SetUp() override { Kestrel::RegisterGameContent(); }

    // The answer of a new tree of `body` at its first tick.
    Platform::BehaviorTree::Status Tick(std::string_view body) {
        auto asset = Platform::BehaviorTree::BehaviorTreeAsset::Read(StoryText(body), "Story/Test.xml");
        EXPECT_TRUE(asset) << "the story reads";
        if (!asset)
            return Platform::BehaviorTree::Status::Idle;
        tree = asset->Instantiate();
        return tree->Tick(0);
    }

    bool Warned(std::string_view text) const { return log.Contains(text, Platform::LogLevel::Warning); }

    std::unique_ptr<Platform::BehaviorTree::Tree> tree;
};
