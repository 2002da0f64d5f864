/*
 * Checks a pull reader for XML-like text. The tests loop on HasNext and Next and then ask for the
 * kind and texts of the current event; events() turns these into "kind:text" strings, with 0 for
 * the end, 1 for a start tag, 2 for an end tag, 3 for text and 4 for a comment. The reader is
 * lenient: malformed input gives no error but has to reach the end in a limited number of steps.
 */
#include "zul/XmlStreamReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zul::XmlStreamReader;

// The reader gets an exactly sized heap copy without a trailing zero, so ASan reports any read
// past the end.
struct Doc {
  explicit Doc(const std::string& text) : bytes(text.begin(), text.end()) {}
  XmlStreamReader reader() const {
    // An empty vector's data() need not be null, so the empty document is given as null with size
    // 0.
    return XmlStreamReader(bytes.empty() ? nullptr : bytes.data(),
                           static_cast<std::uint32_t>(bytes.size()));
  }
  std::vector<char> bytes;
};

// Every event as "kind:text"; fails when the loop would not end.
std::vector<std::string> events(const std::string& text) {
  Doc doc(text);
  XmlStreamReader xml = doc.reader();
  std::vector<std::string> seen;
  // The bound grows with the input, 20 for a text of 8 characters, so a reader that stands still
  // fails the test instead of looping for ever.
  const std::size_t limit = 2 * text.size() + 4;
  while (xml.HasNext()) {
    if (seen.size() > limit) {
      ADD_FAILURE() << "no progress";
      break;
    }
    xml.Next();
    std::string what;
    switch (xml.GetKind()) {
      case XmlStreamReader::kStartTag:
      case XmlStreamReader::kEndTag:
        what = xml.GetName();
        break;
      case XmlStreamReader::kText:
        what = xml.GetCharacters();
        break;
      case XmlStreamReader::kComment:
        what = xml.GetComment();
        break;
      default:
        break;
    }
    seen.push_back(std::to_string(xml.GetKind()) + ":" + what);
  }
  return seen;
}

using Events = std::vector<std::string>;

TEST(XmlStreamReader, ReportsEventsInOrder) {
  // Text is reported after a start tag, even if it is only white space, but not after an end tag:
  // "tail" is passed over. "<c/>" gives one start tag named "c/" and no end tag.
  struct Case {
    std::string text;
    Events expected;
  } cases[] = {
      {"<a>x</a>", {"1:a", "3:x", "2:a", "0:"}},
      {"<?xml version=\"1.0\"?>\n<?pi x?> <r>t</r>", {"1:r", "3:t", "2:r", "0:"}},
      {"<r><--note--></r>", {"1:r", "4:note", "2:r", "0:"}},
      {"<a></a>tail<b>", {"1:a", "2:a", "1:b", "0:"}},
      {"<a b=\"1\">\n <c/></a>", {"1:a", "3:\n ", "1:c/", "2:a", "0:"}},
      // Text after a comment or before the first tag is never reported, but it is passed.
      {"<--c-->text<b>", {"4:c", "0:", "1:b", "0:"}},
      {"hello<a>", {"1:a", "0:"}},
      // "<!" and a lone "-" read as start tags.
      {"<r><!x><-y></r>", {"1:r", "1:!x", "1:-y", "2:r", "0:"}},
  };
  for (const Case& c : cases) EXPECT_EQ(events(c.text), c.expected) << c.text;
}

TEST(XmlStreamReader, TwoByteCharactersKeepTheirSecondByte) {
  // The byte 0x81 takes the next one with it, so the ">" or "-" behind it belongs to the name or
  // comment and does not end it.
  EXPECT_EQ(events("<\x81>b>"), (Events{"1:\x81>b", "0:"}));
  EXPECT_EQ(events("<--\x81-x-->"), (Events{"4:\x81-x", "0:"}));
}

TEST(XmlStreamReader, MalformedInputEndsTheStream) {
  for (const char* text : {"", "<", "<a", "</", "<--", "<--x-", "<?never closed", "<!x>", "<a>\x81",
                           "<\x81", "\x81", "<a b=\"1>", "   ", "<<<<", "<a>x<"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    Doc doc(text);
    XmlStreamReader xml = doc.reader();
    std::size_t calls = 0;
    while (xml.HasNext() && calls++ <= 2 * doc.bytes.size() + 4) {
      xml.Next();
      // The getters are called whatever the kind, since none of them may read past the end.
      xml.GetName();
      xml.GetCharacters();
      xml.GetComment();
      // The <= also asks for the index one past the last attribute.
      for (int i = 0; i <= xml.GetAttributeCount(); ++i) {
        xml.GetAttributeName(i);
        xml.GetAttributeValue(i);
      }
    }
    EXPECT_FALSE(xml.HasNext()) << "no progress";
  }
}

TEST(XmlStreamReader, ReadsAttributesOfTheCurrentStartTag) {
  Doc doc("<item a=\"1\" bb = \"two words\" raw=\"&amp;\">text</item>");
  XmlStreamReader xml = doc.reader();
  xml.Next();
  ASSERT_EQ(xml.GetKind(), XmlStreamReader::kStartTag);
  EXPECT_EQ(xml.GetAttributeCount(), 3);
  // The fourth entry is one past the last attribute and reads as empty; "&amp;" comes back
  // undecoded.
  const char* names[] = {"a", "bb", "raw", ""};
  const char* values[] = {"1", "two words", "&amp;", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(xml.GetAttributeName(i), names[i]) << i;
    EXPECT_EQ(xml.GetAttributeValue(i), values[i]) << i;
  }
  EXPECT_EQ(xml.GetAttributeName(-1), "");
  xml.Next();
  ASSERT_EQ(xml.GetKind(), XmlStreamReader::kText);
  EXPECT_EQ(xml.GetAttributeCount(), 0) << "only a start tag has attributes";
  EXPECT_EQ(xml.GetAttributeName(0), "");
  EXPECT_EQ(xml.GetAttributeValue(0), "");
}

TEST(XmlStreamReader, AttributeQuirks) {
  struct Case {
    std::string tag;
    int count;
    std::string name0, value0;
  } cases[] = {
      {"<x v=\"a=b\">", 2, "v", "a=b"},  // every "=" counts, quoted or not
      {"<x v='1'>", 1, "v'1'", ""},      // single quotes are not recognised
      {"<x v=\"1\"", 1, "v", ""},        // no ">": no value
      {"<x v=\"1>\">", 1, "v", ""},      // the closing quote lies after the first ">"
      {"<x>", 0, "", ""},
      {"<x", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Doc doc(c.tag);
    XmlStreamReader xml = doc.reader();
    xml.Next();
    // Even "<x" without a closing ">" counts as a start tag.
    ASSERT_EQ(xml.GetKind(), XmlStreamReader::kStartTag);
    EXPECT_EQ(xml.GetAttributeCount(), c.count);
    EXPECT_EQ(xml.GetAttributeName(0), c.name0);
    EXPECT_EQ(xml.GetAttributeValue(0), c.value0);
  }
}

}  // namespace
