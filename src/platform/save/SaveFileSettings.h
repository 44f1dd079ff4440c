#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

// What every save-file call is told: where the files live and how they are encrypted
// (AES-256-GCM under a key derived from the password with PBKDF2-HMAC-SHA256).
struct SaveFileSettings {
    // Iterations of the key derivation for new files; a file keeps the count it was written with.
    static constexpr std::uint32_t defaultKeyDerivationIterations = 310'000;
    // The most a file may ask for: a little above the default, so that a crafted header cannot
    // stall a load on the derivation (10 million rounds take seconds). A file beyond it is damaged.
    static constexpr std::uint32_t maxKeyDerivationIterations = 500'000;

    // KESTREL_DATA_DIR when set, else $XDG_DATA_HOME/kestrel, else ~/.local/share/kestrel.
    static std::filesystem::path DefaultFolder();

    std::filesystem::path folder = DefaultFolder();
    std::string password;
    std::uint32_t keyDerivationIterations = defaultKeyDerivationIterations;
};

} // namespace Platform
