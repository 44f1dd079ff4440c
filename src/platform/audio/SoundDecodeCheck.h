#pragma once

#include "platform/content/FolderCheck.h"

namespace Platform {

// Decodes every WAV sound of the resource folder, so that a file cut short or with damaged
// samples is reported, not only one whose header is wrong. Ogg files are left to their header.
class SoundDecodeCheck final : public FolderCheck {
public:
    // Makes the check known to the content check.
    static void Register();

    void Object(const GameObject&, const ComponentCheckSite&) override {}
    void Asset(const Platform::Asset& asset, const std::string& file) override;
    void Finish() override {}
};

} // namespace Platform
