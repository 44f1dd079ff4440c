#include "platform/content/ContentIssues.h"

#include "platform/runtime/Log.h"

#include <algorithm>

namespace Platform {
namespace {

struct Collectors {
    std::mutex mutex;
    std::vector<ContentIssueCollector*> list;
};

Collectors& State() {
    static Collectors collectors;
    return collectors;
}

} // namespace

std::string ContentIssue::Text() const {
    return file + ": " + (where.empty() ? "/" : where) + ": " + message;
}

void ContentIssues::Report(ContentIssue issue) {
    Log::Error(issue.Text());
    std::lock_guard lock(State().mutex);
    for (ContentIssueCollector* collector : State().list)
        collector->Record(issue);
}

ContentIssueCollector::ContentIssueCollector() {
    std::lock_guard lock(State().mutex);
    State().list.push_back(this);
}

ContentIssueCollector::~ContentIssueCollector() {
    std::lock_guard lock(State().mutex);
    std::erase(State().list, this);
}

std::vector<ContentIssue> ContentIssueCollector::Issues() const {
    std::lock_guard lock(mutex_);
    return issues_;
}

void ContentIssueCollector::Record(const ContentIssue& issue) {
    std::lock_guard lock(mutex_);
    issues_.push_back(issue);
}

} // namespace Platform
