/// @file Cutting text into pieces: character-set splits, paths, command-like lines, key=value
/// lists.
///
/// All functions work on bytes, so UTF-8 passes through (no special byte occurs inside a
/// multi-byte sequence). The copying split keeps empty pieces between adjacent delimiters and
/// before a leading one but drops an empty last piece; the in-place split drops every empty piece.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zul {
namespace util {

/// Cuts the writable, zero-terminated `text` in place: every delimiter that ends a piece becomes a
/// zero byte, runs of delimiters count as one and no piece is empty. The pointers point into
/// `text`. Re-entrant (no hidden state), unlike the C library's strtok it replaces.
std::vector<char*> split(char* text, const char* delimiters);

/// Pieces of `text` cut at any byte of `delimiters`: 'a,,b,' gives 'a', '', 'b'; ',a' gives '',
/// 'a'. An empty text gives no piece; an empty delimiter set gives the whole text.
std::vector<std::string> split(std::string text, std::string delimiters);

/// Splits at the last "/" or "\": "dir" (with the separator), "file" (at most 255 bytes), and,
/// unless the file name starts with its only or last dot, "name" (before the last dot) and "ext"
/// (after it). Without a dot, "name" and "ext" are both the whole file name. Without a separator
/// the map holds only "file", the whole path.
std::map<std::string, std::string> splitPath(std::string path);

/// Tokens of a command-like line: blanks separate bare tokens (a tab does not); a double-quoted
/// part and a part in parentheses after a bare token are one token each, kept even when empty:
/// 'say "hello world"' gives 'say', 'hello world'; 'f(a b)' gives 'f', 'a b'; 'f("a b")' gives
/// 'f', 'a b'. An unclosed quote or parenthesis takes the rest of the line.
std::vector<std::string> splitTok(std::string line);
/// The same tokens, cut in place: a zero byte ends every token inside `line`.
std::vector<char*> splitTok_hi(char* line);

/// Parses 'k=v,k=v': the last "=" of an item divides key and value (value at most 255 bytes), a
/// later item overwrites an earlier key, and the first item without "=" (an empty one included)
/// ends the parse: 'a=1,b=x=y' gives a = '1', 'b=x' = 'y'; 'a=1,junk,b=2' gives only a.
std::map<std::string, std::string> splitMap(std::string text);

}  // namespace util
}  // namespace zul
