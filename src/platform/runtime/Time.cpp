#include "platform/runtime/Time.h"

#include "platform/runtime/Runtime.h"

namespace Platform {

double Time::DeltaTime() {
    return Runtime::Current().Clock().deltaTime;
}
double Time::UnscaledDeltaTime() {
    return Runtime::Current().Clock().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
    return Runtime::Current().Clock().time;
}
double Time::UnscaledTime() {
    return Runtime::Current().Clock().unscaledTime;
}
double Time::TimeScale() {
    return Runtime::Current().Clock().timeScale;
}
void Time::SetTimeScale(double scale) {
    Runtime::Current().Clock().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::FrameCount() {
    return Runtime::Current().Clock().frameCount;
}

} // namespace Platform
