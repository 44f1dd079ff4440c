#pragma once

#include "platform/content/ContentIssues.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// A place in a text file as editors count it: lines and columns from 1, columns in characters.
struct TextPosition {
    int line = 1;
    int column = 1;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// Where a content problem lies in its file, found only when the problem is printed: a JSON pointer
// is looked up by a light scan of the file's text, apart from the reading of the content.
class IssuePosition {
public:
    // The member's key (or the element) that `pointer` names in `json`; for a pointer to what the
    // text does not hold (a field left at its default), the nearest part of it that the text holds.
    static TextPosition OfPointer(std::string_view json, std::string_view pointer);
    // The position of `issue` in its file under `root`: "line N" or "line N, column M" as the
    // issue says it, a JSON pointer looked up in the file (a regular file only: never a pipe or a
    // device), else the file's start.
    static TextPosition Of(const ContentIssue& issue, const std::filesystem::path& root);
    // "file:line:column: error: message (/json/pointer)", with `file` as given and what comes from
    // the content escaped as ContentIssue::Text escapes it.
    static std::string EditorText(const ContentIssue& issue, const std::string& file, TextPosition position);
};

} // namespace Platform
