/*
 * Builds a small station from the real models, lights it as by day, draws one frame and compares
 * it with a stored picture. The lists must be loaded before the first model is placed, and
 * everything hangs under one world node that shares its mask with the camera. A change to a model,
 * position, light or the camera changes the picture.
 */
#include <gtest/gtest.h>

#include "engine/render/gles2/GoldenImage.h"
#include "engine/scene/Camera.h"
#include "gc/Model.h"
#include "game/assets/AssetFixture.h"

namespace {

using engine::Vec3;

/// The station's models in daylight, laid out as the station places them, seen from the
/// default camera's height and distance.
class TurntableTest : public stationtest::AssetTest {
 protected:
  // The camera below uses the same 1280 to 720 ratio; change them together or the picture is
  // stretched.
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  static constexpr uint16_t k3D = static_cast<uint16_t>(engine::CameraFlag::USER1);

  // The parent keeps the model, so the returned pointer is only borrowed. It is null when the
  // model cannot be built, which is why callers that attach parts to it test it first.
  gc::Model* place(engine::Node* parent, const std::string& id, int variant, Vec3 at,
                   float turn = 0) {
    gc::Model* model = models->createModel(id, variant);
    EXPECT_NE(model, nullptr) << id << " " << variant;
    if (!model) return nullptr;
    model->setPosition3D(at);
    model->setRotation3D(Vec3(0, turn, 0));
    parent->addChild(model);
    // Released only after addChild, when the parent holds its own reference.
    model->release();
    // Painted cars get their paint from the file's palette here, as a depot display would.
    if (model->getModelData().shader == "TRAIN")
      for (const auto& mesh : model->getMeshes())
        mesh->getProgramState()->setUniform("v_verColor", model->getPalette().data(),
                                            static_cast<int>(model->getPalette().size()));
    return model;
  }
};

TEST_F(TurntableTest, TheStationModelsInDaylight) {
  loadAllLists();
  renderer().setClearColor(engine::Color4F(0.6f, 0.8f, 0.95f, 1.0f));
  engine::Scene* scene = runScene();
  auto* camera = engine::Camera::createPerspective(45.0f, 1280.0f / 720.0f, 0.1f, 300.0f);
  camera->setCameraFlag(engine::CameraFlag::USER1);
  camera->setPosition3D(Vec3(19.0f, 11.0f, 15.0f));
  camera->lookAt(Vec3(7.0f, -0.5f, -2.0f));
  scene->addChild(camera);
  auto* world = engine::Node::create();
  scene->addChild(world);
  gc::LightManager* lights = gc::LightManager::getReference();
  lights->createAmbient(world, engine::Color3B(105, 105, 115));
  lights->createDirection(world, Vec3(-0.5f, -0.8f, -0.35f), engine::Color3B(255, 246, 228));

  gc::Model* sky = place(world, "空", 0, Vec3(50, 0, 0));
  if (sky) sky->setTexture("model/bin/sky003.png");
  place(world, "地面・平地", 0, Vec3(0, -1.91f, 0));
  // Centres at x 2.5, 7.5, 12.5 and 17.5 make an unbroken platform from x 0 to 20 and z -5 to 0.
  for (int i = 0; i < 4; ++i) place(world, "ホーム", 0, Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
  for (int i = -1; i < 6; ++i) place(world, "線路", 0, Vec3(i * 5.0f, -0.91f, 1.5f), 90);
  // Drawn as a station train by day: the node colour (the window glow) is black.
  gc::Model* head = place(world, "電車・緑", 0, Vec3(-1.0f, -0.9f, 1.5f), 90);
  if (head) {
    head->setColor(engine::Color3B::BLACK);
    // The second car is a child of the first, so its offset turns with it: 12 units back along the
    // car's own axis become 12 units along the track, at x -13.
    place(head, "電車・緑", 2, Vec3(0, 0, -12.0f))->setColor(engine::Color3B::BLACK);
  }
  gc::Model* gate = place(world, "改札", 0, Vec3(-1.5f, 0, -2.5f), 90);
  if (gate) place(gate, "改札地面", 0, Vec3(0, -0.92f, 0));
  place(world, "ベンチ", 0, Vec3(4.0f, 0, -1.6f), 180);
  place(world, "売店", 0, Vec3(8.0f, 0, -4.0f));
  place(world, "街灯", 0, Vec3(2.0f, 0, -1.0f));
  place(world, "自動販売機", 0, Vec3(11.0f, 0, -4.4f));
  place(world, "自動販売機", 1, Vec3(12.0f, 0, -4.4f));
  place(world, "トイレ", 0, Vec3(17.0f, 0, -3.8f));
  gc::Model* roof = place(world, "屋根", 0, Vec3(14.5f, 0, -2.5f));
  if (roof) place(roof, "屋根上部", 0, Vec3(0, 0, 0));
  place(world, "駅名標", 0, Vec3(6.0f, 0, -0.9f), 180);
  place(world, "花壇", 0, Vec3(1.5f, 0, -4.3f));
  place(world, "ホームドア", 0, Vec3(19.0f, 0, -0.6f));
  for (int i = 0; i < 3; ++i) place(world, "木", i, Vec3(2.0f + i * 6.0f, -0.91f, -10.0f));
  place(world, "民家A", 0, Vec3(-4.0f, -0.91f, -12.0f));
  place(world, "ビルA", 0, Vec3(10.0f, -0.91f, -14.0f));
  place(world, "商店", 0, Vec3(22.0f, -0.91f, -11.0f));
  place(world, "民家B", 0, Vec3(-8.0f, -0.91f, 10.0f), 180);
  place(world, "鉄骨アーチ", 0, Vec3(22.0f, -0.91f, 1.5f), 90);
  // The ten people stand one unit apart in two rows and cycle through three directions. Number 5
  // stands at x 6.2, z -2.6, turned by 2 * 60 - 30 = 90 degrees.
  for (int i = 0; i < 10; ++i)
    place(world, "人", i, Vec3(1.2f + i * 1.0f, 0, -2.0f - 0.6f * (i % 2)), (i % 3) * 60.0f - 30.0f);
  // Set once the whole tree is in place, with the same bit as the camera's flag.
  world->setCameraMask(k3D);
  frame();
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("station_turntable", p, 8, 2000));
}

}  // namespace
