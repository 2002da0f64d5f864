/// @file Pictures of files let their CPU pixels go once uploaded and decode them again on demand.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Sprite;
using engine::Texture2D;

/// 4 x 4: the left half opaque red, the right half half-transparent white (so that the
/// premultiplied bytes differ from the file's).
void writeSplitPng(const std::string& name, unsigned char red = 255) {
  std::vector<unsigned char> px(4 * 4 * 4);
  for (int i = 0; i < 16; ++i) {
    unsigned char* p = &px[static_cast<size_t>(i) * 4];
    bool left = i % 4 < 2;
    p[0] = left ? red : 255;
    p[1] = p[2] = left ? 0 : 255;
    p[3] = left ? 255 : 128;
  }
  std::string full = stationtest::writableDir() + name;
  ASSERT_NE(stbi_write_png(full.c_str(), 4, 4, 4, px.data(), 16), 0);
}

class FileTextureTest : public enginetest::Gles2Test {
 protected:
  /// A scene showing the textures 16 x 16 in the middle of the surface.
  static void show(std::initializer_list<Texture2D*> textures) {
    engine::Scene* scene = runScene();
    for (Texture2D* texture : textures) {
      Sprite* s = Sprite::createWithTexture(texture);
      s->setScale(4.0f);
      s->setPosition(48, 32);
      scene->addChild(s);
    }
  }
};

TEST_F(FileTextureTest, APictureOfAFileIsDecodedAgainForAnotherSurfaceAndForReaders) {
  writeSplitPng("split.png");
  Texture2D* texture = engine::TextureCache::instance().addImage("split.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->hasPixelsInMemory());  // nothing needs them before the first draw
  const std::vector<unsigned char> decoded = texture->getPixels();
  ASSERT_EQ(decoded.size(), 4u * 4 * 4);
  EXPECT_EQ(decoded[8 + 0], 128);  // premultiplied white

  show({texture});
  enginetest::Pixels first = drawFrame();
  EXPECT_EQ(std::vector<int>(first.at(43, 32), first.at(43, 32) + 3),
            (std::vector<int>{255, 0, 0}));
  EXPECT_GE(first.at(53, 32)[0], 127);
  EXPECT_FALSE(texture->hasPixelsInMemory());

  // A new surface brings a new device, which has no copy yet.
  engine::OffscreenView* second = engine::OffscreenView::create(surfaceWidth(), surfaceHeight());
  ASSERT_NE(second, nullptr);
  director().setView(second);
  show({texture});
  enginetest::Pixels again = drawFrame();
  EXPECT_EQ(again.rgba, first.rgba);
  EXPECT_FALSE(texture->hasPixelsInMemory());

  EXPECT_EQ(texture->getPixels(), decoded);
  EXPECT_TRUE(texture->hasPixelsInMemory());
}

TEST_F(FileTextureTest,
       PicturesOfMemoryAndEditedPicturesKeepTheirPixelsAndAChangedFileShowsNothing) {
  const std::vector<unsigned char> green = {0, 255, 0, 255};
  Texture2D* memory = Texture2D::createWithPixels(green.data(), 1, 1, true);
  writeSplitPng("edited.png");
  Texture2D* edited = engine::TextureCache::instance().addImage("edited.png");
  writeSplitPng("changed.png");
  Texture2D* changed = engine::TextureCache::instance().addImage("changed.png");
  ASSERT_TRUE(memory && edited && changed);
  ASSERT_TRUE(edited->updateRegion(3, 3, 1, 1, green.data()));
  const std::vector<unsigned char> editedPixels = edited->getPixels();

  show({memory, edited, changed});
  frame();
  EXPECT_TRUE(memory->hasPixelsInMemory());
  EXPECT_EQ(memory->getPixels(), green);
  EXPECT_TRUE(edited->hasPixelsInMemory());
  EXPECT_EQ(edited->getPixels(), editedPixels);

  // The file changed under a texture that gave its pixels back: not another picture, nothing.
  ASSERT_FALSE(changed->hasPixelsInMemory());
  writeSplitPng("changed.png", 200);
  EXPECT_EQ(changed->getPixels(), std::vector<unsigned char>(4 * 4 * 4, 0));
}

}  // namespace
