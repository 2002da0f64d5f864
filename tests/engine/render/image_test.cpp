/// @file Picture decoding: PNG and JPEG by content, whatever the name; anything else refused.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/TwoDFixture.h"

namespace {

using enginetest::TwoDTest;

class ImageTest : public TwoDTest {};

TEST_F(ImageTest, DecodesPngAndJpegByContent) {
  writePng("a.png", 3, 2, 10, 20, 30, 128);
  engine::Image png;
  ASSERT_TRUE(png.initWithFile("a.png"));
  EXPECT_EQ(png.getWidth(), 3);
  EXPECT_EQ(png.getHeight(), 2);
  EXPECT_EQ(png.getData()[0], 10);
  EXPECT_EQ(png.getData()[3], 128);

  // A JPEG under a ".png" name: the content decides.
  unsigned char rgb[4 * 4 * 3];
  for (unsigned char& c : rgb) c = 200;
  std::string full = stationtest::writableDir() + "photo.png";
  ASSERT_TRUE(stbi_write_jpg(full.c_str(), 4, 4, 3, rgb, 90));
  engine::Image jpg;
  ASSERT_TRUE(jpg.initWithFile(full));
  EXPECT_EQ(jpg.getWidth(), 4);
  EXPECT_NEAR(jpg.getData()[0], 200, 3);
  EXPECT_EQ(jpg.getData()[3], 255);
}

TEST_F(ImageTest, RefusesMissingOtherAndDamagedFiles) {
  engine::Image img;
  EXPECT_FALSE(img.initWithFile("nothing.png"));
  { std::ofstream(stationtest::writableDir() + "text.png") << "not a picture"; }
  EXPECT_FALSE(img.initWithFile("text.png"));
  // A PNG signature followed by garbage.
  const unsigned char broken[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I'};
  EXPECT_FALSE(img.initWithEncodedData(broken, sizeof broken));
  EXPECT_TRUE(img.isEmpty());
  EXPECT_FALSE(img.getError().empty());
}

}  // namespace
