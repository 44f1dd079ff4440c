#pragma once

#include "data/DataItem.h"
#include "game/GameContent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/OperationRegistry.h"
#include "platform/content/Resources.h"
#include "platform/content/Sprite.h"
#include "platform/content/Template.h"
#include "platform/host/HeadlessHost.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/tween/AnimationCurve.h"
#include "testkit/FixturePath.h"

#include <memory>
#include <string>
#include <vector>

namespace ContentFixture {
enum class Mode { Slow, Fast };
}

template <> struct Platform::EnumTraits<ContentFixture::Mode> {
    static constexpr std::array names{std::string_view("Slow"), std::string_view("Fast")};
};

namespace ContentFixture {

struct Binding {
    std::string key;
    int code = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("key", key);
        v.Field("code", code);
    }
    friend bool operator==(const Binding&, const Binding&) = default;
};

// A component with a field of every kind that content files can set.
class Probe : public Platform::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 1;
    std::string title;
    Platform::Vector2 offset;
    Platform::Color tint;
    Mode mode = Mode::Slow;
    std::vector<int> numbers;
    Binding binding;
    std::vector<Binding> bindings;
    Platform::Ref<Platform::GameObject> door;
    Platform::Ref<Probe> doorProbe;
    Platform::Ref<Platform::GameObject> self;
    Platform::Ref<Platform::GameObject> other;
    std::shared_ptr<Kestrel::Data::DataItem> item;
    std::shared_ptr<Platform::Sprite> icon;
    std::shared_ptr<Platform::Template> next;
    Platform::AnimationCurve fade;
    Platform::AnimationCurve bounce;
    Platform::DesignerEvent onOpen;

    // Run-time state, not a designer field.
    int awakeCalls = 0;
    std::size_t rootsAtAwake = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("mode", mode);
        v.Field("numbers", numbers);
        v.Field("binding", binding);
        v.Field("bindings", bindings);
        v.Field("door", door);
        v.Field("doorProbe", doorProbe);
        v.Field("self", self);
        v.Field("other", other);
        v.Field("item", item);
        v.Field("icon", icon);
        v.Field("next", next);
        v.Field("fade", fade);
        v.Field("bounce", bounce);
        v.Field("onOpen", onOpen);
    }

protected:
    void Awake() override {
        ++awakeCalls;
        rootsAtAwake = gameObject()->GetScene()->RootCount();
    }
};

// A stand-in for the UI toolkit's rectangle, to show where a template's "rect" goes.
class RectProbe : public Platform::Component {
public:
    Platform::Vector2 anchorMin;
    void Fields(Platform::FieldVisitor& v) { v.Field("anchorMin", anchorMin); }
};

// The probe as a content kind, with its designer operation.
inline void RegisterProbe() {
    Platform::ComponentRegistry::Register<Probe>("Probe");
    Platform::OperationRegistry::Register(Platform::Operation{
        "Probe", "Count", Platform::ArgumentKind::None, Platform::OperationTarget::Instance,
        [](Platform::Object* self, const Platform::CallArgument&) { ++static_cast<Probe*>(self)->count; }});
}

// The game's content kinds plus the probe, with the resource folder at a fixture folder.
inline void UseFixtures(const std::string& folder) {
    Kestrel::RegisterGameContent();
    RegisterProbe();
    Platform::Resources::SetRoot(Testkit::FixturePath(folder));
}

// A headless host with an active scene named "Test".
struct Stage {
    Platform::HeadlessHost host;
    Platform::Scene* scene = nullptr;

    Stage() {
        scene = host.GetRuntime().CreateScene("Test");
        host.GetRuntime().SetActiveScene(scene);
    }
};

} // namespace ContentFixture
