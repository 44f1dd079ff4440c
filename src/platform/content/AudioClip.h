#pragma once

#include "platform/content/Asset.h"

#include <string>

namespace Platform {

// A sound (WAV or OGG) of the resource folder; decoding is the sound back end's business.
class AudioClip : public Asset {
public:
    explicit AudioClip(std::string file) : file_(std::move(file)) {}
    // The file on disk.
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

} // namespace Platform
