#include "platform/content/ComponentCheckSite.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/SourcePointers.h"

namespace Platform {

void ComponentCheckSite::Report(std::string message) const {
    ContentIssues::Report(ContentIssue{file, Where(object), std::move(message)});
}

void ComponentCheckSite::Report(const Object& component, std::string_view field, std::string message) const {
    ContentIssues::Report(ContentIssue{file, PointerTo(component, field), std::move(message)});
}

std::string ComponentCheckSite::PointerTo(const Object& component, std::string_view field) const {
    const std::string* written = pointers ? pointers->Find(component) : nullptr;
    // A field name is a plain identifier: nothing in it needs JSON pointer escaping.
    return written ? *written + "/" + std::string(field) : objectPath;
}

std::string ComponentCheckSite::Where(const Object* written) const {
    const std::string* pointer = pointers && written ? pointers->Find(*written) : nullptr;
    return pointer ? *pointer : objectPath;
}

} // namespace Platform
