#pragma once

#include "platform/content/FolderCheck.h"

namespace Platform {

// Decodes every picture of the resource folder as the renderer does, so that a PNG whose pixels
// are damaged or an SVG cut short is reported, not only one whose header is wrong.
class PictureDecodeCheck final : public FolderCheck {
public:
    // Makes the check known to the content check.
    static void Register();

    void Object(const GameObject&, const ComponentCheckSite&) override {}
    void Asset(const Platform::Asset& asset, const std::string& file) override;
    void Finish() override {}
};

} // namespace Platform
