#pragma once

namespace Platform {

// Loads every template, record, picture, sound and scene file of the resource folder, and every
// file of a kind registered with Resources (story trees), so that each problem is reported to
// ContentIssues. Scene files (under "Scenes/") are built
// detached and never woken.
class ContentCheck {
public:
    // The number of files that were checked.
    static int CheckFolder();
};

} // namespace Platform
