#include "platform/content/ContentIssues.h"

#include "platform/runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace Platform {
namespace {

struct Collectors {
    std::mutex mutex;
    std::vector<ContentIssueCollector*> list;
};

Collectors& AllCollectors() {
    static Collectors collectors;
    return collectors;
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
        (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
        return 0;
    return length;
}

} // namespace

std::string EscapedForTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    char code[8];
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = SequenceLength(text, at);
        if (c == '\n' || c == '\r' || c == '\t') {
            shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[at + 1]));
            shown += code;
        } else {
            shown.append(text, at, length);
        }
        at += std::max<std::size_t>(length, 1);
    }
    return shown;
}

std::string ContentIssue::Text() const {
    return EscapedForTerminal(file) + ": " + EscapedForTerminal(where.empty() ? "/" : where) + ": " +
           (level == IssueLevel::Warning ? "warning: " : "") + EscapedForTerminal(message);
}

void ContentIssues::Report(ContentIssue issue) {
    Log::Error(issue.Text());
    std::lock_guard lock(AllCollectors().mutex);
    for (ContentIssueCollector* collector : AllCollectors().list)
        collector->Record(issue);
}

ContentIssueCollector::ContentIssueCollector() {
    std::lock_guard lock(AllCollectors().mutex);
    AllCollectors().list.push_back(this);
}

ContentIssueCollector::~ContentIssueCollector() {
    std::lock_guard lock(AllCollectors().mutex);
    std::erase(AllCollectors().list, this);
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
