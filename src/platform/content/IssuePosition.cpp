#include "platform/content/IssuePosition.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace Platform {
namespace {

// Files larger than this are not read for a position: a content file is far smaller.
constexpr std::uintmax_t largestScanned = 64u << 20;

// A forgiving walk over JSON text: it never fails, it stops where the text stops making sense.
class JsonScan {
public:
    explicit JsonScan(std::string_view text) : text_(text) {}

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text_.size() &&
               (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\n' || text_[at] == '\r'))
            ++at;
        return at;
    }

    // The string starting at `at` (its quote), decoded; `end` goes past its closing quote.
    std::optional<std::string> String(std::size_t at, std::size_t& end) const {
        if (at >= text_.size() || text_[at] != '"')
            return std::nullopt;
        std::string value;
        for (std::size_t i = at + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                end = i + 1;
                return value;
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            if (++i >= text_.size())
                break;
            switch (text_[i]) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'u': {
                unsigned code = 0;
                if (i + 4 >= text_.size() ||
                    std::from_chars(text_.data() + i + 1, text_.data() + i + 5, code, 16).ptr !=
                        text_.data() + i + 5)
                    return std::nullopt;
                i += 4;
                AppendUtf8(value, code);
                break;
            }
            default:
                value += text_[i];
                break;
            }
        }
        return std::nullopt;
    }

    // Past the value starting at `at`.
    std::size_t SkipValue(std::size_t at) const {
        if (at >= text_.size())
            return at;
        if (text_[at] == '"') {
            std::size_t end = text_.size();
            String(at, end);
            return end;
        }
        if (text_[at] != '{' && text_[at] != '[') {
            while (at < text_.size() &&
                   std::string_view(",}] \t\r\n").find(text_[at]) == std::string_view::npos)
                ++at;
            return at;
        }
        int depth = 0;
        for (std::size_t i = at; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                std::size_t end = text_.size();
                String(i, end);
                i = end - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return text_.size();
    }

    // The start of the member named `key` of the object at `at` (its key's quote), and of its value.
    bool Member(std::size_t at, const std::string& key, std::size_t& keyAt, std::size_t& valueAt) const {
        std::size_t i = SkipSpace(at + 1);
        while (i < text_.size() && text_[i] == '"') {
            std::size_t end = i;
            const std::optional<std::string> name = String(i, end);
            if (!name)
                return false;
            std::size_t value = SkipSpace(end);
            if (value >= text_.size() || text_[value] != ':')
                return false;
            value = SkipSpace(value + 1);
            if (*name == key) {
                keyAt = i;
                valueAt = value;
                return true;
            }
            i = SkipSpace(SkipValue(value));
            if (i >= text_.size() || text_[i] != ',')
                return false;
            i = SkipSpace(i + 1);
        }
        return false;
    }

    // The start of element `index` of the array at `at`.
    bool Element(std::size_t at, std::size_t index, std::size_t& elementAt) const {
        std::size_t i = SkipSpace(at + 1);
        for (std::size_t n = 0; i < text_.size() && text_[i] != ']'; ++n) {
            if (n == index) {
                elementAt = i;
                return true;
            }
            i = SkipSpace(SkipValue(i));
            if (i >= text_.size() || text_[i] != ',')
                return false;
            i = SkipSpace(i + 1);
        }
        return false;
    }

    char At(std::size_t at) const { return at < text_.size() ? text_[at] : '\0'; }

    TextPosition PositionOf(std::size_t offset) const {
        TextPosition position;
        for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++position.line;
                position.column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++position.column;
            }
        }
        return position;
    }

private:
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
};

// The reference tokens of a JSON pointer, "~1" and "~0" read as "/" and "~".
std::vector<std::string> Tokens(std::string_view pointer) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/') {
        const std::size_t next = pointer.find('/', at + 1);
        const std::string_view raw =
            pointer.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        std::string token;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '~' && i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1'))
                token += raw[++i] == '1' ? '/' : '~';
            else
                token += raw[i];
        tokens.push_back(std::move(token));
        at = next == std::string_view::npos ? pointer.size() : next;
    }
    return tokens;
}

// The number at the start of `text` ("line 12, column 3"), or 0.
int LeadingNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

TextPosition IssuePosition::OfPointer(std::string_view json, std::string_view pointer) {
    const JsonScan scan(json);
    std::size_t at = scan.SkipSpace(0);
    std::size_t best = at;
    for (const std::string& token : Tokens(pointer)) {
        std::size_t keyAt = 0;
        std::size_t valueAt = 0;
        if (scan.At(at) == '{' && scan.Member(at, token, keyAt, valueAt)) {
            best = keyAt;
            at = valueAt;
            continue;
        }
        std::size_t index = 0;
        const bool isIndex =
            !token.empty() && std::from_chars(token.data(), token.data() + token.size(), index).ptr ==
                                  token.data() + token.size();
        if (scan.At(at) == '[' && isIndex && scan.Element(at, index, valueAt)) {
            best = at = valueAt;
            continue;
        }
        break;
    }
    return scan.PositionOf(best);
}

TextPosition IssuePosition::Of(const ContentIssue& issue, const std::filesystem::path& root) {
    const std::string_view where = issue.where;
    if (where.starts_with("line ")) {
        TextPosition position{std::max(LeadingNumber(where.substr(5)), 1), 1};
        if (const auto column = where.find("column "); column != std::string_view::npos)
            position.column = std::max(LeadingNumber(where.substr(column + 7)), 1);
        return position;
    }
    if (!where.starts_with("/"))
        return {};
    std::error_code error;
    const std::filesystem::path file = root / issue.file;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)) ||
        std::filesystem::file_size(file, error) > largestScanned || error)
        return {};
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return OfPointer(text, where);
}

std::string IssuePosition::EditorText(const ContentIssue& issue, const std::string& file,
                                      TextPosition position) {
    std::string text = EscapedForTerminal(file) + ":" + std::to_string(position.line) + ":" +
                       std::to_string(position.column) + ": " +
                       (issue.level == IssueLevel::Warning ? "warning: " : "error: ") +
                       EscapedForTerminal(issue.message);
    if (issue.where.starts_with("/"))
        text += " (" + EscapedForTerminal(issue.where) + ")";
    return text;
}

} // namespace Platform
