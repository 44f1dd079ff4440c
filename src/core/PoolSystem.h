#pragma once

#include "core/PoolData.h"
#include "core/Singleton.h"
#include "platform/content/AudioClip.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrel {

// Keeps closed objects per resource path for reuse: the next request for the path takes
// the most recently pushed one instead of copying the template again.
class PoolSystem : public Singleton<PoolSystem> {
public:
    std::map<std::string, PoolData, std::less<>> poolDict;
    // The pool root "pool", made on the first push; every pool's holder hangs under it.
    Platform::Ref<Platform::GameObject> poolObj;

    // A pooled object of `path`, or a new copy of its template (nullptr without one).
    Platform::GameObject* GetObj(std::string_view path);
    static Platform::GameObject* Get(std::string_view path);
    template <class T> static T* Get(std::string_view path) {
        Platform::GameObject* obj = Get(path);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // A pooled object at once, or a background load whose copy is named `path`; logs
    // "无对象" and does not call `action` when the path holds no template.
    void GetObjAsyn(std::string_view path, std::function<void(Platform::GameObject*)> action);

    // Shared assets, not pooled.
    static std::shared_ptr<Platform::AudioClip> GetAudioClip(std::string_view path);
    static std::shared_ptr<Platform::Sprite> GetSprite(std::string_view path);

    // Returns `obj` to the pool of `path` (deactivated, under the pool's holder). An object that
    // is idle in a pool already is refused with a warning: taken twice, two later requests
    // would share it.
    void PushObj(std::string_view path, Platform::GameObject* obj);
    // Whether `obj` waits idle in one of the pools.
    bool IsIdle(const Platform::GameObject* obj) const;
    // Pushes after `time` seconds of scaled time; a scene change drops the pending push.
    void PushObjWait(std::string_view path, Platform::GameObject* obj, float time);

    void Recycle() override;

private:
    Platform::Routine PushLater(std::string path, Platform::Ref<Platform::GameObject> obj, float time);
};

} // namespace Kestrel
