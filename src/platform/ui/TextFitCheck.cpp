#include "platform/ui/TextFitCheck.h"

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Platform {
namespace {

// Whether a layout sets the label's size at run time.
bool SizedByLayout(const GameObject& object) {
    const RectTransform* rect = RectTransform::Of(&object);
    if (!rect || rect->Parts().fitter)
        return true;
    const RectTransform* parent = RectTransform::Of(object.Parent());
    return parent && parent->Parts().layoutGroup;
}

std::string Pixels(float value) {
    return std::to_string(static_cast<long>(std::lround(value)));
}

} // namespace

void TextFitCheck::Register() {
    ContentCheck::RegisterComponentCheck<Text>([](const Text& label, const ComponentCheckSite& site) {
        // The check reads the layout only; the label is not changed.
        if (std::string problem = Problem(const_cast<Text&>(label)); !problem.empty())
            ContentIssues::Report(ContentIssue{site.file, site.PointerTo(label, "text"), std::move(problem),
                                               IssueLevel::Warning});
    });
}

std::string TextFitCheck::Problem(Text& label) {
    const RectTransform* rect = label.rectTransform();
    if (label.text.empty() || !rect || SizedByLayout(*label.gameObject()))
        return "";
    const Vector2 size = rect->Size();
    const TextLayoutResult& layout = label.Layout();
    // Half a pixel either way is rounding, not a cut.
    constexpr float tolerance = 0.5f;
    // The last line needs its letters' height, not the gap below them.
    const float lines = static_cast<float>(layout.lines.size());
    const float needed = lines > 0 ? layout.preferredHeight / lines * (lines - 1) + label.fontSize : 0;
    if (label.wrap && size.x > 0 && needed > size.y + tolerance)
        return "the text takes " + Pixels(needed) + " px of height at its font size " +
               Pixels(label.fontSize) + " and the rectangle has " + Pixels(size.y) +
               ": the label clips to it, so its last lines are never seen";
    if (!label.wrap && label.PreferredWidth() > size.x + tolerance)
        return "the text takes " + Pixels(label.PreferredWidth()) + " px of width at its font size " +
               Pixels(label.fontSize) + " and the rectangle has " + Pixels(size.x) +
               ": the label clips to it, so its end is never seen";
    return "";
}

} // namespace Platform
