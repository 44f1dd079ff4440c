#include "platform/audio/SoundDecodeCheck.h"

#include "platform/content/AudioClip.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace Platform {

void SoundDecodeCheck::Register() {
    ContentCheck::RegisterFolderCheck("sounds", [] { return std::make_unique<SoundDecodeCheck>(); });
}

void SoundDecodeCheck::Asset(const Platform::Asset& asset, const std::string& file) {
    const auto* clip = dynamic_cast<const AudioClip*>(&asset);
    if (!clip || std::filesystem::path(clip->File()).extension() != ".wav")
        return;
    // The loader drops a cut-off end without a word unless told to be strict.
    const char* earlier = SDL_GetHint(SDL_HINT_WAVE_TRUNCATION);
    const std::optional<std::string> restore = earlier ? std::optional<std::string>(earlier) : std::nullopt;
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const bool decoded = SDL_LoadWAV(clip->File().c_str(), &format, &samples, &length) != nullptr;
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, restore ? restore->c_str() : nullptr);
    if (!decoded)
        return ContentIssues::Report(
            ContentIssue{file, "", std::string("does not decode: ") + SDL_GetError()});
    SDL_FreeWAV(samples);
}

} // namespace Platform
