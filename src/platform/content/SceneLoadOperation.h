#pragma once

#include <string>

namespace Platform {

// A running background scene load (SceneLoader::LoadSceneAsync).
class SceneLoadOperation {
public:
    // 0 to 0.9 while the file is read and parsed; it stays at 0.9 until activation is
    // allowed, then 1 once the scene is built and active.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Whether the load ended without a scene; the reason is in Error.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& SceneName() const { return name_; }

    // When false the finished load waits at 0.9; the scene is built on the first frame after it is allowed.
    bool allowSceneActivation = true;

private:
    friend class SceneLoader;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

} // namespace Platform
