#include "platform/ui/CameraRig.h"

#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <numbers>

namespace Platform {

void CameraRig::GenerateImpulse(Vector3 velocity) {
    impulses_.push_back(Impulse{velocity.XY(), 0});
}

void CameraRig::GenerateImpulse(float strength) {
    GenerateImpulse(Vector3{0, -strength, 0});
}

void CameraRig::Fields(FieldVisitor& v) {
    v.Field("followTarget", followTarget);
    v.Field("shakeAmplitude", shakeAmplitude);
    v.Field("shakeSeconds", shakeSeconds);
    v.Field("shakeFrequency", shakeFrequency);
}

Canvas* CameraRig::TargetCanvas() const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(IncludeInactive::Yes);
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

Vector2 CameraRig::ShakeOffset() const {
    Vector2 offset;
    if (shakeSeconds <= 0)
        return offset;
    for (const Impulse& impulse : impulses_) {
        const double left = 1 - impulse.age / shakeSeconds;
        const double swing = std::cos(2 * std::numbers::pi * shakeFrequency * impulse.age);
        offset = offset + impulse.velocity * static_cast<float>(shakeAmplitude * left * swing);
    }
    return offset;
}

Vector2 CameraRig::FollowOffset(const Canvas& canvas) const {
    const GameObject* target = followTarget.Get();
    const RectTransform* rect = target ? RectTransform::Of(target) : nullptr;
    if (!rect || !target->IsDescendantOf(canvas.gameObject()))
        return {};
    const float scale = canvas.ScaleFactor();
    // Where the target sits without the offset this rig gave the canvas before.
    const Vector2 centre = rect->WorldRect().Center() - canvas.ViewOffset() * scale;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return (screen * 0.5f - centre) * (1 / scale);
}

void CameraRig::LateUpdate() {
    if (Canvas* canvas = TargetCanvas())
        canvas->SetViewOffset(FollowOffset(*canvas) + ShakeOffset());
    // An impulse shows at full strength on the frame after it was emitted, then dies out.
    const double step = Time::UnscaledDeltaTime();
    for (Impulse& impulse : impulses_)
        impulse.age += step;
    std::erase_if(impulses_, [this](const Impulse& impulse) { return impulse.age >= shakeSeconds; });
}

void CameraRig::OnDisable() {
    impulses_.clear();
    if (Canvas* canvas = TargetCanvas())
        canvas->SetViewOffset({});
}

} // namespace Platform
