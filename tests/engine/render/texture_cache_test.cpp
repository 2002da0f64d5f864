/// @file The texture cache and the sprite-frame cache: sharing, removal, and what survives it.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/TwoDFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

using enginetest::TwoDTest;

class TextureCacheTest : public TwoDTest {
 protected:
  // One cache shared by the whole process, so the exact counts in these tests depend on it being
  // empty at the start of each.
  engine::TextureCache& cache() { return engine::TextureCache::instance(); }
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheSpelling) {
  writePng("img/a.png", 4, 4);
  engine::Texture2D* t = cache().addImage("img/a.png");
  ASSERT_NE(t, nullptr);
  // The relative name and the full path lead to the same file, so the second request returns the
  // first texture and the count stays at one.
  EXPECT_EQ(cache().addImage(stationtest::writableDir() + "img/a.png"), t);
  EXPECT_EQ(cache().getTextureForKey("img/a.png"), t);
  EXPECT_EQ(cache().getTextureCount(), 1u);
  // A file that can't be found gives null and adds no entry, as the unchanged count shows.
  EXPECT_EQ(cache().addImage("img/missing.png"), nullptr);
  EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ATextureGivesBackTheNameItWasFirstAskedBy) {
  writePng("img/a.png", 4, 4);
  engine::Texture2D* t = cache().addImage("img/a.png");
  (void)cache().addImage(stationtest::writableDir() + "img/a.png");
  // The full path was asked for later and must not replace the short name.
  EXPECT_EQ(cache().getNameForTexture(t), "img/a.png");
  EXPECT_EQ(cache().getNameForTexture(nullptr), "");
  // Holds the texture through its removal; without a reference of its own the test could pass a
  // dangling pointer to the lookup below.
  engine::RefPtr<engine::Texture2D> kept(t);
  cache().removeTexture(t);
  EXPECT_EQ(cache().getNameForTexture(t), "");
}

TEST_F(TextureCacheTest, ANameFollowsTheSearchPaths) {
  writePng("country/ja/res/ui/title.png", 4, 4);
  writePng("country/en/res/ui/title.png", 8, 8);
  auto& files = engine::FileUtils::instance();
  // The same name stands for two files, depending on the search path in force. The sizes, 4 and 8
  // pixels, tell which one was loaded.
  files.setSearchPaths({"country/ja"});
  engine::Texture2D* ja = cache().addImage("res/ui/title.png");
  files.setSearchPaths({"country/en"});
  engine::Texture2D* en = cache().addImage("res/ui/title.png");
  ASSERT_TRUE(ja && en);
  EXPECT_EQ(en->getPixelsWide(), 8);
  // The lookup resolves the name through the current search path, so it finds the English texture
  // even though the Japanese one was loaded under the same name.
  EXPECT_EQ(cache().getTextureForKey("res/ui/title.png"), en);
}

TEST_F(TextureCacheTest, PixelsArePremultiplied) {
  writePng("half.png", 1, 1, 200, 100, 0, 128);
  engine::Texture2D* t = cache().addImage("half.png");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->hasPremultipliedAlpha());
  // Colour is scaled by alpha: 200 * 128 / 255 = 100.4 gives 100, and 100 * 128 / 255 = 50.2 gives
  // 50. Alpha itself stays 128.
  EXPECT_EQ(t->getPixels()[0], 100);
  EXPECT_EQ(t->getPixels()[1], 50);
  EXPECT_EQ(t->getPixels()[3], 128);
}

TEST_F(TextureCacheTest, RemovalKeepsTexturesInUseAlive) {
  writePng("used.png", 2, 2);
  writePng("idle.png", 2, 2);
  engine::Sprite* sprite = engine::Sprite::create("used.png");
  ASSERT_NE(sprite, nullptr);
  // Keeps the sprite, and through it the texture, alive when the frame below releases temporary
  // references.
  engine::RefPtr<engine::Sprite> keep(sprite);
  ASSERT_NE(cache().addImage("idle.png"), nullptr);
  frame();  // drains the pool: only the cache and the sprite hold references now

  // Drops only textures that nothing but the cache refers to: idle.png goes, used.png stays
  // because the sprite holds it.
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().getTextureForKey("idle.png"), nullptr);
  EXPECT_EQ(cache().getTextureForKey("used.png"), sprite->getTexture());

  // Empties the cache whether or not a texture is in use. The sprite's own reference keeps its
  // texture valid, though the cache no longer knows it.
  cache().removeAllTextures();
  EXPECT_EQ(cache().getTextureCount(), 0u);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
}

TEST_F(TextureCacheTest, RemoveByNameAfterTheFileIsGone) {
  writePng("screenshot.jpg", 2, 2);
  ASSERT_NE(cache().addImage("screenshot.jpg"), nullptr);
  std::remove((stationtest::writableDir() + "screenshot.jpg").c_str());
  // Forgets remembered file lookups, so the removal below has to work for a name that no longer
  // leads to a file.
  engine::FileUtils::instance().purgeCachedEntries();
  cache().removeTextureForKey("screenshot.jpg");
  EXPECT_EQ(cache().getTextureCount(), 0u);
  // A fresh screenshot under the same name is loaded again, not served stale.
  writePng("screenshot.jpg", 3, 3);
  ASSERT_NE(cache().addImage("screenshot.jpg"), nullptr);
  // The new picture is 3 pixels wide and the old one was 2, so a leftover entry would show here.
  EXPECT_EQ(cache().getTextureForKey("screenshot.jpg")->getPixelsWide(), 3);
}

TEST_F(TextureCacheTest, SpriteFramesByNameAndTheirRemoval) {
  auto& frames = engine::SpriteFrameCache::instance();
  writePng("sheet.png", 8, 8);
  engine::Texture2D* t = cache().addImage("sheet.png");
  // Frames without a rectangle cover the whole texture, which is why the sprite made from this one
  // measures 8 x 8.
  frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(t), "whole");
  frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(t, engine::Rect(0, 0, 4, 4)),
                        "corner");
  // A name already taken keeps its first frame.
  frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(t, engine::Rect(4, 4, 4, 4)),
                        "corner");
  // The first "corner" starts at x 0 and the refused one at x 4.
  EXPECT_EQ(frames.getSpriteFrameByName("corner")->getRect().origin.x, 0.0f);

  engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("whole"));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
  EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("none"), nullptr);
  // A reference from outside the cache, which marks "whole" as used and lets the test look at the
  // frame after its removal.
  engine::RefPtr<engine::SpriteFrame> held(frames.getSpriteFrameByName("whole"));
  // Releases the temporary references from creating the frames; until then "corner" would still
  // count as used.
  frame();

  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.getSpriteFrameByName("corner"), nullptr);
  EXPECT_EQ(frames.getSpriteFrameByName("whole"), held.get());
  // Removal by name takes the frame out even while it is in use, unlike the sweep for unused
  // frames above.
  frames.removeSpriteFrameByName("whole");
  EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
  // The frame taken out of the cache still has its texture, so whoever holds it can go on drawing.
  EXPECT_EQ(held->getTexture(), t);
}

}  // namespace
