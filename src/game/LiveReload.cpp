#include "game/LiveReload.h"

#include "game/FolderFindings.h"
#include "platform/content/IssuePosition.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "ui/screens/UIReloadFindings.h"

#include <algorithm>
#include <vector>

namespace Kestrel {

void LiveReload::Start() {
    Platform::Runtime::Current().Extension<LiveReload>();
}

LiveReload::LiveReload()
    : watcher_(Platform::Resources::Root()), lastPoll_(Platform::Runtime::Current().Clock().unscaledTime) {}

void LiveReload::Tick() {
    const double now = Platform::Runtime::Current().Clock().unscaledTime;
    if (now - lastPoll_ < pollSeconds)
        return;
    lastPoll_ = now;
    const std::vector<std::string> changed = watcher_.Poll();
    if (changed.empty())
        return;
    waiting_.insert(changed.begin(), changed.end());
    Reload();
}

double LiveReload::SecondsUntilDue() const {
    const double now = Platform::Runtime::Current().Clock().unscaledTime;
    return std::max(0.0, lastPoll_ + pollSeconds - now);
}

void LiveReload::Reload() {
    // The check reads every file afresh; the game keeps what it loaded until the check passes.
    Platform::Resources::LoadedAssets running = Platform::Resources::TakeLoaded();
    const FolderFindings checked = FolderFindings::Check();
    if (checked.HasError()) {
        Platform::Resources::PutBack(std::move(running));
        std::vector<std::string> lines;
        for (const Platform::ContentIssue& finding : checked.findings)
            lines.push_back(Platform::IssuePosition::EditorText(
                finding, finding.file, Platform::IssuePosition::Of(finding, Platform::Resources::Root())));
        Platform::Log::Warning("a changed content file fails the check, so the game goes on as it was: " +
                               lines.front());
        UI::UIReloadFindings::Show(lines);
        return;
    }
    Platform::Resources::LetGo(std::move(running));
    UI::UIReloadFindings::Hide();
    reload_.Apply({waiting_.begin(), waiting_.end()});
    waiting_.clear();
}

} // namespace Kestrel
