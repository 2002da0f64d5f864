/*
 * Checks that mapped characters in a label become squares covered by picture icons, and that those
 * icons stay with their letters. Each test sets a text, runs the replacement and inspects the
 * label's string, its icon children and the visibility of its letters. The last one also renders a
 * frame and reads the draw commands, to prove that a moved icon is drawn at its new place without
 * a frame's delay.
 */
#include "util/FontSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Label;
using engine::Size;
using engine::Vec2;
using util::FontSprite;

// Supplies a label with font size 40 and two 32 by 32 pictures; the expected icon sizes and
// offsets below follow from that 40.
class FontSpriteTest : public enginetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writePng("moji/star.png", 32, 32);
    writePng("moji/coin.png", 32, 32);
    label = Label::createWithTTF("", "", 40);
    // A fatal failure here makes the framework skip the test body, so tests can use label without
    // a check.
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 300);
    scene->addChild(label);
  }
  std::vector<FontSprite*> icons() const {
    std::vector<FontSprite*> out;
    // Other kinds of children are passed over, so the counts cover icons only.
    for (engine::Node* child : label->getChildren())
      if (auto* icon = dynamic_cast<FontSprite*>(child)) out.push_back(icon);
    return out;
  }
  std::vector<int> iconLetters() const {
    std::vector<int> out;
    for (FontSprite* icon : icons()) out.push_back(icon->getLetterIndex());
    return out;
  }
  Vec2 letterAt(int index) const {
    Vec2 at;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. On failure the
    // test goes on with whatever at holds.
    EXPECT_TRUE(label->getLetterPosition(index, at));
    return at;
  }

  // Keys are characters and values are file names inside moji/. SetUp writes no none.png, which
  // makes the last entry the missing picture case.
  const util::MojiMap moji = {{"★", "star.png"}, {"¥", "coin.png"}, {"♪", "none.png"}};
  Label* label = nullptr;
};

TEST_F(FontSpriteTest, TextWithoutMappedCharactersStaysAsItIs) {
  label->setString("駅へようこそ\nwelcome ■");
  util::setLabelMojiIcon(label, moji);
  EXPECT_EQ(label->getString(), "駅へようこそ\nwelcome ■");
  EXPECT_TRUE(icons().empty());
}

TEST_F(FontSpriteTest, AddIconLeavesTheLabelAlone) {
  label->setString("★ab");
  util::setLabelAddIcon(label, {"star.png", "coin.png"});
  EXPECT_EQ(label->getString(), "★ab");
  EXPECT_TRUE(label->getChildren().empty());
}

TEST_F(FontSpriteTest, IconsCoverTheirLettersCountedByCharacter) {
  // Start, after a line break, after a four-byte character, twice the same one, at the end.
  label->setString("★ab\n¥c😀★★");
  util::setLabelMojiIcon(label, moji);
  EXPECT_EQ(label->getString(), "■ab\n■c😀■■");
  // The line break takes index 3 and the four-byte character counts once as 6, giving 0, 4, 7 and
  // 8. Counting bytes would put the icons on the wrong letters.
  EXPECT_EQ(iconLetters(), (std::vector<int>{0, 4, 7, 8}));
  for (FontSprite* icon : icons()) {
    SCOPED_TRACE(icon->getLetterIndex());
    const Vec2 letter = letterAt(icon->getLetterIndex());
    // 44 is the font size 40 times 1.1, whatever the picture's own 32.
    EXPECT_EQ(icon->getContentSize(), Size(44, 44));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The icon is anchored at its centre, so it sits 20, half the font size, to the right of the
    // letter's position.
    EXPECT_EQ(icon->getPosition(), Vec2(letter.x + 20, letter.y));
    EXPECT_FALSE(label->getLetter(icon->getLetterIndex())->isVisible());
  }
  for (int plain : {1, 2, 3, 5, 6}) EXPECT_TRUE(label->getLetter(plain)->isVisible()) << plain;
}

TEST_F(FontSpriteTest, AnotherCallKeepsOnlyTheIconsOfTheCurrentText) {
  label->setString("★★★");
  util::setLabelMojiIcon(label, moji);
  EXPECT_EQ(icons().size(), 3u);
  label->setString("x¥");
  util::setLabelMojiIcon(label, moji);
  EXPECT_EQ(iconLetters(), (std::vector<int>{1}));
  // The text is now "x■", so this call finds nothing to map, yet it still removes the icon of the
  // call before.
  util::setLabelMojiIcon(label, moji);  // squares are not keys of the map
  EXPECT_EQ(label->getString(), "x■");
  EXPECT_TRUE(icons().empty());
}

TEST_F(FontSpriteTest, AMissingPictureLeavesItsSquareShowing) {
  label->setString("♪★");
  util::setLabelMojiIcon(label, moji);
  // The character is replaced even though its picture fails to load, and its square stays visible
  // because no icon covers it.
  EXPECT_EQ(label->getString(), "■■");
  EXPECT_EQ(iconLetters(), (std::vector<int>{1}));
  EXPECT_TRUE(label->getLetter(0)->isVisible());

  EXPECT_EQ(FontSprite::create(label, 1, "moji/none.png", 1.1f), nullptr);
  // The text has two letters, so 1 is the last valid index.
  EXPECT_EQ(FontSprite::create(label, 2, "moji/star.png", 1.1f), nullptr);  // no such letter
  EXPECT_EQ(FontSprite::create(label, -1, "moji/star.png", 1.1f), nullptr);
  EXPECT_EQ(FontSprite::create(nullptr, 0, "moji/star.png", 1.1f), nullptr);
  util::setLabelMojiIcon(nullptr, moji);
}

TEST_F(FontSpriteTest, IconsFollowTheirLettersWhenTheTextIsLaidOutAgain) {
  label->setString("ab★");
  util::setLabelMojiIcon(label, moji);
  ASSERT_EQ(icons().size(), 1u);
  FontSprite* icon = icons()[0];
  const Vec2 before = icon->getPosition();
  label->setDimensions(600, 0);
  label->setAlignment(engine::TextHAlignment::RIGHT);
  const Vec2 letter = letterAt(2);
  // Guards the test itself: if the new layout had not moved the letter, an icon that never follows
  // would pass too.
  ASSERT_NE(letter.x + 20, before.x);
  // The label already gives the new letter position; the icon is only checked once a frame has
  // run.
  frame();
  EXPECT_EQ(icon->getPosition(), Vec2(letter.x + 20, letter.y));
  EXPECT_FLOAT_EQ(icon->getFontSize(), 40.0f);

  // Drawn at the new place in that same frame: the picture's centre in the world.
  const uint32_t star = engine::TextureCache::instance().addImage("moji/star.png")->getId();
  const engine::Vec2 expected = label->convertToWorldSpace(Vec2(letter.x + 20, letter.y));
  int drawn = 0;
  for (const engine::TrianglesCommand* command : drawnTriangles()) {
    if (command->getTextureId() != star) continue;
    ++drawn;
    const auto& triangles = command->getTriangles();
    engine::Vec3 centre;
    // Averages the corners after the command's transform, which gives the middle of the picture in
    // world units.
    for (uint32_t i = 0; i < triangles.vertexCount; ++i)
      centre += command->getTransform().transformPoint(triangles.vertices[i].position);
    centre = centre / static_cast<float>(triangles.vertexCount);
    EXPECT_NEAR(centre.x, expected.x, 0.01f);
    EXPECT_NEAR(centre.y, expected.y, 0.01f);
  }
  // Without this count the test would pass when no command used the star texture.
  EXPECT_EQ(drawn, 1);
}

}  // namespace
