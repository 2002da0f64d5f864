/// @file Every text the master data carries can be drawn: the main font (with its per-character
/// fallbacks) has a glyph for each character, or the character is one of the inline icons, so no
/// player ever sees a missing-glyph box.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Utf8.h"
#include "engine/text/FontAtlas.h"
#include "game/content/ContentFixture.h"

namespace {

using stationtest::ContentTest;
using stationtest::RawElement;
using stationtest::readElements;

const char* const kTextFiles[] = {"data/txt_data.bin",   "data/event_sys.bin",
                                  "data/event_main.bin", "data/event_tutorial.bin",
                                  "data/event_sub.bin",  "data/system.bin",
                                  "data/obj_bg.bin",     "data/obj_put.bin",
                                  "data/obj_human.bin",  "data/event.bin",
                                  "data/trophy.bin"};

TEST_F(ContentTest, EveryTextOfTheDataHasAGlyphForEachCharacterInItsLanguage) {
  engine::RefPtr<engine::FontAtlas> atlas(engine::FontAtlas::create("res/ui/font_main.otf", 32));
  ASSERT_TRUE(atlas);
  // Inline icons are drawn as pictures in place of their characters.
  const game::MojiMap& icons = data->getSysMojiMap();
  EXPECT_TRUE(icons.contains("💰"));
  std::map<std::string, std::set<std::string>> missing;
  std::size_t texts = 0;
  for (const char* file : kTextFiles) {
    for (const RawElement& e : readElements(file)) {
      for (const auto& [key, value] : e.atts) {
        const bool text = key.rfind("text_", 0) == 0;
        if (!text && key != "talk") continue;
        ++texts;
        const std::vector<engine::Utf8Char> chars = engine::splitUtf8(value);
        for (const engine::ShapedGlyph& g : atlas->shape(chars)) {
          const engine::Utf8Char& c = chars[g.charIndex];
          const std::string character = value.substr(c.offset, c.length);
          if (g.glyph == 0 && c.code > 0x20 && !icons.contains(character))
            missing[std::string(file) + " " + key].insert(character);
        }
      }
    }
  }
  EXPECT_GT(texts, 0u) << "no texts were read";
  atlas = nullptr;
  engine::AutoreleasePool::instance().clear();
  for (const auto& [where, chars] : missing) {
    std::string list;
    for (const std::string& c : chars) list += c;
    ADD_FAILURE() << where << " has no glyph for: " << list;
  }
}

}  // namespace
