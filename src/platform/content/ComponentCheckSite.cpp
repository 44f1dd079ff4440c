#include "platform/content/ComponentCheckSite.h"

#include "platform/content/ComponentPointers.h"
#include "platform/content/ContentIssues.h"

namespace Platform {

void ComponentCheckSite::Report(std::string message) const {
    ContentIssues::Report(ContentIssue{file, objectPath, std::move(message)});
}

void ComponentCheckSite::Report(const Component& component, std::string_view field,
                                std::string message) const {
    ContentIssues::Report(ContentIssue{file, PointerTo(component, field), std::move(message)});
}

std::string ComponentCheckSite::PointerTo(const Component& component, std::string_view field) const {
    const std::string* written = pointers ? pointers->Find(component) : nullptr;
    if (!written)
        return objectPath;
    // A field name is a plain identifier: nothing in it needs JSON pointer escaping.
    return *written + "/" + std::string(field);
}

} // namespace Platform
