#pragma once

// The part of OpenSSL's interface the save file uses, over Mbed TLS on a web page (see
// OpenSslOverMbedTls.cpp): the same file format without OpenSSL's size in the download.
#include <cstddef>
#include <cstdint>

#define OPENSSL_INIT_LOAD_CONFIG 0x00000040L

int OPENSSL_init_crypto(std::uint64_t options, const void* settings);
void OPENSSL_cleanse(void* bytes, std::size_t size);
