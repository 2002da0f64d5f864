/*
 * Checks the splitters for lists, paths, tokens and key=value maps, mostly with tables of inputs
 * and expected results. The in-place split cuts a writable buffer and returns pointers into it, so
 * the buffer has to outlive the pieces. copies() turns such pointers into strings, which lets both
 * forms of a splitter be compared with the same kind of list.
 */
#include "zul/StringSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;
using Fields = std::map<std::string, std::string>;
namespace zu = zul::util;

Pieces copies(const std::vector<char*>& pointers) {
  return Pieces(pointers.begin(), pointers.end());
}

// Each delimiter character splits by itself, so "\r\n" leaves an empty piece between its two
// characters. An empty piece at the very end is dropped: "," gives one piece, not two.
TEST(StringSplit, CopyingSplitKeepsInnerAndLeadingEmptyPieces) {
  struct Case {
    std::string text, delimiters;
    Pieces expected;
  } cases[] = {
      {"", ",", {}},
      {"abc", "", {"abc"}},
      {"a,,b,", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {",", ",", {""}},
      {"a\r\nb", "\r\n", {"a", "", "b"}},
      {"k=1;j=2 x", "; ", {"k=1", "j=2", "x"}},
      {"駅,電車", ",", {"駅", "電車"}},
  };
  for (const Case& c : cases) EXPECT_EQ(zu::split(c.text, c.delimiters), c.expected) << c.text;
}

TEST(StringSplit, InPlaceSplitDropsEveryEmptyPiece) {
  char text[] = ",,a,,b,,";
  std::vector<char*> pieces = zu::split(text, ",");
  ASSERT_EQ(copies(pieces), (Pieces{"a", "b"}));
  EXPECT_EQ(pieces[0], text + 2) << "pieces point into the text";
  EXPECT_EQ(pieces[1], text + 5);
  // The comma at index 3 was overwritten to end "a".
  EXPECT_EQ(text[3], '\0');

  // No hidden state: a split inside another split's loop does not disturb it.
  char outer[] = "a b,c d";
  Pieces seen;
  for (char* piece : zu::split(outer, ",")) {
    for (char* word : zu::split(piece, " ")) seen.push_back(word);
  }
  EXPECT_EQ(seen, (Pieces{"a", "b", "c", "d"}));
}

// Without a dot the whole file name also stands as ext, a leading dot leaves name and ext out, and
// without a slash only file is set.
TEST(StringSplit, SplitPath) {
  // Long enough to show that file and ext are cut to 255 characters while name is not.
  const std::string longName(300, 'n');
  struct Case {
    std::string path;
    Fields expected;
  } cases[] = {
      {"model/bin/sky003.png",
       {{"dir", "model/bin/"}, {"file", "sky003.png"}, {"name", "sky003"}, {"ext", "png"}}},
      {"a.b/c.d.e", {{"dir", "a.b/"}, {"file", "c.d.e"}, {"name", "c.d"}, {"ext", "e"}}},
      {"dir\\x.y", {{"dir", "dir\\"}, {"file", "x.y"}, {"name", "x"}, {"ext", "y"}}},
      {"data/readme",
       {{"dir", "data/"}, {"file", "readme"}, {"name", "readme"}, {"ext", "readme"}}},
      {"dir/.hidden", {{"dir", "dir/"}, {"file", ".hidden"}}},
      {"file.txt", {{"file", "file.txt"}}},
      {"d/", {{"dir", "d/"}, {"file", ""}, {"name", ""}, {"ext", ""}}},
      {"d/" + longName + ".x",
       {{"dir", "d/"},
        {"file", longName.substr(0, 255)},
        {"name", longName + ".x"},
        {"ext", longName.substr(0, 255)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(zu::splitPath(c.path), c.expected) << c.path;
}

TEST(StringSplit, Tokenizer) {
  struct Case {
    std::string line;
    Pieces expected;
  } cases[] = {
      {" \t \t", {}},
      {"abc", {"abc"}},
      {"abc ", {"abc"}},
      {"a\tb", {"a\tb"}},
      {"say \"hello world\"", {"say", "hello world"}},
      {"f(a b)", {"f", "a b"}},
      {"f(\"a b\")", {"f", "a b"}},
      {"x(\"q\") y", {"x", "q", "y"}},
      {"f( a)", {"f", " a"}},
      {"f()", {"f", ""}},
      {"a \"\" b", {"a", "", "b"}},
      {"a  b", {"a", "b"}},
      {"f(open", {"f", "open"}},
      {"say \"open", {"say", "open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(zu::splitTok(c.line), c.expected);
    // splitTok_hi takes a writable C string, so it gets a terminated copy of its own and c.line
    // stays as it was.
    std::vector<char> buffer(c.line.begin(), c.line.end());
    buffer.push_back('\0');
    EXPECT_EQ(copies(zu::splitTok_hi(buffer.data())), c.expected);
  }
}

// The last "=" parts key from value, so "b=x=y" gives "b=x" and "y". A later duplicate key wins,
// and a piece without "=" ends the reading, which drops "b=2" after "junk".
TEST(StringSplit, SplitMap) {
  const std::string longValue(300, 'v');
  struct Case {
    std::string text;
    Fields expected;
  } cases[] = {
      {"k=v", {{"k", "v"}}},
      {"k=", {{"k", ""}}},
      {"=v", {{"", "v"}}},
      {"a=1,b=x=y,a=3", {{"a", "3"}, {"b=x", "y"}}},
      {"a=1,junk,b=2", {{"a", "1"}}},
      {"a=1,,b=2", {{"a", "1"}}},
      {"a=1,b=2,", {{"a", "1"}, {"b", "2"}}},
      {"", {}},
      {"k=" + longValue, {{"k", longValue.substr(0, 255)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(zu::splitMap(c.text), c.expected) << c.text;
}

}  // namespace
