#pragma once

#include "platform/runtime/Result.h"

#include <cstdint>
#include <filesystem>

namespace Platform {

// What a picture or a sound file declares about itself, read from its header without decoding.
struct ImageSize {
    int width = 0;
    int height = 0;
};

struct SoundFormat {
    int sampleRate = 0;
    // Zero when the header does not tell (an Ogg stream).
    double seconds = 0;
    std::uintmax_t fileBytes = 0;
    // What the header says the samples take (the WAV data chunk); the decoder reserves as much.
    std::uintmax_t declaredBytes = 0;
};

// Sizes beyond which a sprite or a sound is refused before decoding, so that a file whose
// header claims huge dimensions cannot exhaust memory inside the image or sound library.
class MediaLimits {
public:
    static constexpr int maxImageSide = 4096;
    static constexpr std::int64_t maxImagePixels = 16 * 1024 * 1024;
    static constexpr int maxSampleRate = 192000;
    static constexpr double maxSoundSeconds = 600;
    static constexpr std::uintmax_t maxSoundBytes = 64 * 1024 * 1024;

    // The size a PNG or SVG declares; a failure when its header cannot be read as one.
    static Result<ImageSize> ReadImageSize(const std::filesystem::path& file);
    // The format a WAV or Ogg file declares; a failure when its header cannot be read as one.
    static Result<SoundFormat> ReadSoundFormat(const std::filesystem::path& file);
    // Failures say what is beyond the limits.
    static Result<> CheckImageSize(ImageSize size);
    static Result<> CheckSoundFormat(SoundFormat format);
    // Read, then checked: what a decoder may be given.
    static Result<ImageSize> CheckImage(const std::filesystem::path& file);
    static Result<SoundFormat> CheckSound(const std::filesystem::path& file);
};

} // namespace Platform
