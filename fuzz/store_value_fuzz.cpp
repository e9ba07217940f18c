// SPDX-License-Identifier: MIT
// Stored keys and values are Base64 text that anything with the file may have changed: decoding must
// accept any bytes, and re-encoding a decoded value must decode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string bytes = base64::decode(text);
    if (base64::decode(base64::encode(bytes)) != bytes) std::abort();
    return 0;
}
