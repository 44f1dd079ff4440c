#pragma once

#include "core/KeptStatic.h"
#include "core/Singleton.h"

namespace Kestrel {

// Time units of the time system's periodic events, in seconds.
struct GlobalConfigData {
    float Time_Unit = 1.0f;
    float Time_Unit_State = 0.5f;
};

struct GlobalConfigString {};

enum class PlatformType { Editor = 0, Windows = 1 };

// Static configuration of the game; the system itself is never created.
class GlobalSystem : public Singleton<GlobalSystem> {
public:
    inline static RunState<GlobalConfigData> Data;
    inline static RunState<GlobalConfigString> String;
    inline static RunState<PlatformType> Platform = PlatformType::Editor;
    inline static RunState<float> Audio_Voice_Value = 0.5f;
    // Factor of the UI sounds' volume.
    inline static RunState<float> Audio_Voice_UI_Value = 0.5f;
};

} // namespace Kestrel
