/// @file The key=value line text of prefs files: escaping, line building and parsing.
#include "core/PrefsText.h"

#include "zul/StringSplit.h"

namespace core::prefs {
namespace {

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

void parseLine(const std::string& line, std::unordered_map<std::string, std::string>& map) {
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
      ++i;
    } else {
      *part += c;
    }
  }
  map[key] = value;
}

}  // namespace

std::string formatLine(const std::string& key, const std::string& value) {
  std::string line;
  line.reserve(key.size() + value.size() + 2);
  appendEscaped(line, key, true);
  line += '=';
  appendEscaped(line, value, false);
  line += '\n';
  return line;
}

void parse(const std::string& text, std::unordered_map<std::string, std::string>& map) {
  for (const std::string& line : zul::util::split(text, "\n"))
    if (!line.empty()) parseLine(line, map);
}

}  // namespace core::prefs
