#pragma once

#include "core/Singleton.h"
#include "services/ControlSType.h"
#include "services/ControlSystemData.h"

#include <map>

namespace Kestrel::Control {

// Timed control masks: a switch that is on until a given game time.
class ControlSystem : public Kestrel::Singleton<ControlSystem> {
public:
    std::map<ControlSType, ControlSystemData> ControlDict;
    std::map<ControlSType, bool> ControlValueDict;

    // Opens (or extends) the window of `type` for `timer` seconds of game time and sets its
    // value; false, doing nothing, before the system's Init.
    static bool Add(ControlSType type, float timer);
    static void Set(ControlSType type, bool val = true);
    // Whether the window of `type` is still open, stored as its value; false before Init.
    static bool Get(ControlSType type);
    static bool IsInteractiveMask() { return Get(ControlSType::InteractiveMask); }

    void Init() override;

private:
    // The instance once its tables are made, else nullptr.
    static ControlSystem* Ready();
};

} // namespace Kestrel::Control
