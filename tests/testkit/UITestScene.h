#pragma once

#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace Testkit {

// A headless host with an empty scene on a 1080 × 1920 screen, and builders of UI objects.
class UITestScene : public ::testing::Test {
protected:
    UITestScene() {
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::ResetSafeArea();
        scene = host.GetRuntime().CreateScene("UITest");
    }

    // A root canvas at scale 1 covering the screen.
    Platform::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        object->AddComponent<Platform::RectTransform>();
        object->AddComponent<Platform::Canvas>()->sortOrder = sortOrder;
        return object;
    }

    // A rectangle pinned to its parent's lower-left corner: (x, y) is its own lower-left corner.
    Platform::RectTransform* MakeRect(const std::string& name, Platform::GameObject* parent, float x, float y,
                                      float width, float height) {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({width, height});
        return rect;
    }

    Platform::Image* MakeImage(const std::string& name, Platform::GameObject* parent, float x, float y,
                               float width, float height) {
        return MakeRect(name, parent, x, y, width, height)->gameObject()->AddComponent<Platform::Image>();
    }

    Platform::HeadlessHost host;
    Platform::Scene* scene = nullptr;
};

} // namespace Testkit
