#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Platform {

class Canvas;

// A view onto a root canvas, on the canvas's object or below it: it keeps its follow target
// (a UI object) at the screen's centre and shakes the picture with the impulses it emits.
// A shake moves the canvas's view offset along the impulse's velocity and swings back and forth
// at `shakeFrequency`, dying out linearly over `shakeSeconds` of unscaled time. Impulses add up.
class CameraRig final : public Component {
public:
    Ref<GameObject> followTarget;
    // Canvas units of displacement per unit of impulse velocity.
    float shakeAmplitude = 20;
    float shakeSeconds = 0.5f;
    float shakeFrequency = 12;

    void SetFollowTarget(GameObject* target) { followTarget = target; }
    void GenerateImpulse(Vector3 velocity);
    // An impulse of this strength along the default direction, straight down.
    void GenerateImpulse(float strength);

    void Fields(FieldVisitor& v);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Impulse {
        Vector2 velocity;
        double age = 0;
    };
    Canvas* TargetCanvas() const;
    Vector2 ShakeOffset() const;
    // The view offset that brings the follow target's centre to the screen's centre.
    Vector2 FollowOffset(const Canvas& canvas) const;

    std::vector<Impulse> impulses_;
};

} // namespace Platform
