/// @file The key=value line text of prefs files: escaping, line building and parsing.
#pragma once

#include <string>
#include <unordered_map>

// A prefs file's plain text is one line per entry: key, "=", value, "\n". A backslash escapes
// what would break a line: "\\" "\n" "\r" "\0" in keys and values, and "=" in keys ("\=").
// A line is split at its first unescaped "=", so a value may hold "=" as it is. Files written
// before escaping existed hold no backslash sequences and read as they always did.

namespace core::prefs {

/// The text of one entry's line, "\n" included.
std::string formatLine(const std::string& key, const std::string& value);

/// Reads every line of text into map; a later line replaces an earlier one with the same key.
/// A line without "=" stores the empty value under the whole line; an empty line stores nothing.
void parse(const std::string& text, std::unordered_map<std::string, std::string>& map);

}  // namespace core::prefs
