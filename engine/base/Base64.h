/// @file Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

std::string base64Encode(const void* data, std::size_t size);

/// Decodes `text` (padding optional, nothing but the alphabet allowed) into `out`. False, with
/// `out` empty, when the text is not Base64.
bool base64Decode(const std::string& text, std::string& out);

}  // namespace engine
