/// @file The file test scene: its one button fills a container in memory and writes nothing,
/// whatever touches reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/WritableStorage.h"
#include "devtools/SceneButtonsFixture.h"
#include "devtools/FileTestScene.h"

namespace {

// The paths of all that lies under the folder, files and folders alike. The error code keeps a
// folder that cannot be opened from throwing; it gives an empty set. Contents are not read, so
// only added, removed or renamed entries show.
std::set<std::string> everything(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    names.insert(entry.path().string());
  return names;
}

class FileTestSceneTest : public stationtest::DevSceneTest {};

TEST_F(FileTestSceneTest, ItsButtonWritesNothingHoweverOftenItIsPressed) {
  test::FileTestScene* dev = show<test::FileTestScene>("test::FileTestScene");
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(titles(dev->getListView()), std::vector<std::string>{"パラメータ書き込み"});
  // The folder must exist before the first listing, or its own creation would count as a
  // difference.
  std::filesystem::create_directories(core::writablePath());
  const std::set<std::string> before = everything(core::writablePath());
  for (int i = 0; i < 3; ++i) tapTitle(dev->getListView(), "パラメータ書き込み");
  const engine::Vec2 at = middle(button(dev->getListView(), "パラメータ書き込み"));
  // A press begun on the button and then cancelled must write nothing either.
  touch(engine::EventTouch::Code::Began, at);
  touch(engine::EventTouch::Code::Cancelled, at);
  frame();
  EXPECT_EQ(everything(core::writablePath()), before);
  EXPECT_FALSE(std::filesystem::exists(core::writablePath() + "test/data.bin"));
  // The absolute path lies outside the folder listed above, so it needs a check of its own.
  EXPECT_FALSE(std::filesystem::exists("/test/data.bin"));
}

}  // namespace
