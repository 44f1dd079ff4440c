#include "platform/Tween.h"

namespace Platform {

void TweenManager::Tick() {}

} // namespace Platform
