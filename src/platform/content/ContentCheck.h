#pragma once

namespace Platform {

// Loads every template, record, picture, sound and scene file of the resource folder, so
// that each problem is reported to ContentIssues. Scene files (under "Scenes/") are built
// detached and never woken.
class ContentCheck {
public:
    // The number of files that were checked.
    static int CheckFolder();
};

} // namespace Platform
