/// @file The character set of typed text.
#pragma once

#include <string>

namespace host {

/// Makes the C library, and the window system's input method behind it, read and write
/// characters as UTF-8 whatever the environment says. The character-type category comes from the
/// environment when that one is UTF-8, else from "C.UTF-8"; in the latter case the environment is
/// mended to say so too (LC_CTYPE set, a non-UTF-8 LC_ALL moved to LANG), because the window
/// system opens its input method from the environment's locale. No other category of this
/// process is taken from the environment: saves print decimals with a point. Returns the
/// character-type locale now in force; empty when no UTF-8 locale could be set.
std::string useUtf8TextLocale();

}  // namespace host
