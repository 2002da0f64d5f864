/// @file The key=value line text of prefs files: escaping, line building and parsing.
#pragma once

#include <string>
#include <unordered_map>

// A prefs file's plain text is one line per entry: key, "=", value, "\n", read as every client
// of these files reads them: lines split at "=", the second part the value, anything after a
// second "=" dropped, backslashes plain characters (docs/prefs-format.md).
//
// What that format cannot hold (a line break, a backslash sequence, "=" in a key or value) is
// written in the escaped form instead, which this program alone reads: the first line is
// kEscapedMarker, a plain reader's harmless empty key, and in the lines after it a backslash
// escapes "\\" "\n" "\r" "\0" and, in keys, "=" ("\="); a line splits at its first unescaped
// "=". Only marked files are unescaped, and the marker never reaches the map.

namespace core::prefs {

using Map = std::unordered_map<std::string, std::string>;

/// The first line of a file in the escaped form, without its "\n".
extern const char kEscapedMarker[];

/// The whole plain text of a file holding map: the plain form when every entry fits it, else
/// the escaped form.
std::string format(const Map& map);

/// Reads every line of text into map; a later line replaces an earlier one with the same key.
/// An empty line stores nothing; a line of one part stores the empty value under it.
void parse(const std::string& text, Map& map);

}  // namespace core::prefs
