// SHA-256 (FIPS 180-4) of a byte string, for checking that the tables built
// into the program are the published ones. Runs on the build machine only.
#pragma once

#include <string>
#include <string_view>

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bajty);
