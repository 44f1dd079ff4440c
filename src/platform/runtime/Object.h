#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

enum class IncludeInactive { No, Yes };

// A generational handle: a stale handle resolves to nothing, never to a reused slot.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is the null handle

    friend bool operator==(const Handle&, const Handle&) = default;
};

// Base of everything that lives in the scene graph: game objects and components.
// Every object owns one registry slot for its whole life, so weak references can
// tell a live object from a destroyed one.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const = 0;
    Handle GetHandle() const { return handle_; }

    // Whether Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Resolves a handle; nullptr when the object it named has been deleted.
    static Object* Resolve(Handle handle);

    // Schedules destruction at the end of the frame (a game object takes its children along).
    static void Destroy(Object* object);

    // Game objects and components that exist now, in every scene and none: what a soak watches for leaks.
    static std::size_t LiveCount();

protected:
    friend class Runtime;
    bool destroyRequested_ = false;

private:
    Handle handle_;
};

} // namespace Platform
