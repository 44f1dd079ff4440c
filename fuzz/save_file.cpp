// A save file's bytes, read with SaveFile::Load. The first byte picks the form: the bytes as the
// whole file (header, cipher text, tag), or the bytes as the plain text of a file sealed under the
// fuzzer's password, so that the parsing behind the authentication is reached too. Key
// derivation runs with a low count to keep each run fast.

#include "FuzzFolder.h"

#include "platform/save/SaveFile.h"

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t iterations = 2;
const char* const password = "fuzz";

Platform::SaveFileSettings Settings() {
    Platform::SaveFileSettings settings;
    settings.folder = FuzzFolder();
    settings.password = password;
    settings.keyDerivationIterations = iterations;
    return settings;
}

// The layout SaveFile writes: "KSAV", version 1, PBKDF2-SHA256, two zero bytes, the count
// (little endian), a 16-byte salt, a 12-byte nonce; then the cipher text and a 16-byte tag.
std::vector<unsigned char> Seal(const std::uint8_t* plain, std::size_t size) {
    std::vector<unsigned char> file{'K', 'S', 'A', 'V', 1, 1, 0, 0};
    for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<unsigned char>(iterations >> shift));
    const std::array<unsigned char, 16> salt{};
    const std::array<unsigned char, 12> nonce{};
    file.insert(file.end(), salt.begin(), salt.end());
    file.insert(file.end(), nonce.begin(), nonce.end());
    const std::size_t headerSize = file.size();
    std::array<unsigned char, 32> key{};
    PKCS5_PBKDF2_HMAC(password, 4, salt.data(), salt.size(), iterations, EVP_sha256(), key.size(),
                      key.data());
    file.resize(headerSize + size + 16);
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    int length = 0;
    EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_IVLEN, nonce.size(), nullptr);
    EVP_EncryptInit_ex(cipher, nullptr, nullptr, key.data(), nonce.data());
    EVP_EncryptUpdate(cipher, nullptr, &length, file.data(), static_cast<int>(headerSize));
    EVP_EncryptUpdate(cipher, file.data() + headerSize, &length, plain, static_cast<int>(size));
    EVP_EncryptFinal_ex(cipher, file.data() + headerSize + length, &length);
    EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, 16, file.data() + headerSize + size);
    EVP_CIPHER_CTX_free(cipher);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<unsigned char> file;
    if (data[0] & 1) {
        file = Seal(data + 1, size - 1);
    } else {
        file.assign(data + 1, data + size);
        // A foreign count would only make the run slow: derivation cost is bounded by SaveFile itself.
        if (file.size() >= 12)
            file[9] = file[10] = file[11] = 0;
    }
    const Platform::SaveFileSettings settings = Settings();
    WriteFile(settings.folder / "Fuzz.sav", file.data(), file.size());
    std::string json;
    bool found = false;
    for (const char* key : {"GlobalCacheData", "", "Fuzz"})
        Platform::SaveFile::Load("Fuzz.sav", key, json, found, settings);
    return 0;
}
