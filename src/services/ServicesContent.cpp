#include "services/ServicesContent.h"

#include "platform/content/ComponentRegistry.h"
#include "services/AudioControl.h"
#include "services/AudioSystem.h"
#include "services/CameraControl.h"
#include "services/CameraSystem.h"
#include "services/ControlSystem.h"
#include "services/InputSystem.h"
#include "services/TimeSystem.h"

namespace Kestrel {

void RegisterServicesContent() {
    Platform::ComponentRegistry::Register<AudioSystem>("AudioSystem");
    Platform::ComponentRegistry::Register<TimeSystem>("TimeSystem");
    Platform::ComponentRegistry::Register<Control::ControlSystem>("ControlSystem");
    Platform::ComponentRegistry::Register<Control::InputSystem>("InputSystem");
    Platform::ComponentRegistry::Register<CameraSystem>("CameraSystem");
    Platform::ComponentRegistry::Register<AudioControl>("AudioControl");
    Platform::ComponentRegistry::Register<CameraControl>("CameraControl");
}

} // namespace Kestrel
