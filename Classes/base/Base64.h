// SPDX-License-Identifier: MIT
#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the settings store's keys and values.
#include <string>
#include <string_view>

namespace base64 {

std::string encode(std::string_view bytes);
// Reads up to the first "=" or the first character outside the alphabet; the rest is ignored. A final
// group of two or three characters yields one or two bytes; a lone trailing character yields nothing.
std::string decode(std::string_view text);

}  // namespace base64
