/// @file The key=value line text of prefs files: escaping, line building and parsing.
#include "core/PrefsText.h"

#include <vector>

#include "zul/StringSplit.h"

namespace core::prefs {
namespace {

// Turns a string map into line text and back, with one form chosen for the whole text. format()
// tests the entries with fitsPlain() and, if one fails, writes the marker line and builds every
// line with escapedLine(). parse() looks for that marker at the very start to pick the line
// parser, so the escapes appendEscaped() writes and those unescape() knows must stay in step.
void appendEscaped(std::string& out, const std::string& text, bool isKey) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      case '=':
        out += isKey ? "\\=" : "=";
        break;
      default:
        out += c;
    }
  }
}

// What the escape "\" + c stands for; false when the pair is no escape and stays as written.
bool unescape(char c, char& out) {
  switch (c) {
    case '\\':
      out = '\\';
      return true;
    case 'n':
      out = '\n';
      return true;
    case 'r':
      out = '\r';
      return true;
    case '0':
      out = '\0';
      return true;
    case '=':
      out = '=';
      return true;
    default:
      return false;
  }
}

// Fills the key until the first bare "=", then the value: a\=b=c=d gives key a=b and value c=d. A
// line without a bare "=" stores an empty value.
void parseEscapedLine(const std::string& line, Map& map) {
  std::string key;
  std::string value;
  std::string* part = &key;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    char escaped = 0;
    if (c == '=' && part == &key) {
      part = &value;
    } else if (c == '\\' && i + 1 < line.size() && unescape(line[i + 1], escaped)) {
      *part += escaped;
      // Skips the escaped character, so that an escaped backslash followed by n is not read again
      // as a line break.
      ++i;
    } else {
      *part += c;
    }
  }
  map[key] = value;
}

void parsePlainLine(const std::string& line, Map& map) {
  const std::vector<std::string> parts = zul::util::split(line, "=");
  if (parts.size() >= 2)
    map[parts[0]] = parts[1];
  else if (parts.size() == 1)
    map[parts[0]] = std::string();
}

/// Whether the plain form reads the entry back as it is.
bool fitsPlain(const std::string& key, const std::string& value) {
  auto plain = [](const std::string& text) {
    // The explicit length 5 keeps the NUL in the set; without it the string would end before it.
    return text.find_first_of(std::string("\\\n\r=\0", 5)) == std::string::npos;
  };
  return plain(key) && plain(value);
}

std::string escapedLine(const std::string& key, const std::string& value) {
  std::string line;
  line.reserve(key.size() + value.size() + 2);
  appendEscaped(line, key, true);
  line += '=';
  appendEscaped(line, value, false);
  line += '\n';
  return line;
}

}  // namespace

const char kEscapedMarker[] = "#station-prefs-escaped";

std::string format(const Map& map) {
  bool plain = true;
  for (const auto& [key, value] : map) plain = plain && fitsPlain(key, value);
  std::string text;
  if (!plain) text = std::string(kEscapedMarker) + "\n";
  for (const auto& [key, value] : map)
    text += plain ? key + "=" + value + "\n" : escapedLine(key, value);
  return text;
}

void parse(const std::string& text, Map& map) {
  // The line break is part of the match, so a plain entry whose key equals the marker, followed by
  // "=", is not taken for it.
  const std::string marker = std::string(kEscapedMarker) + "\n";
  if (text.compare(0, marker.size(), marker) == 0) {
    // An empty line would otherwise store an entry under the empty key.
    for (const std::string& line : zul::util::split(text.substr(marker.size()), "\n"))
      if (!line.empty()) parseEscapedLine(line, map);
    return;
  }
  for (const std::string& line : zul::util::split(text, "\n")) parsePlainLine(line, map);
}

}  // namespace core::prefs
