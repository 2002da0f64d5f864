/// @file The small test scenes: the screen figures, the watched sound effect and the talk test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevSceneFixture.h"
#include "devtools/ScreenScene.h"
#include "devtools/SoundTestScene.h"
#include "devtools/UITestScene.h"
#include "engine/text/Label.h"
#include "game/plug/plugBase.h"
#include "gc/AudioManager.h"
#include "zul/ClassRegistry.h"

namespace {

// Looks at direct children alone and keeps child order, so the caller can index the strings by
// position; a label nested deeper is not found.
std::vector<std::string> texts(engine::Node* scene) {
  std::vector<std::string> all;
  for (engine::Node* child : scene->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) all.push_back(label->getString());
  return all;
}

class SmallScenesTest : public devtest::DevSceneTest {};

TEST_F(SmallScenesTest, TheScreenTestShowsTheDesignSizeOfTheFrame) {
  struct Case {
    float width, height;
    const char* size;
  };
  // A frame narrower than 16:9 keeps the width 1920 and takes its height from the ratio, 1920 *
  // 1024 / 1280 = 1536; a wider one keeps the height 1080.
  const Case cases[] = {
      {1280, 1024, "WIDTH 1920.00  HEIGHT 1536.00"},  // narrower than 16:9
      {2400, 1080, "WIDTH 2400.00  HEIGHT 1080.00"},  // wider
      {1280, 720, "WIDTH 1920.00  HEIGHT 1080.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Ends the run before, so that launch() starts over with this frame size. gtest calls
    // TearDown() again after the test body, so it has to bear repetition.
    TearDown();
    launch("test::ScreenScene", c.width, c.height);
    test::ScreenScene* scene = devtest::waitFor<test::ScreenScene>();
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> shown = texts(scene);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "TOP");
    EXPECT_EQ(shown[1], c.size);
    // rfind() from position 0 matches a prefix only, which leaves the text after it open.
    EXPECT_EQ(shown[2].rfind("Velocity ", 0), 0u) << shown[2];
  }
}

TEST_F(SmallScenesTest, TheLabelFollowsOnlyTheLastEffectStarted) {
  launch("test::SoundTestScene");
  test::SoundTestScene* scene = devtest::waitFor<test::SoundTestScene>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getStatusLabel()->getString(), "OFF");
  EXPECT_EQ(scene->getListView()->getItems().size(), 10u);
  gc::AudioManager* audio = gc::AudioManager::getReference();

  devtest::tap(scene->getListView(), "SE再生1");
  // Read between the two taps, because the second effect takes over as the watched one.
  const unsigned first = scene->getWatchedSound();
  devtest::tap(scene->getListView(), "SE再生2");
  const unsigned second = scene->getWatchedSound();
  ASSERT_NE(second, first);
  devtest::frames(1);
  EXPECT_EQ(scene->getStatusLabel()->getString(), "ON");
  audio->stopSound(second);
  devtest::frames(1);
  // The first effect still plays, so the OFF below can only come from the second one's end.
  EXPECT_TRUE(audio->isPlaySound(first));
  EXPECT_EQ(scene->getStatusLabel()->getString(), "OFF");
}

TEST_F(SmallScenesTest, TheTalkTestPlaysOnceAndNotesTheEndEvenWithoutAPlayer) {
  launch("test::UITestScene");
  test::UITestScene* scene = devtest::waitFor<test::UITestScene>();
  ASSERT_NE(scene, nullptr);
  // "テスト1" is in the master data: the talk runs and waits for a touch.
  EXPECT_EQ(scene->getStep(), test::UITestScene::kTalking);
  devtest::frames(30);
  EXPECT_EQ(scene->getStep(), test::UITestScene::kTalking);

  TearDown();
  // A reference, so that the assignments below change the registry's own entry and not a copy.
  auto& slot = zul::ClassArgEntryMap<game::plugBase>::instance().byName("plugTalkEvent");
  auto* player = slot;
  slot = nullptr;
  launch("test::UITestScene");
  scene = devtest::waitFor<test::UITestScene>();
  // Restored once the scene is up but before the ASSERT, which returns on failure and would leave
  // the entry null for later tests.
  slot = player;
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getStep(), test::UITestScene::kTalkOver);
}

}  // namespace
