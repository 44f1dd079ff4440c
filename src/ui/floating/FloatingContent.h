#pragma once

namespace Kestrel::UI::Floating {

// Registers the kinds of tips and floating elements with the content registries and their
// templates with the screen registry (those in the resource folder as it is set now).
void RegisterFloatingContent();

} // namespace Kestrel::UI::Floating
