/*
 * Checks that the font names used by the game lead to installed faces and that the main font can
 * show sample text in each language. Names go through FontLocator; the glyph check shapes the text
 * with a FontAtlas and looks for characters left without a glyph.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Utf8.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLocator.h"
#include "game/assets/AssetFixture.h"

namespace {

using stationtest::AssetTest;

/// Characters that the face list gives no glyph for (the missing-glyph box), as text.
std::string missingGlyphs(const std::string& font, const std::string& text) {
  // Without an atlas a message is returned, since an empty result would mean that nothing is
  // missing.
  engine::RefPtr<engine::FontAtlas> atlas(engine::FontAtlas::create(font, 32));
  if (!atlas) return "(no font at all)";
  std::vector<engine::Utf8Char> chars = engine::splitUtf8(text);
  std::string missing;
  for (const engine::ShapedGlyph& g : atlas->shape(chars)) {
    // Shaping may join or reorder characters, so each glyph is traced back to its character
    // through charIndex.
    char32_t code = chars[g.charIndex].code;
    // Glyph 0 is the font's missing-glyph box. Spaces and control characters are left out, as they
    // need no picture.
    if (g.glyph == 0 && code > 0x20)
      missing += text.substr(chars[g.charIndex].offset, chars[g.charIndex].length);
  }
  return missing;
}

TEST_F(AssetTest, EveryFontNameTheGameUsesResolvesToAnInstalledFace) {
  engine::FontLocator& fonts = engine::FontLocator::instance();
  for (const char* name : {"res/ui/font_main.otf", "fonts/ANTSYPAN.TTF", "res/ui/JKG-M_3.ttf",
                           "fonts/PrintBold.otf"}) {
    std::string path = fonts.resolve(name);
    EXPECT_FALSE(path.empty()) << name;
    EXPECT_TRUE(std::filesystem::exists(path)) << name << " -> " << path;
  }
  EXPECT_NE(fonts.resolve("res/ui/font_main.otf"), fonts.resolve("fonts/PrintBold.otf"))
      << "the aliases are read";
}

TEST_F(AssetTest, TheMainFontShowsEveryLanguageOfTheGame) {
  const struct {
    const char* lang;
    const char* text;
  } samples[] = {
      {"ja", "駅のホームに電車が到着しました。きっぷを拝見します！"},
      {"en", "The train has arrived at platform 3. Mind the gap!"},
      {"ko", "열차가 승강장에 도착했습니다. 안녕하세요!"},
      {"zh", "列车已到达站台。欢迎乘坐，请注意安全。"},
      {"es", "¡El tren ha llegado al andén! ¿Señal? Pingüino, acción."},
      {"id", "Kereta telah tiba di peron. Selamat datang!"},
      {"hi", "ट्रेन प्लेटफ़ॉर्म पर आ गई है। स्वागत है!"},
      {"de", "Der Zug ist am Bahnsteig angekommen. Größe, Übung, Äpfel."},
      {"icons", "■ ×[p] 100%"},
  };
  // A failure prints the missing characters themselves beside the language.
  for (const auto& s : samples)
    EXPECT_EQ(missingGlyphs("res/ui/font_main.otf", s.text), "") << s.lang;
}

}  // namespace
