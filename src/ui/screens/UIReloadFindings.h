#pragma once

#include <string>
#include <vector>

namespace Kestrel::UI {

// What kept a changed content file out of the running game (`kestrel --watch`): the check's
// findings, one a line as editors read them, on a card of the game's look over everything. It
// takes no taps, so that the game plays on under it, and stays across restarts until hidden.
class UIReloadFindings {
public:
    // The most findings the card lists; it counts the rest.
    static constexpr std::size_t shownFindings = 8;

    // Shows the card with `findings`, or shows them on the card already shown.
    static void Show(const std::vector<std::string>& findings);
    static void Hide();
};

} // namespace Kestrel::UI
