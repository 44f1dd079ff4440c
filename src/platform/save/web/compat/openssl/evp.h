#pragma once

// See crypto.h beside this file. One cipher (AES-256-GCM) and one digest (SHA-256), passed in one
// call of data per encryption as the save file does.
#include <openssl/crypto.h>

struct evp_cipher_ctx_st;
struct evp_cipher_st;
struct evp_md_st;
struct engine_st;
using EVP_CIPHER_CTX = evp_cipher_ctx_st;
using EVP_CIPHER = evp_cipher_st;
using EVP_MD = evp_md_st;
using ENGINE = engine_st;

#define EVP_CTRL_GCM_SET_IVLEN 0x9
#define EVP_CTRL_GCM_GET_TAG 0x10
#define EVP_CTRL_GCM_SET_TAG 0x11

const EVP_CIPHER* EVP_aes_256_gcm();
const EVP_MD* EVP_sha256();

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new();
void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* context);
int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX* context, int type, int argument, void* pointer);

int EVP_EncryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine,
                       const unsigned char* key, const unsigned char* iv);
int EVP_EncryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
                      int inLength);
int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength);
int EVP_DecryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine,
                       const unsigned char* key, const unsigned char* iv);
int EVP_DecryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
                      int inLength);
int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength);

int PKCS5_PBKDF2_HMAC(const char* password, int passwordLength, const unsigned char* salt, int saltLength,
                      int iterations, const EVP_MD* digest, int keyLength, unsigned char* out);
