#pragma once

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
    inline static GlobalConfigData Data;
    inline static GlobalConfigString String;
    inline static PlatformType Platform = PlatformType::Editor;
    inline static float Audio_Voice_Value = 0.5f;
    // Factor of the UI sounds' volume.
    inline static float Audio_Voice_UI_Value = 0.5f;
};

} // namespace Kestrel
