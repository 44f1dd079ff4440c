#include "util/Mathu.h"

#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

TEST(MathuTest, AddButtonLeavesOneRunTimeListenerAndTheTemplateOnes) {
    Platform::HeadlessHost host;
    host.GetRuntime().CreateScene("Mathu");
    auto* button = Platform::GameObject::Create("Button")->AddComponent<Platform::Button>();
    std::vector<std::string> calls;
    button->onClick.AddPersistentListener([&] { calls.push_back("template"); });
    button->onClick.AddListener([&] { calls.push_back("old 1"); });
    button->onClick.AddListener([&] { calls.push_back("old 2"); });

    Mathu::AddButton(button, [&] { calls.push_back("new"); });
    EXPECT_EQ(button->onClick.RuntimeListenerCount(), 1u);
    button->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"template", "new"}));

    Mathu::AddButton(nullptr, [] {});
}

} // namespace
