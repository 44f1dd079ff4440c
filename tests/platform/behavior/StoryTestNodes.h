#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/Shared.h"
#include "platform/content/Asset.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ValueText.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StoryTest {

namespace BT = Platform::BehaviorTree;

// What the test nodes did, one word each: "a+" started, "a" updated, "a.S" / "a.F" / "a.X" ended
// by success, failure or abort.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The journal since the last call, as one line.
inline std::string TakeJournal() {
    std::string line;
    for (const std::string& word : Journal())
        line += (line.empty() ? "" : " ") + word;
    Journal().clear();
    return line;
}

// Answers the letters of `results` in turn, one per update over all its runs (R running,
// S success, F failure), and the last one from then on.
class Step final : public BT::ActionNode {
public:
    std::string id;
    std::string results = "S";

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("id", id);
        v.Field("results", results);
    }

protected:
    void OnStart() override { Journal().push_back(id + "+"); }
    BT::Status OnUpdate() override {
        Journal().push_back(id);
        const char result = results.empty() ? 'S' : results[std::min(next_++, results.size() - 1)];
        return result == 'R'   ? BT::Status::Running
               : result == 'F' ? BT::Status::Failure
                               : BT::Status::Success;
    }
    void OnEnd(BT::Ending ending) override {
        Journal().push_back(id + (ending == BT::Ending::Succeeded ? ".S"
                                  : ending == BT::Ending::Failed  ? ".F"
                                                                  : ".X"));
    }

private:
    std::size_t next_ = 0;
};

// Writes what its shared inputs read at each update, "id=text/number/flag", and keeps running.
class Probe final : public BT::ActionNode {
public:
    std::string id = "p";
    BT::Shared<std::string> text{""};
    BT::Shared<float> number{0.0f};
    BT::Shared<bool> flag{false};

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("id", id);
        v.Field("text", text);
        v.Field("number", number);
        v.Field("flag", flag);
    }

protected:
    BT::Status OnUpdate() override {
        Journal().push_back(id + "=" + text.Get() + "/" + Platform::ValueText::Format(number.Get()) + "/" +
                            Platform::ValueText::Format(flag.Get()));
        return BT::Status::Running;
    }
};

// A data record kind of the story fixture folder.
class Note final : public Platform::Asset {
public:
    std::string text;
    void Fields(Platform::FieldVisitor& v) { v.Field("text", text); }
};

// Names a note by resource path (a plain input) and by id (checked against Data/Note).
class ReadNote final : public BT::ActionNode {
public:
    std::shared_ptr<Note> note;
    BT::Shared<std::string> noteId{""};

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("note", note);
        v.Field("noteId", noteId);
    }

protected:
    BT::Status OnUpdate() override { return BT::Status::Success; }
};

// Names another story file, as a task that runs one would.
class Chain final : public BT::ActionNode {
public:
    std::shared_ptr<BT::BehaviorTreeAsset> story;
    void Fields(Platform::FieldVisitor& v) override { v.Field("story", story); }

protected:
    BT::Status OnUpdate() override { return BT::Status::Success; }
};

// Calls `HookAction` at each update and keeps running.
inline std::function<void()>& HookAction() {
    static std::function<void()> action;
    return action;
}

class Hook final : public BT::ActionNode {
protected:
    void OnStart() override { Journal().push_back("hook+"); }
    BT::Status OnUpdate() override {
        Journal().push_back("hook");
        if (HookAction())
            HookAction()();
        return BT::Status::Running;
    }
    void OnEnd(BT::Ending) override { Journal().push_back("hook.X"); }
};

// Registers the test node kinds once.
void RegisterNodes();

// `body` as the one tree "T" of a story file, with `model` inside its <TreeNodesModel>.
inline std::string StoryText(const std::string& body, const std::string& model = "") {
    return "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"T\">\n" + body + "\n</BehaviorTree>\n" +
           (model.empty() ? "" : "<TreeNodesModel>\n" + model + "\n</TreeNodesModel>\n") + "</root>\n";
}

// A live tree of a story file's text; nullptr (with the problems in `issues`) when it does not read.
inline std::unique_ptr<BT::Tree> Build(const std::string& text,
                                       std::vector<Platform::ContentIssue>* issues = nullptr) {
    Platform::ContentIssueCollector collector;
    std::shared_ptr<BT::BehaviorTreeAsset> asset = BT::BehaviorTreeAsset::Read(text, "Story/Test.xml");
    if (issues)
        *issues = collector.Issues();
    return asset ? asset->Instantiate() : nullptr;
}

} // namespace StoryTest
