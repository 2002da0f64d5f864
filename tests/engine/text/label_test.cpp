/// @file Labels: fonts from assets or the system, wrapping, alignment, letters and effects.
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/TwoDFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/text/FontLocator.h"

namespace {

using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

class LabelTest : public enginetest::TwoDTest {
 protected:
  // The atlas cache outlives a single test, so it is emptied here. Otherwise fonts and glyph pages
  // of one test could show up in the next, which may expect a system font or an atlas without
  // pages.
  void TearDown() override {
    TwoDTest::TearDown();
    engine::FontAtlasCache::instance().purgeCachedData();
  }
  // Asks for the asset font, which is absent unless a test puts it there, so the label normally
  // falls back to a system font. A null result is reported as a failure but still returned,
  // because ASSERT macros cannot be used in a function that returns a value.
  static Label* label(const std::string& text, float size = 40) {
    Label* l = Label::createWithTTF(text, "res/ui/font_main.otf", size);
    EXPECT_NE(l, nullptr);
    return l;
  }
  // The position is the left edge of the letter at half the height of its line, matching the
  // anchor (0, 0.5) of letter sprites. Equal x therefore means equal left edges, and y falls from
  // line to line.
  static Vec2 letterAt(Label* l, int i) {
    Vec2 p;
    EXPECT_TRUE(l->getLetterPosition(i, p)) << i;
    return p;
  }
  // Reads the layout directly without a bounds check, so i must be a valid letter index.
  static float advance(Label* l, int i) { return l->getLayout().letters[i].advance; }
};

TEST_F(LabelTest, AssetFontWhenPresentElseASystemFont) {
  Label* fallback = label("abc");
  std::string system = engine::FontLocator::instance().defaultFont();
  ASSERT_FALSE(system.empty());
  EXPECT_EQ(fallback->getFontAtlas()->getPrimaryPath(), system);

  std::filesystem::create_directories(stationtest::writableDir() + "res/ui");
  std::filesystem::copy_file("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
                             stationtest::writableDir() + "res/ui/font_main.otf");
  // The first lookup of this path ended at the system font. Both the file entries and the atlases
  // are dropped so that the second label looks for the path afresh and finds the new file.
  engine::FileUtils::instance().purgeCachedEntries();
  engine::FontAtlasCache::instance().purgeCachedData();
  Label* own = label("abc");
  EXPECT_EQ(own->getFontAtlas()->getPrimaryPath(),
            stationtest::writableDir() + "res/ui/font_main.otf");
  // The label made before the purge keeps drawing with its own atlas.
  EXPECT_EQ(fallback->getFontAtlas()->getPrimaryPath(), system);
}

TEST_F(LabelTest, LatinWrapsAtBlanksAndShortTextKeepsItsWidth) {
  Label* probe = label("aaa bbb");
  float twoWords = probe->getContentSize().width;

  Label* l = label("aaa bbb ccc");
  float oneLine = l->getContentSize().height;
  l->setMaxLineWidth(twoWords + 1);
  EXPECT_EQ(l->getStringNumLines(), 2);
  EXPECT_FLOAT_EQ(l->getContentSize().width, twoWords);
  EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * l->getLineHeight());
  EXPECT_FLOAT_EQ(oneLine, l->getLineHeight());
  EXPECT_EQ(l->getLayout().letters[7].line, 0);  // the blank hangs at the end of line 0
  EXPECT_EQ(l->getLayout().letters[8].line, 1);
  EXPECT_FLOAT_EQ(letterAt(l, 8).x, letterAt(l, 0).x);
  EXPECT_LT(letterAt(l, 8).y, letterAt(l, 0).y);

  // A word longer than the line breaks inside itself rather than overflow.
  l->setString("abcdefghij");
  // The limit is four and a half times the width of "a". If the letters were equally wide, ten of
  // them would split into 4, 4 and 2.
  l->setMaxLineWidth(advance(l, 0) * 4.5f);
  EXPECT_EQ(l->getStringNumLines(), 3);

  Label* shortText = label("ab");
  float natural = shortText->getContentSize().width;
  // The limit is a maximum and not a fixed width, so text that fits is not widened to it.
  shortText->setMaxLineWidth(1000);
  EXPECT_FLOAT_EQ(shortText->getContentSize().width, natural);
}

TEST_F(LabelTest, JapaneseWrapsBetweenCharacters) {
  Label* l = label("あいうえお");
  float a = advance(l, 0);
  ASSERT_GT(a, 0);
  // Two characters fit in 2.5 advances, so five split into 2, 2 and 1 although the text has no
  // blanks.
  l->setMaxLineWidth(a * 2.5f);
  EXPECT_EQ(l->getStringNumLines(), 3);
  EXPECT_EQ(l->getLayout().letters[1].line, 0);
  EXPECT_EQ(l->getLayout().letters[2].line, 1);
  EXPECT_EQ(l->getLayout().letters[4].line, 2);
  EXPECT_FLOAT_EQ(letterAt(l, 2).x, letterAt(l, 0).x);
  EXPECT_FLOAT_EQ(letterAt(l, 3).x, letterAt(l, 1).x);
}

TEST_F(LabelTest, LettersCountCharactersWithLineBreaksAndFourByteOnes) {
  // 💰 is four bytes, ⛏ three; the line feed is a letter of its own.
  Label* l = label(
      "a\xF0\x9F\x92\xB0\nb\xE2\x9B\x8F"
      "c");
  // The letters are a, the coin, the line feed, b, the pick and c, at indices 0 to 5. Index 6 is
  // thus the first past the end. The literal above is split before "c" because a hex escape would
  // take that letter in as another digit.
  ASSERT_EQ(l->getStringLength(), 6);
  EXPECT_EQ(l->getStringNumLines(), 2);
  EXPECT_GT(letterAt(l, 1).x, letterAt(l, 0).x);
  EXPECT_FLOAT_EQ(letterAt(l, 3).x, letterAt(l, 0).x);
  EXPECT_EQ(l->getLayout().letters[3].line, 1);
  EXPECT_GT(letterAt(l, 5).x, letterAt(l, 4).x);
  EXPECT_EQ(l->getLetter(6), nullptr);
  EXPECT_EQ(l->getLetter(-1), nullptr);

  engine::Sprite* coin = l->getLetter(1);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->getParent(), l);
  EXPECT_EQ(coin->getPosition(), letterAt(l, 1));
  EXPECT_EQ(coin->getAnchorPoint(), Vec2(0.0f, 0.5f));
  EXPECT_NE(coin->getTexture(), nullptr);  // a system face with the glyph was found
  // The sprite is made once and kept, so asking again yields the same object.
  EXPECT_EQ(l->getLetter(1), coin);
  EXPECT_EQ(l->getLetter(2)->getTexture(), nullptr);  // a line feed has no picture

  // A new text drops the old letters; asking again gives letters of the new text.
  l->setString("xy");
  EXPECT_EQ(coin->getParent(), nullptr);
  EXPECT_EQ(l->getLetter(1)->getPosition(), letterAt(l, 1));
}

TEST_F(LabelTest, LetterSpritesFollowRelayoutAndHideTheirGlyph) {
  engine::Scene* scene = runScene();
  // The literal is split before "cd" because both letters are hex digits and would become part of
  // the escape.
  Label* l = label(
      "ab\xE2\x96\xA0"
      "cd");
  scene->addChild(l);
  frame();
  // Sums the vertices of the latest drawn frame, so frame() must run between a change and the next
  // count. Five glyphs of four vertices give 20, and hiding one leaves 16.
  auto vertices = [] {
    uint32_t n = 0;
    for (const auto* c : drawnTriangles()) n += c->getTriangles().vertexCount;
    return n;
  };
  uint32_t all = vertices();
  EXPECT_EQ(all, 5u * 4u);

  engine::Sprite* square = l->getLetter(2);
  frame();
  EXPECT_EQ(vertices(), all);  // drawn by its sprite now, not twice
  square->setVisible(false);
  frame();
  EXPECT_EQ(vertices(), all - 4);

  l->setAlignment(TextHAlignment::RIGHT);
  l->setDimensions(600, 0);
  // The sprite has moved without a frame in between, so changing the box updates existing letter
  // sprites at once.
  EXPECT_EQ(square->getPosition(), letterAt(l, 2));
  EXPECT_GT(square->getPositionX(), 300.0f);
}

TEST_F(LabelTest, AlignmentInAFixedBox) {
  Label* l = label("ab\nabcd");
  float longLine = l->getContentSize().width;
  // The first line is "ab", so its width is the sum of two advances. With 44, for example, the
  // expected left edges in the box of 500 would be 0, 228 and 456.
  float shortLine = advance(l, 0) + advance(l, 1);
  struct Case {
    TextHAlignment h;
    float expectedX0;
  } cases[] = {
      {TextHAlignment::LEFT, 0},
      {TextHAlignment::CENTER, (500 - shortLine) / 2},
      {TextHAlignment::RIGHT, 500 - shortLine},
  };
  l->setDimensions(500, 300);
  for (const Case& c : cases) {
    l->setAlignment(c.h, TextVAlignment::TOP);
    EXPECT_NEAR(letterAt(l, 0).x, c.expectedX0, 0.01f) << static_cast<int>(c.h);
  }
  EXPECT_EQ(l->getContentSize(), engine::Size(500, 300));
  EXPECT_GT(longLine, shortLine);
  float lh = l->getLineHeight();
  // y grows upwards from the bottom of the box. With a line height of 40 the middle of the first
  // line is at 280 for TOP. For BOTTOM the second line, which starts at letter 3, is at 20. For
  // CENTER the two lines span 110 to 190, which puts the first at 170.
  EXPECT_NEAR(letterAt(l, 0).y, 300 - lh / 2, 0.01f);
  l->setVerticalAlignment(TextVAlignment::BOTTOM);
  EXPECT_NEAR(letterAt(l, 3).y, lh / 2, 0.01f);
  l->setVerticalAlignment(TextVAlignment::CENTER);
  EXPECT_NEAR(letterAt(l, 0).y, 150 + lh / 2, 0.01f);
}

TEST_F(LabelTest, OutlineAndShadowDrawBeneathTheFill) {
  engine::Scene* scene = runScene();
  Label* l = label("Hi");
  engine::Size plain = l->getContentSize();
  l->setTextColor(engine::Color4B(255, 255, 255, 255));
  l->enableOutline(engine::Color4B(255, 0, 0, 255), 5);
  l->enableShadow(engine::Color4B(0, 0, 0, 128), engine::Size(7, -7), 1);
  // The outline of 5 adds 5 on each side, hence 10 in both directions. The shadow does not enlarge
  // the content size.
  EXPECT_EQ(l->getContentSize(), engine::Size(plain.width + 10, plain.height + 10));
  scene->addChild(l);
  frame();

  auto drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 3u);
  const engine::SpriteVertex& shadow = drawn[0]->getTriangles().vertices[0];
  const engine::SpriteVertex& outline = drawn[1]->getTriangles().vertices[0];
  const engine::SpriteVertex& fill = drawn[2]->getTriangles().vertices[0];
  EXPECT_EQ(shadow.color, engine::Color4B(0, 0, 0, 128));
  EXPECT_EQ(outline.color, engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(fill.color, engine::Color4B(255, 255, 255, 255));
  // Offset by (7, -7), less the one pixel the blur spreads it by.
  EXPECT_FLOAT_EQ(shadow.position.x - outline.position.x, 7.0f - 1.0f);
  EXPECT_LT(outline.position.x, fill.position.x);  // the border reaches out of the glyph

  l->setOpacity(0);
  frame();
  // The fill is still drawn as the third command at opacity 0, but with zero alpha.
  EXPECT_EQ(drawnTriangles()[2]->getTriangles().vertices[0].color.a, 0);
}

TEST_F(LabelTest, ShadowBlurSpreadsTheGlyphsInkByItsRadius) {
  engine::Scene* scene = runScene();
  Label* l = label("I", 30);
  l->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(), 4);
  scene->addChild(l);
  frame();
  auto drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 2u);
  const engine::SpriteVertex* shadow = drawn[0]->getTriangles().vertices;
  const engine::SpriteVertex* fill = drawn[1]->getTriangles().vertices;
  // Bottom left and top right corners: four pixels more on every side.
  EXPECT_FLOAT_EQ(fill[0].position.x - shadow[0].position.x, 4.0f);
  EXPECT_FLOAT_EQ(fill[0].position.y - shadow[0].position.y, 4.0f);
  EXPECT_FLOAT_EQ(shadow[3].position.x - fill[3].position.x, 4.0f);
  EXPECT_FLOAT_EQ(shadow[3].position.y - fill[3].position.y, 4.0f);

  // The same ink, spread thinner and reaching into the margin.
  engine::FontAtlas* atlas = l->getFontAtlas();
  const engine::ShapedGlyph& g = l->getLayout().glyphs.at(0).glyph;
  // Measures one glyph's rectangle in its atlas page: the sum of coverage, the highest value, and
  // the highest value in the second row and column.
  auto ink = [atlas](const engine::AtlasGlyph& ag, long& total, int& peak, int& edge) {
    const auto& px = atlas->getPage(ag.page)->getPixels();
    total = 0, peak = 0, edge = 0;
    int x0 = static_cast<int>(ag.rect.origin.x), y0 = static_cast<int>(ag.rect.origin.y);
    int w = static_cast<int>(ag.rect.size.width), h = static_cast<int>(ag.rect.size.height);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int bpp = atlas->getPage(ag.page)->getBytesPerPixel();
        // Rows are getPageSize() pixels wide, and the last byte of a pixel holds the coverage. For
        // row 2 and column 3 of a page 512 wide with 4 bytes per pixel, the index is (2 * 512 + 3)
        // * 4 + 3 = 4111.
        int a = px[((static_cast<size_t>(y0 + y) * atlas->getPageSize()) + x0 + x) * bpp + bpp - 1];
        total += a;
        peak = std::max(peak, a);
        if (x == 1 || y == 1) edge = std::max(edge, a);
      }
  };
  long sharpInk, blurInk;
  int sharpPeak, blurPeak, sharpEdge, blurEdge;
  ink(atlas->getGlyph(g.face, g.glyph, 0), sharpInk, sharpPeak, sharpEdge);
  ink(atlas->getGlyph(g.face, g.glyph, 0, 4), blurInk, blurPeak, blurEdge);
  // Blurring moves ink without adding any, so the sums may differ by rounding only. A sharp sum of
  // 10000 allows 9800 to 10200.
  EXPECT_NEAR(static_cast<double>(blurInk), static_cast<double>(sharpInk), sharpInk * 0.02);
  EXPECT_LT(blurPeak, sharpPeak);
  EXPECT_GT(blurEdge, 0);
}

TEST_F(LabelTest, GlyphsAreRasterisedOnlyWhenNeeded) {
  Label* l = label("lazy", 33);
  EXPECT_EQ(l->getFontAtlas()->getPageCount(), 0u);
  EXPECT_GT(l->getContentSize().width, 0);
  // Called for its effect: the layout above needed no pixels, and making a letter sprite is what
  // rasterises the glyph and creates the first page.
  l->getLetter(0);
  ASSERT_EQ(l->getFontAtlas()->getPageCount(), 1u);
  const auto& page = l->getFontAtlas()->getPage(0)->getPixels();
  bool inked = false;
  for (unsigned char p : page) inked = inked || p != 0;
  EXPECT_TRUE(inked);
}

}  // namespace
