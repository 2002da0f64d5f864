/// @file UTF-8 text split into characters the way the game counts them.
///
/// A well-formed sequence of two, three or four bytes (no overlong forms, no surrogates, nothing
/// above U+10FFFF) is one character. Every other byte is a character of its own: ASCII, each
/// byte of a line break, and each byte of an ill-formed sequence (decoded as U+FFFD). Label
/// letter numbers, inline icons and text-field lengths all use this count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Utf8Char {
  char32_t code = 0;
  uint32_t offset = 0;  // of its first byte
  uint8_t length = 1;   // in bytes
};

std::vector<Utf8Char> splitUtf8(const std::string& text);
size_t utf8Length(const std::string& text);
/// The first maxChars characters (all of the text when it is shorter).
std::string utf8Prefix(const std::string& text, size_t maxChars);

}  // namespace engine
