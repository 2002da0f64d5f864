/// @file Font faces: one shared mapping per file, faces that outlive their siblings, bad files.
#include "engine/text/FontFace.h"

#include <gtest/gtest.h>
#include <harfbuzz/hb.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/StationTest.h"
#include "engine/text/FontFile.h"
#include "engine/text/FontLocator.h"

namespace {

TEST(FontFaceTest, FacesOfOneFileShareItsMappingAndEachKeepsItAlive) {
  const std::string system = engine::FontLocator::instance().defaultFont();
  ASSERT_FALSE(system.empty());
  // A copy of its own, so that no atlas of another test holds the file.
  const std::string path = stationtest::writableDir() + "/face.ttf";
  std::filesystem::copy_file(system, path);
  std::weak_ptr<const engine::FontFile> mapping;
  {
    auto small = std::make_unique<engine::FontFace>();
    auto large = std::make_unique<engine::FontFace>();
    ASSERT_TRUE(small->open(path, 12));
    ASSERT_TRUE(large->open(path, 48));
    ASSERT_NE(small->getFile(), nullptr);
    EXPECT_EQ(small->getFile(), large->getFile());
    mapping = engine::FontFile::open(path);
    EXPECT_EQ(mapping.lock().get(), large->getFile());

    small.reset();
    // The survivor still shapes and renders from the shared bytes.
    hb_codepoint_t glyph = 0;
    ASSERT_TRUE(hb_font_get_nominal_glyph(large->getShaper(), 'W', &glyph));
    engine::GlyphBitmap bitmap;
    ASSERT_TRUE(large->render(glyph, 0, bitmap));
    EXPECT_GT(bitmap.width, 20);
    long ink = 0;
    for (unsigned char c : bitmap.coverage) ink += c;
    EXPECT_GT(ink, 0);
    ASSERT_TRUE(large->render(glyph, 2, bitmap));  // the stroker reads the outline too
    EXPECT_GT(bitmap.width, 24);
  }
  EXPECT_TRUE(mapping.expired()) << "the last face let go of the file";
}

TEST(FontFaceTest, FilesThatAreNotFontsFailToOpen) {
  const std::string dir = stationtest::writableDir();
  { std::ofstream(dir + "/notafont.ttf") << "plain text, no tables"; }
  { std::ofstream(dir + "/empty.ttf"); }
  for (const std::string name : {"notafont.ttf", "empty.ttf", "missing.ttf"}) {
    engine::FontFace face;
    EXPECT_FALSE(face.open(dir + "/" + name, 16)) << name;
    EXPECT_FALSE(face.hasGlyph('A')) << name;
  }
}

}  // namespace
