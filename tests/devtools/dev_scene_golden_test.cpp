/// @file What the developer scenes look like, drawn for real at 960 x 540 after the game's own
/// boot; and the post-effect chain's sizes, uniforms and cached programs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

#include "DevSceneFixture.h"
#include "devtools/ChangeScreenScene.h"
#include "devtools/MenuListScene.h"
#include "devtools/PostEffectScene.h"
#include "devtools/PostEffectSprite.h"
#include "devtools/ScreenScene.h"
#include "devtools/SoundTestScene.h"
#include "devtools/TwitterScene.h"
#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/render/ProgramCache.h"
#include "engine/text/Label.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "game/scene/StationScene.h"
#include "gc/SceneManager.h"
#include "platform/StaticCall.h"

namespace {

using devtest::waitFor;

// Each test launches one developer scene by its class name, runs frames until it is the current
// scene, then draws a frame and compares it with a stored picture. The tests that go further first
// tap or wait, then check sizes, shader values or calls to the platform besides the picture.
class DevSceneGolden : public devtest::DevSceneGoldenTest {
 protected:
  /// The frame statistics' box in the bottom-left corner painted black: its figures follow the
  /// wall clock.
  static enginetest::Pixels withoutStats(enginetest::Pixels p) {
    // Rows run from the top, so the last 64 are the bottom ones. At 960 x 540 the first byte
    // painted is (476 * 960 + 0) * 4 = 1827840. The picture came in by value, so the caller's own
    // stays as drawn.
    for (int y = p.height - 64; y < p.height; ++y)
      for (int x = 0; x < 128; ++x) {
        unsigned char* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        px[0] = px[1] = px[2] = 0;
        px[3] = 255;
      }
    return p;
  }
};

TEST_F(DevSceneGolden, TheDeveloperMenu) {
  launch("test::MenuListScene");
  ASSERT_NE(waitFor<test::MenuListScene>(), nullptr);
  EXPECT_TRUE(enginetest::matchesGolden("dev_menu", drawFrame(), 8, 300));
}

TEST_F(DevSceneGolden, TheScreenTest) {
  launch("test::ScreenScene");
  ASSERT_NE(waitFor<test::ScreenScene>(), nullptr);
  EXPECT_TRUE(enginetest::matchesGolden("dev_screen_test", drawFrame(), 8, 300));
}

TEST_F(DevSceneGolden, TheSoundTestSaysOffFromItsFirstStepOn) {
  launch("test::SoundTestScene");
  // Looked for one frame at a time, so that the label can be read before the scene's first step
  // changes it.
  test::SoundTestScene* scene = nullptr;
  // Built, the label shows its own text; the scene's first step already makes it "OFF".
  for (int i = 0; i < 300 && !scene; ++i) {
    frame();
    // There may be no scene manager yet during the boot, so the reference is tested before it is
    // used.
    engine::Scene* now =
        gc::SceneManager::getReference() ? gc::SceneManager::getReference()->nowScene() : nullptr;
    // The scene can be the current one before it runs, hence the second condition.
    if (auto* sound = dynamic_cast<test::SoundTestScene*>(now); sound && sound->isRunning())
      scene = sound;
  }
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getStatusLabel()->getString(), "V A D U");
  frame();
  EXPECT_EQ(scene->getStatusLabel()->getString(), "OFF");
  ASSERT_NE(waitFor<test::SoundTestScene>(), nullptr);
  EXPECT_TRUE(enginetest::matchesGolden("dev_sound_test", drawFrame(), 8, 300));
}

TEST_F(DevSceneGolden, TheStationComesBackAtTheSizeOfAPreset) {
  launch("test::ChangeScreenScene");
  test::ChangeScreenScene* presets = waitFor<test::ChangeScreenScene>();
  ASSERT_NE(presets, nullptr);
  devtest::tap(presets->getListView(), "iPhone4(960x640)");
  // Back to the language choice, which answers English by itself and starts the game.
  ASSERT_NE(waitFor<game::StationScene>(600), nullptr);
  devtest::frames(60);
  // The interface is hidden so that the picture holds only the station.
  game::GameManager::getReference()->getUINode()->setVisible(false);
  const enginetest::Pixels shot = drawFrame();
  // The other pictures are 540 high, so a height of 640 shows that the preset's size outlived the
  // return to the game.
  EXPECT_EQ(shot.width, 960);
  EXPECT_EQ(shot.height, 640);
  EXPECT_TRUE(enginetest::matchesGolden("dev_station_iphone4", shot, 8, 2000));
}

TEST_F(DevSceneGolden, ThePostEffectBlursAQuarterOfTheFrameAndBuildsItsProgramsOnce) {
  launch("lab::PostEffectScene");
  lab::PostEffectScene* scene = waitFor<lab::PostEffectScene>();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(devtest::director().isDisplayStats());
  engine::FrameBuffer* fbo = game::CameraManager::getReference()->getFbo();
  ASSERT_NE(fbo, nullptr);
  EXPECT_EQ(fbo->getWidth(), 960u);
  EXPECT_EQ(fbo->getHeight(), 1080u);
  lab::PostEffectSprite* sprite = scene->getPostEffectSprite();
  ASSERT_NE(sprite, nullptr);
  for (engine::RenderTexture* target :
       {sprite->getSceneTarget(), sprite->getHorizontalTarget(), sprite->getVerticalTarget()}) {
    // A quarter of each side: 960 / 4 = 240 and 1080 / 4 = 270, which makes a sixteenth of the
    // pixels.
    EXPECT_EQ(target->getTexture()->getPixelsWide(), 240);
    EXPECT_EQ(target->getTexture()->getPixelsHigh(), 270);
    EXPECT_EQ(target->getParent(), game::GameManager::getReference()->getUINode());
  }
  devtest::frames(70);  // the camera's glide is over
  const enginetest::Pixels shot = drawFrame();
  // Each blur steps by one pixel of its own direction: 1/240 across and 1/270 down. The two
  // differ, so swapped values would fail.
  const auto* h = sprite->getHorizontalBlurSprite()->getProgramState()->getUniform("u_per");
  const auto* v = sprite->getVerticalBlurSprite()->getProgramState()->getUniform("u_per");
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(h->values[0], 1.0f / 240.0f);
  EXPECT_FLOAT_EQ(v->values[0], 1.0f / 270.0f);
  EXPECT_TRUE(enginetest::matchesGolden("dev_post_effect", withoutStats(shot), 8, 2000));

  engine::ProgramCache& cache = engine::ProgramCache::instance();
  // The program pointers and the cache's size are noted before the scene is built a second time.
  // Equal pointers afterwards mean the programs were reused, and an equal size means none was
  // added under another key.
  engine::GLProgram* built[4];
  for (int i = 0; i < 4; ++i) built[i] = cache.getProgram(lab::PostEffectSprite::kPrograms[i].key);
  const size_t known = cache.size();
  ASSERT_TRUE(gc::SceneManager::getReference()->nextScene("lab::PostEffectScene", "", 0.0f));
  // Waits at most ten frames for a scene of the same class at another address. The first scene may
  // be gone by then, so its pointer is only compared, never followed.
  lab::PostEffectScene* again = nullptr;
  for (int i = 0; i < 10 && (!again || again == scene); ++i) {
    devtest::frames(1);
    again = devtest::running<lab::PostEffectScene>();
  }
  ASSERT_NE(again, scene);
  EXPECT_EQ(cache.size(), known);
  for (int i = 0; i < 4; ++i) {
    // Without this check, two lookups that both returned null would count as the same program.
    EXPECT_NE(built[i], nullptr);
    EXPECT_EQ(cache.getProgram(lab::PostEffectSprite::kPrograms[i].key), built[i]);
  }
}

TEST_F(DevSceneGolden, TheShareButtonCapturesTheScreenAndSharesThePicture) {
  // Stands in for the platform side and is set up before the launch. The first call answers with a
  // path in the album, the second returns nothing.
  engine::JavaBridgeRecorder bridge;
  bridge.answer("saveImage", platform::sig::kStringToString, std::string("/album/shot.jpg"));
  bridge.answer("openTwitter", platform::sig::kTwoStringsToVoid, std::monostate{});
  launch("test::TwitterScene");
  test::TwitterScene* scene = waitFor<test::TwitterScene>();
  ASSERT_NE(scene, nullptr);
  engine::ui::Button* button = nullptr;
  // Takes the last button among the scene's direct children; the title checked below confirms that
  // it is the right one.
  for (engine::Node* child : scene->getChildren())
    if (auto* b = dynamic_cast<engine::ui::Button*>(child)) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTitleText(), "ツイッター起動");
  devtest::touch(button);
  // The file is written on the capture's worker; its end comes back through the frames.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (bridge.calls().size() < 2 && std::chrono::steady_clock::now() < limit) frame();
  const auto calls = bridge.calls();
  // Fatal, because the checks below index both calls, and because the wait above may also end by
  // running out of time.
  ASSERT_EQ(calls.size(), 2u);
  const std::string shot = stationtest::writableDir() + "screenshot.jpg";
  EXPECT_EQ(calls[0].method, "saveImage");
  // The capture's own file goes to the album first, and the path that call returned, not this one,
  // is what must be shared afterwards.
  EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), shot);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(calls[1].method, "openTwitter");
  EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "こんにちはTWEET");
  EXPECT_EQ(std::get<std::string>(calls[1].args.at(1)), "/album/shot.jpg");
}

}  // namespace
