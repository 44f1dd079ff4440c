#pragma once

namespace Kestrel::UI {

// Registers the kinds of screens with the content registries, the eye lids' drawing with the
// renderer, the openers of the screens that designers and scripts open by name, and the hooks
// through which the room shows tips and plots. The templates the UI system opens by path are
// registered before, so that the openers of the story's screens can replace theirs.
void RegisterScreenContent();

} // namespace Kestrel::UI
