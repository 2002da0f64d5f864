/// @file Conversion between UTF-8 and UTF-16, refusing ill-formed input.
#pragma once

#include <string>

namespace engine {

/// False, with `out` empty, when `text` is not well-formed UTF-8 (overlong forms, surrogates,
/// code points above U+10FFFF and stray or missing continuation bytes included).
bool utf8ToUtf16(const std::string& text, std::u16string& out);

/// False, with `out` empty, when `text` holds an unpaired surrogate.
bool utf16ToUtf8(const std::u16string& text, std::string& out);

}  // namespace engine
