#pragma once

#include "platform/content/Asset.h"

#include <string>

namespace Platform {

// A picture (SVG or PNG) of the resource folder; decoding is the renderer's business.
class Sprite : public Asset {
public:
    explicit Sprite(std::string file) : file_(std::move(file)) {}
    // The file on disk.
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

} // namespace Platform
