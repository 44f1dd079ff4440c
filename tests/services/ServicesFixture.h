#pragma once

#include "core/GameSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/Resources.h"
#include "platform/host/Cursor.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "services/AudioSystem.h"
#include "services/CameraSystem.h"
#include "services/ControlSystem.h"
#include "services/InputSystem.h"
#include "services/TimeSystem.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace ServicesTest {

using namespace Kestrel;

constexpr double fixedStep = 0.02;

// A resource folder of short sounds: the fixture click copied under every name the tests play.
class SoundFolder {
public:
    SoundFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-services-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        const std::filesystem::path audio = std::filesystem::path(Testkit::FixturePath("audio")) / "Audio";
        for (const char* name : {"UI/按键", "UI/升级", "UI/失败", "心跳", "Die/Boom", "Shoot/Pew"})
            Copy(audio / "UI" / "按键.wav", std::string("Audio/") + name + ".wav");
        Copy(audio / "雨声.wav", "Audio/雨声.wav");
    }
    ~SoundFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    void Copy(const std::filesystem::path& from, const std::string& to) {
        const std::filesystem::path target = root_ / std::filesystem::u8path(to);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(from, target);
    }

    std::filesystem::path root_;
};

// The root system on a scene of its own, bringing up the time, audio, control, input and camera
// systems, with a fresh recording of what is heard. Start() runs the first frame (Init, Inited).
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        Platform::Resources::SetRoot(sounds.Root());
        auto backend = std::make_unique<Platform::RecordingAudioBackend>();
        audio = backend.get();
        Platform::AudioBackend::Install(std::move(backend));
        GameSystem::IscGameStart = false;
        CameraSystem::LockCursor = false;
        Control::InputSystem::IsInputEnable = false;
        GameComposition composition;
        composition.systems = {
            [](GameSystem& root) { root.InitSystem<AudioSystem>(); },
            [](GameSystem& root) { root.InitSystem<TimeSystem>(); },
            [](GameSystem& root) { root.InitSystem<Control::ControlSystem>(); },
            [](GameSystem& root) { root.InitSystem<Control::InputSystem>(); },
            [](GameSystem& root) { root.InitSystem<CameraSystem>(); },
        };
        GameSystem::Compose(composition);
        host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
    }
    ~ServicesFixture() override {
        GameSystem::IscGameStart = false;
        GameSystem::Compose({});
        Platform::Cursor::SetLockState(Platform::CursorLockMode::None);
        Platform::Cursor::SetVisible(true);
    }

    void Start() {
        Platform::GameObject::Create("Root")->AddComponent<GameSystem>();
        host.Step(0);
    }
    // A scene change as the scene system makes it: systems rest, then take control again.
    static void ChangeScene() {
        GameSystem::Instance()->Recycle();
        GameSystem::Instance()->Inited();
    }
    // Fixed steps of 0.02 s, one game tick each at speed 1 while the game is started.
    void Ticks(int count) { host.Frames(count, fixedStep); }

    SoundFolder sounds;
    Platform::LogCapture log;
    Platform::HeadlessHost host;
    Platform::RecordingAudioBackend* audio = nullptr;
};

} // namespace ServicesTest
