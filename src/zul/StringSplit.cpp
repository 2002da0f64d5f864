/// @file String splitting.
#include "zul/StringSplit.h"

#include <cstring>
#include <utility>

namespace zul {
namespace util {
namespace {

constexpr std::size_t kMaxField = 255;

struct Span {
  std::size_t start;
  std::size_t length;
};

// The tokenizer over n bytes. Each token ends either at the end of the text or at the byte that
// stopped it (blank, "(", ")", quote), which the in-place form overwrites with a zero.
std::vector<Span> tokenize(const char* s, std::size_t n) {
  std::vector<Span> tokens;
  std::size_t at = 0;
  for (;;) {
    while (at < n && (s[at] == ' ' || s[at] == '\t')) ++at;
    if (at >= n) break;
    // Bare token.
    std::size_t start = at;
    while (at < n && s[at] != ' ' && s[at] != '(' && s[at] != '"') ++at;
    if (at > start) tokens.push_back({start, at - start});
    if (at >= n) break;
    char stop = s[at++];
    if (at < n && s[at] == '"') {
      ++at;
      stop = '"';
    }
    if (stop == ' ') continue;
    // A quoted or parenthesised token, to its closing byte or to the end of the line.
    const char close = stop == '(' ? ')' : '"';
    start = at;
    while (at < n && s[at] != close) ++at;
    tokens.push_back({start, at - start});
    if (at >= n) break;
    ++at;
    if (close == '"' && at < n && s[at] == ')') ++at;
  }
  return tokens;
}

}  // namespace

std::vector<char*> split(char* text, const char* delimiters) {
  std::vector<char*> pieces;
  if (text == nullptr || delimiters == nullptr) return pieces;
  char* state = nullptr;
  for (char* piece = strtok_r(text, delimiters, &state); piece != nullptr;
       piece = strtok_r(nullptr, delimiters, &state)) {
    pieces.push_back(piece);
  }
  return pieces;
}

std::vector<std::string> split(std::string text, std::string delimiters) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (delimiters.empty()) {
    pieces.push_back(std::move(text));
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t at = text.find_first_of(delimiters); at != std::string::npos;
       at = text.find_first_of(delimiters, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

std::map<std::string, std::string> splitPath(std::string path) {
  std::map<std::string, std::string> fields;
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) {
    fields["file"] = path;
    return fields;
  }
  const std::string tail = path.substr(separator + 1);
  const std::string file = tail.substr(0, kMaxField);
  fields["dir"] = path.substr(0, separator + 1);
  fields["file"] = file;
  const std::size_t dot = file.rfind('.');
  if (dot == 0) return fields;
  // Without a dot both name and ext are the whole file name.
  fields["name"] = dot == std::string::npos ? tail : tail.substr(0, dot);
  fields["ext"] = dot == std::string::npos ? file : file.substr(dot + 1);
  return fields;
}

std::vector<std::string> splitTok(std::string line) {
  std::vector<std::string> tokens;
  for (const Span& span : tokenize(line.data(), line.size())) {
    tokens.push_back(line.substr(span.start, span.length));
  }
  return tokens;
}

std::vector<char*> splitTok_hi(char* line) {
  std::vector<char*> tokens;
  if (line == nullptr) return tokens;
  for (const Span& span : tokenize(line, std::strlen(line))) {
    line[span.start + span.length] = '\0';
    tokens.push_back(line + span.start);
  }
  return tokens;
}

std::map<std::string, std::string> splitMap(std::string text) {
  std::map<std::string, std::string> fields;
  for (const std::string& item : split(std::move(text), std::string(","))) {
    const std::size_t equals = item.rfind('=');
    if (equals == std::string::npos) break;
    fields[item.substr(0, equals)] = item.substr(equals + 1, kMaxField);
  }
  return fields;
}

}  // namespace util
}  // namespace zul
