#pragma once

#include <string>

namespace Platform {

class Text;

// Warns of a label whose text cannot fit its rectangle at its font size (the toolkit has no
// best fit to shrink it): the label clips to its rectangle, so the lines past it are never seen.
// A label that a layout or a content-size fitter sizes is left alone, as its rectangle follows it.
class TextFitCheck {
public:
    // Makes the check known to the content check.
    static void Register();
    // What of the label's text its rectangle cuts off, or "" when all of it fits.
    static std::string Problem(Text& label);
};

} // namespace Platform
