#pragma once

// See crypto.h beside this file.
int RAND_bytes(unsigned char* bytes, int count);
