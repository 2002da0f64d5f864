/*
 * Runs XML through SaxParser and compares the callbacks, written as short strings, with an
 * expected list. One comparison thus covers the order of events, the attributes and how text is
 * split. Most tests parse from memory through read(); the others write a file, point FileUtils at
 * its folder and parse by name.
 */
#include "engine/platform/SaxParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/StationTest.h"

namespace {

class Recorder : public engine::SaxDelegate {
 public:
  void startElement(const char* name, const char** atts) override {
    std::string e = std::string("<") + name;
    // The attributes are a flat array of names and values ended by a null, hence the step of two:
    // a, 1, b, 2, null adds " a=1 b=2".
    for (int i = 0; atts[i]; i += 2) e += std::string(" ") + atts[i] + "=" + atts[i + 1];
    events.push_back(e);
  }
  void endElement(const char* name) override { events.push_back(std::string("/") + name); }
  // Text is taken by its length, so it need not end in a zero.
  void textHandler(const char* text, int len) override {
    events.push_back("'" + std::string(text, len) + "'");
  }
  std::vector<std::string> events;
};

// Returns the events even when the parse fails, which is how the tests see what came before a
// fault.
std::vector<std::string> read(const std::string& doc, bool* ok = nullptr) {
  Recorder rec;
  engine::SaxParser parser;
  parser.setDelegate(&rec);
  const bool result = parser.parse(doc.data(), doc.size());
  if (ok) *ok = result;
  return rec.events;
}

using Events = std::vector<std::string>;

TEST(SaxParser, DeliversElementsAttributesAndJoinedText) {
  bool ok = false;
  // The entity and the line break inside the text must not split it into several events, and the
  // line break before the root gives none.
  EXPECT_EQ(read("<?xml version=\"1.0\"?>\n<r a='1' b=\"x&amp;y\">one &lt; "
                 "two\n\xE6\x97\xA5\xE6\x9C\xAC<e/></r>",
                 &ok),
            (Events{"<r a=1 b=x&y", "'one < two\n\xE6\x97\xA5\xE6\x9C\xAC'", "<e", "/e", "/r"}));
  EXPECT_TRUE(ok);
}

TEST(SaxParser, RepeatedAttributeKeepsTheLaterValueAndTheReadGoesOn) {
  // XML forbids repeated attributes, but here the last one wins and keeps its own place: id=1 x=3
  // id=2 becomes x=3 id=2. The second row also has '>' and '/' inside quotes, where they must not
  // end the tag.
  const struct {
    const char* doc;
    Events events;
  } cases[] = {
      {"<r><m id=\"1\" x='3' id=\"2\"/><n/></r>", {"<r", "<m x=3 id=2", "/m", "<n", "/n", "/r"}},
      {"<m a='1'\n   a = \"2>\" a='3' b='/'>t</m>", {"<m a=3 b=/", "'t'", "/m"}},
      {"<r>x<a k='1' k='2'/>y<b k='3' k='4'/></r>",
       {"<r", "'x'", "<a k=2", "/a", "'y'", "<b k=4", "/b", "/r"}},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(read(c.doc, &ok), c.events) << c.doc;
    EXPECT_TRUE(ok) << c.doc;
  }
}

TEST(SaxParser, MalformedDocumentDeliversWhatCameBeforeTheFault) {
  engine::setLogLevel(engine::LogLevel::Error);
  // No end events are made up for elements left open: in the first row b never gets one. A start
  // tag with a fault inside it, as in the third row, is not delivered at all.
  const struct {
    const char* doc;
    Events events;
  } cases[] = {
      {"<r><a/><b x='1'>t<c/></r>", {"<r", "<a", "/a", "<b x=1", "'t'", "<c", "/c"}},
      {"<r><a/>tail", {"<r", "<a", "/a", "'tail'"}},
      {"<r><a x='1' & /></r>", {"<r"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    bool ok = true;
    EXPECT_EQ(read(c.doc, &ok), c.events) << c.doc;
    EXPECT_FALSE(ok) << c.doc;
  }
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST(SaxParser, FindsFilesThroughTheSearchPathsAndMissingFilesDeliverNothing) {
  auto& files = engine::FileUtils::instance();
  const std::string root = stationtest::writableDir();
  files.setAssetRoot(root);
  files.setSearchPaths({"res"});
  ASSERT_TRUE(files.createDirectory(root + "res"));
  std::FILE* f = std::fopen((root + "res/list.xml").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<data><model id='a'/></data>", f);
  std::fclose(f);

  Recorder rec;
  engine::SaxParser parser;
  parser.setDelegate(&rec);
  // The file lies in res/, so the bare name is found only through the search path.
  EXPECT_TRUE(parser.parse(std::string("list.xml")));
  EXPECT_EQ(rec.events, (Events{"<data", "<model id=a", "/model", "/data"}));

  rec.events.clear();
  engine::setLogLevel(engine::LogLevel::Error);
  EXPECT_FALSE(parser.parse(std::string("model/none.xml")));
  engine::setLogLevel(engine::LogLevel::Info);
  EXPECT_TRUE(rec.events.empty());

  // FileUtils is shared by the process, so later tests would otherwise look in this folder.
  files.setSearchPaths({});
  files.setAssetRoot("");
}

}  // namespace

TEST(SaxParser, ABrokenFileIsNamedWithTheLineOfItsFault) {
  auto& files = engine::FileUtils::instance();
  const std::string root = stationtest::writableDir();
  files.setAssetRoot(root);
  std::FILE* f = std::fopen((root + "broken.xml").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<data>\n<a/>\n<b x='1' y=></b></data>", f);
  std::fclose(f);

  Recorder rec;
  engine::SaxParser parser;
  parser.setDelegate(&rec);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(parser.parse(std::string("broken.xml")));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broken.xml at line 3"), std::string::npos) << log;
  // One line break in the captured output means the fault is logged once.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  // Line breaks between elements count as text, and the faulty b is missing.
  EXPECT_EQ(rec.events, (Events{"<data", "'\n'", "<a", "/a", "'\n'"}));
  files.setAssetRoot("");
}
