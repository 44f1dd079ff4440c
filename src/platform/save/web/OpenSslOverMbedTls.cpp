#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <mbedtls/gcm.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/platform_util.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Answers 1 for success and 0 for failure, as OpenSSL does.
struct evp_cipher_st {};
struct evp_md_st {};

struct evp_cipher_ctx_st {
    mbedtls_gcm_context gcm;
    int mode = MBEDTLS_GCM_ENCRYPT;
    bool keyed = false;
    std::size_t nonceSize = 12;
    std::vector<unsigned char> nonce;
    std::vector<unsigned char> additional;
    bool started = false;
    // A piece of data whose length is not a multiple of the block must be the last one.
    bool ragged = false;
    unsigned char tag[16] = {};
    unsigned char expectedTag[16] = {};
    std::size_t expectedTagSize = 0;

    evp_cipher_ctx_st() { mbedtls_gcm_init(&gcm); }
    ~evp_cipher_ctx_st() { mbedtls_gcm_free(&gcm); }
};

namespace {

const evp_cipher_st aes256Gcm;
const evp_md_st sha256;

int Init(EVP_CIPHER_CTX* context, int mode, const EVP_CIPHER* cipher, const unsigned char* key,
         const unsigned char* nonce) {
    if (cipher && cipher != &aes256Gcm)
        return 0;
    if (cipher) {
        context->mode = mode;
        context->started = false;
        context->ragged = false;
        context->additional.clear();
        context->expectedTagSize = 0;
    }
    if (key) {
        if (mbedtls_gcm_setkey(&context->gcm, MBEDTLS_CIPHER_ID_AES, key, 256) != 0)
            return 0;
        context->keyed = true;
    }
    if (nonce)
        context->nonce.assign(nonce, nonce + context->nonceSize);
    return 1;
}

bool Start(EVP_CIPHER_CTX* context) {
    if (context->started)
        return true;
    if (!context->keyed || context->nonce.empty())
        return false;
    context->started = true;
    return mbedtls_gcm_starts(&context->gcm, context->mode, context->nonce.data(), context->nonce.size(),
                              context->additional.data(), context->additional.size()) == 0;
}

int Update(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
           int inLength) {
    if (inLength < 0)
        return 0;
    *outLength = 0;
    if (!out) {
        // Authenticated data comes before the first byte of the text.
        if (context->started)
            return 0;
        context->additional.insert(context->additional.end(), in, in + inLength);
        return 1;
    }
    if (context->ragged || !Start(context))
        return 0;
    context->ragged = inLength % 16 != 0;
    if (mbedtls_gcm_update(&context->gcm, static_cast<std::size_t>(inLength), in, out) != 0)
        return 0;
    *outLength = inLength;
    return 1;
}

int Finish(EVP_CIPHER_CTX* context, int* outLength) {
    *outLength = 0;
    if (!Start(context) || mbedtls_gcm_finish(&context->gcm, context->tag, sizeof context->tag) != 0)
        return 0;
    context->started = false;
    if (context->mode == MBEDTLS_GCM_ENCRYPT)
        return 1;
    if (context->expectedTagSize == 0)
        return 0;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < context->expectedTagSize; ++i)
        difference |= static_cast<unsigned char>(context->tag[i] ^ context->expectedTag[i]);
    return difference == 0 ? 1 : 0;
}

} // namespace

int OPENSSL_init_crypto(std::uint64_t, const void*) {
    return 1;
}

void OPENSSL_cleanse(void* bytes, std::size_t size) {
    mbedtls_platform_zeroize(bytes, size);
}

int RAND_bytes(unsigned char* bytes, int count) {
    // getentropy hands out at most 256 bytes a call.
    for (int done = 0; done < count;) {
        const int piece = std::min(count - done, 256);
        if (getentropy(bytes + done, static_cast<std::size_t>(piece)) != 0)
            return 0;
        done += piece;
    }
    return 1;
}

const EVP_CIPHER* EVP_aes_256_gcm() {
    return &aes256Gcm;
}

const EVP_MD* EVP_sha256() {
    return &sha256;
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
    return new evp_cipher_ctx_st();
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* context) {
    delete context;
}

int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX* context, int type, int argument, void* pointer) {
    switch (type) {
    case EVP_CTRL_GCM_SET_IVLEN:
        if (argument <= 0 || context->started)
            return 0;
        context->nonceSize = static_cast<std::size_t>(argument);
        return 1;
    case EVP_CTRL_GCM_GET_TAG:
        if (argument <= 0 || argument > 16 || context->mode != MBEDTLS_GCM_ENCRYPT)
            return 0;
        std::memcpy(pointer, context->tag, static_cast<std::size_t>(argument));
        return 1;
    case EVP_CTRL_GCM_SET_TAG:
        if (argument <= 0 || argument > 16 || context->mode != MBEDTLS_GCM_DECRYPT)
            return 0;
        std::memcpy(context->expectedTag, pointer, static_cast<std::size_t>(argument));
        context->expectedTagSize = static_cast<std::size_t>(argument);
        return 1;
    default:
        return 0;
    }
}

int EVP_EncryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE*, const unsigned char* key,
                       const unsigned char* iv) {
    return Init(context, MBEDTLS_GCM_ENCRYPT, cipher, key, iv);
}

int EVP_EncryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
                      int inLength) {
    return Update(context, out, outLength, in, inLength);
}

int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char*, int* outLength) {
    return Finish(context, outLength);
}

int EVP_DecryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE*, const unsigned char* key,
                       const unsigned char* iv) {
    return Init(context, MBEDTLS_GCM_DECRYPT, cipher, key, iv);
}

int EVP_DecryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
                      int inLength) {
    return Update(context, out, outLength, in, inLength);
}

int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char*, int* outLength) {
    return Finish(context, outLength);
}

int PKCS5_PBKDF2_HMAC(const char* password, int passwordLength, const unsigned char* salt, int saltLength,
                      int iterations, const EVP_MD* digest, int keyLength, unsigned char* out) {
    if (digest != &sha256 || passwordLength < 0 || saltLength < 0 || iterations <= 0 || keyLength <= 0)
        return 0;
    mbedtls_md_context_t hmac;
    mbedtls_md_init(&hmac);
    const bool derived =
        mbedtls_md_setup(&hmac, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1) == 0 &&
        mbedtls_pkcs5_pbkdf2_hmac(&hmac, reinterpret_cast<const unsigned char*>(password),
                                  static_cast<std::size_t>(passwordLength), salt,
                                  static_cast<std::size_t>(saltLength), static_cast<unsigned>(iterations),
                                  static_cast<std::uint32_t>(keyLength), out) == 0;
    mbedtls_md_free(&hmac);
    return derived ? 1 : 0;
}
