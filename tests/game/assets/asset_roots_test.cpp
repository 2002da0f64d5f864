/*
 * Checks how FileUtils finds a file when there are several asset roots and several search paths.
 * The test uses its own FileUtils and writes small files into two folders.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/StationTest.h"

namespace {

// Makes the parent folder first. The function returns void because the ASSERT macros need that.
void writeFile(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(engine::FileUtils().createDirectory(path.substr(0, path.rfind('/'))));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The authored assets and the generated ones live in two folders; the game sees one.
TEST(AssetRoots, EveryRootIsSearchedUnderEachSearchPathBeforeTheNext) {
  engine::FileUtils files;
  const std::string root = stationtest::writableDir() + "authored/";
  const std::string second = stationtest::writableDir() + "generated/";
  // The empty root is dropped, as the check of assetRoots below shows.
  files.setAssetRoots({root, "", second});
  files.setSearchPaths({"country/en", "country/en/res", "res"});
  writeFile(second + "res/a.png", "generated");
  writeFile(root + "a.png", "authored, but only at the root");
  writeFile(root + "model/model.xml", "authored");
  writeFile(second + "model/model.xml", "generated twin");
  writeFile(second + "sound/se/push.mp3", "generated");
  // Both roots are tried under "res" before either is tried without a search path, so the
  // generated file wins over the authored one.
  EXPECT_EQ(files.fullPathForFilename("a.png"), second + "res/a.png");
  EXPECT_EQ(files.fullPathForFilename("model/model.xml"), root + "model/model.xml");
  EXPECT_EQ(files.fullPathForFilename("sound/se/push.mp3"), second + "sound/se/push.mp3");
  EXPECT_EQ(files.assetRoot(), root);
  EXPECT_EQ(files.assetRoots(), (std::vector<std::string>{root, second}));
  // Setting a single root replaces the whole list, so the generated sound is no longer found.
  files.setAssetRoot(root);
  EXPECT_EQ(files.fullPathForFilename("sound/se/push.mp3"), "");
}

}  // namespace
