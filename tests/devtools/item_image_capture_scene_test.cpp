/// @file The item image capture: one 155 x 155 PNG with a transparent background per mesh file,
/// each lit by the light at its camera, the run ending by itself; and pictures of two icons
/// of the game's own models.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "devtools/ItemImageCaptureScene.h"
#include "devtools/RenderSceneFixture.h"
#include "engine/app/View.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Camera.h"
#include "engine/three/GltfBuilder.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "gc/Model.h"

namespace {

namespace fs = std::filesystem;
using game::ItemImageCaptureScene;

class ItemCaptureTest : public rendertest::RenderSceneTest {
 protected:
  void SetUp() override {
    RenderSceneTest::SetUp();
    folder = stationtest::writableDir() + "devassets/";
    out = stationtest::writableDir() + "capture/";
    // Both folders are emptied first, so models and pictures left by an earlier test cannot be
    // counted in this one.
    fs::remove_all(folder);
    fs::remove_all(out);
    fs::create_directories(out + "img/item");
    // The scene is told its output folder through the environment, so this must be set before
    // run() starts it.
    setenv(ItemImageCaptureScene::kFolderSetting, out.c_str(), 1);
    // The written test models come first among the roots; the shipped assets stay reachable for
    // the test that uses the game's own models.
    engine::FileUtils::instance().setAssetRoots({folder, stationtest::sourceDir() + "/assets",
                                                 std::string(STATION_BINARY_DIR) + "/assets"});
    models->setShaderXml("model/shader.xml");
  }
  void TearDown() override {
    // The environment outlives the fixture, so the setting is taken back here.
    unsetenv(ItemImageCaptureScene::kFolderSetting);
    RenderSceneTest::TearDown();
  }

  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(folder + name).parent_path());
    // The stream is a temporary: it is closed at the end of this statement, and the file is
    // complete when the caller goes on to read it.
    std::ofstream(folder + name, std::ios::binary) << bytes;
  }
  /// A box standing on the ground with these sides.
  void box(const std::string& file, float w, float h, float d) {
    enginetest::GltfBuilder b;
    // The unit box only supplies corners and faces; the loop below moves each corner by the sign
    // of its coordinates.
    enginetest::GltfBuilder::Primitive p = enginetest::GltfBuilder::box(1, 1, 1, true);
    for (size_t i = 0; i < p.positions.size(); i += 3) {
      // Width and depth are centred on the origin while the height starts at 0. With w = 0.4 and h
      // = 2 the corners lie at x = -0.2 or 0.2 and y = 0 or 2.
      p.positions[i] = p.positions[i] > 0 ? w / 2 : -w / 2;
      p.positions[i + 1] = p.positions[i + 1] > 0 ? h : 0.0f;
      p.positions[i + 2] = p.positions[i + 2] > 0 ? d / 2 : -d / 2;
    }
    b.meshes.push_back({p});
    write(file, b.glb());
  }
  void readModels(const std::string& body) {
    // The list must be on disk before setModelXml is given its name. Each call overwrites the list
    // of the one before.
    write("model/list.xml", "<data>" + body + "</data>");
    models->setModelXml("model/list.xml");
  }

  /// Runs the scene until it has gone back, at most limit frames; each frame the check sees
  /// the model being captured, if any.
  ItemImageCaptureScene* run(int limit, const std::function<void(ItemImageCaptureScene&)>& check) {
    auto* scene = start<ItemImageCaptureScene>("game::ItemImageCaptureScene");
    if (!scene) return nullptr;
    // The limit keeps a scene that never finishes from hanging the test; callers check
    // isFinished() to tell the two endings apart.
    for (int i = 0; i < limit && !scene->isFinished(); ++i) {
      frame(kStep);
      // Waiting for the writes in each frame means the pictures can be looked for as soon as the
      // loop ends.
      renderer().getScreenCapture().waitForWrites();
      if (check) check(*scene);
    }
    return scene;
  }

  static enginetest::Pixels load(const std::string& file) {
    engine::Image image;
    enginetest::Pixels p;
    // An ASSERT cannot be used in a function that returns a value, so a picture that fails to load
    // is reported here and the caller still gets a result.
    EXPECT_TRUE(image.initWithFile(file)) << file;
    p.rgba = image.getData();
    p.width = image.getWidth();
    p.height = image.getHeight();
    return p;
  }
  /// The width and height of what is not transparent.
  static std::pair<int, int> coverage(const enginetest::Pixels& p) {
    // The bounds start inside out. A wholly transparent 155 x 155 picture leaves them so and gives
    // -155 x -155, which fails the size checks of the callers.
    int x0 = p.width, x1 = -1, y0 = p.height, y1 = -1;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.at(x, y)[3] > 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    // Both bounds are inclusive, hence the 1: columns 10 to 12 are 3 wide.
    return {x1 - x0 + 1, y1 - y0 + 1};
  }

  std::string folder, out;
};

TEST_F(ItemCaptureTest, EachMeshFileGivesATransparentIconLitFromTheCamera) {
  box("model/a/same.glb", 0.4f, 2.0f, 0.4f);
  // Same stem as the tall box but another folder and extension, so both end up as same.png. A
  // depth of 0 makes this box a flat sheet facing along z.
  box("model/b/same.c3b", 2.0f, 0.4f, 0.0f);
  box("model/other.glb", 1.0f, 1.0f, 1.0f);
  readModels(
      "<model id=\"tall\"><file name=\"model/a/same.glb\"/><shader name=\"LIGHT\"/></model>"
      "<model id=\"flat\"><file name=\"model/b/same.c3b\"/><shader name=\"LIGHT\"/></model>"
      "<model id=\"lamp\"><file name=\"model/other.glb\"/><shader name=\"LIGHT\"/>"
      "<param useNearLight=\"true\"/></model>");

  int checked = 0;
  ItemImageCaptureScene* scene = run(60, [&](ItemImageCaptureScene& s) {
    gc::Model* model = s.getCurrentModel();
    // Some frames may have no model under capture; those are not counted.
    if (!model) return;
    if (checked == 0)
      // A lamp of the scene, nearer than the camera, for the nearest-lamp step to pick.
      gc::LightManager::getReference()->addPoint(game::GameManager::getReference()->get3DNode(), 0,
                                                 engine::Vec3(0, 0.5f, 0.5f),
                                                 engine::Color3B(255, 0, 0), 3.0f);
    // A step of no time lets the model choose its lamp without moving anything on.
    model->execute(0.0f);
    // The lamp's number sits in bits 16 to 23 of the mask: 0x00030000 gives 3.
    const unsigned number = (model->getLightMask() >> 16) & 0xFFu;
    gc::GcPointLight* light = gc::LightManager::getReference()->getPointLight(number);
    ASSERT_NE(light, nullptr);
    // Being a child of the model tells the capture's own light from the red lamp added above,
    // which hangs on the 3D node.
    EXPECT_EQ(light->getParent(), model);
    EXPECT_EQ(light->getPosition3D(),
              game::GameManager::getReference()->get3DCamera()->getPosition3D());
    ++checked;
  });
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->isFinished());
  EXPECT_EQ(scenes->backs, 1);
  // At least one frame for each of the three mesh files; a model that stays for several frames is
  // counted more than once.
  EXPECT_GE(checked, 3);
  EXPECT_EQ(director().getView()->getFrameSize(), engine::Size(155, 155));
  EXPECT_EQ(director().getVisibleSize(), engine::Size(1080, 1080));

  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out + "img/item"))
    written.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"other.png", "same.png"}));
  for (const char* name : {"other.png", "same.png"}) {
    SCOPED_TRACE(name);
    enginetest::Pixels p = load(out + "img/item/" + name);
    ASSERT_EQ(p.width, 155);
    ASSERT_EQ(p.height, 155);
    // The four corners, 154 being the last row and column, must be fully transparent.
    for (auto [x, y] : {std::pair{0, 0}, {154, 0}, {0, 154}, {154, 154}})
      EXPECT_EQ(p.at(x, y)[3], 0) << x << "," << y;
    auto [w, h] = coverage(p);
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 10);
  }
  // The flat box's picture replaced the tall one's.
  auto [w, h] = coverage(load(out + "img/item/same.png"));
  // The flat box is 2 wide and 0.4 high, the tall one 0.4 wide and 2 high, so a picture wider than
  // high can only be the later one.
  EXPECT_GT(w, h);
}

TEST_F(ItemCaptureTest, AFailedCaptureIsPassedOver) {
  // Without its target folder no picture can be written, which makes the captures fail.
  fs::remove_all(out + "img/item");
  box("model/one.glb", 1.0f, 1.0f, 1.0f);
  readModels(
      "<model id=\"one\"><file name=\"model/one.glb\"/><file name=\"model/one.glb\"/>"
      "<shader name=\"LIGHT\"/></model>");
  ItemImageCaptureScene* scene = run(30, nullptr);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->isFinished());
  // The failures must neither stop the run short nor send it back twice.
  EXPECT_EQ(scenes->backs, 1);
  EXPECT_FALSE(fs::exists(out + "img/item"));
}

TEST_F(ItemCaptureTest, IconsOfTheGamesOwnModels) {
  readModels(
      "<model id=\"bench\"><file name=\"model/bin/bench01.c3b\"/><shader name=\"LIGHT\"/>"
      "<param useNearLight=\"true\"/></model>"
      "<model id=\"lamp\"><file name=\"model/bin/gaitou03.c3b\"/><shader name=\"LIGHT\"/>"
      "<param useNearLight=\"true\"/></model>");
  ItemImageCaptureScene* scene = run(30, nullptr);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->isFinished());
  EXPECT_TRUE(
      enginetest::matchesGolden("item_icon_bench01", load(out + "img/item/bench01.png"), 8, 60));
  EXPECT_TRUE(
      enginetest::matchesGolden("item_icon_gaitou03", load(out + "img/item/gaitou03.png"), 8, 60));
}

}  // namespace
