#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// How bad a problem is: an error breaks the game (the check and the solver exit with 1), a warning
// names something a designer should look at.
enum class IssueLevel { Error, Warning };

// One problem of a content file: the file (relative to the resource folder), where in
// it (a JSON pointer such as "/components/0/MaxCount", or "line 3, column 7" for a
// syntax error) and what is wrong and what was expected.
struct ContentIssue {
    std::string file;
    std::string where;
    std::string message;
    IssueLevel level = IssueLevel::Error;

    // "file: where: message", with control characters escaped ("\n", "\x1b"): the parts quote
    // outside input, which must not reach a terminal as commands.
    std::string Text() const;
    friend bool operator==(const ContentIssue&, const ContentIssue&) = default;
};

// Content keys, values and file names are outside input: printed raw, a crafted key could move
// the cursor or retitle the terminal. Control characters (C0, DEL and C1) and bytes that are not
// UTF-8 are shown escaped instead: "\n", "\x1b", "\u009b".
std::string EscapedForTerminal(std::string_view text);

// Where content problems go: always to the log at error level, and to every collector
// that exists. Safe from any thread (files are parsed off the main thread).
class ContentIssues {
public:
    static void Report(ContentIssue issue);
};

// Records the content problems reported while it exists (the check tool, tests).
class ContentIssueCollector {
public:
    ContentIssueCollector();
    ~ContentIssueCollector();
    ContentIssueCollector(const ContentIssueCollector&) = delete;
    ContentIssueCollector& operator=(const ContentIssueCollector&) = delete;

    std::vector<ContentIssue> Issues() const;

private:
    friend class ContentIssues;
    void Record(const ContentIssue& issue);

    mutable std::mutex mutex_;
    std::vector<ContentIssue> issues_;
};

} // namespace Platform
