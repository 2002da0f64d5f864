#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/GoldenImage.h"
#include "engine/scene/Camera.h"
#include "game/FakeDataManager.h"
#include "game/assets/AssetFixture.h"
#include "game/data/ObjectData.h"
#include "game/obj/StencilBracket.h"
#include "game/obj/effBase.h"
#include "game/obj/effStencilBase.h"
#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"
#include "gc/Model.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;

/// Stencil effects with the shipped models, drawn for real at 1280 x 720: a platform under a
/// roof in the afternoon sun, and a train body at night with its windows lit.
class StencilGoldenTest : public stationtest::AssetTest {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    AssetTest::SetUp();
    data = new stationtest::FakeDataManager();  // the singletons' teardown deletes it
    game::STATION station;
    station.homeNum = 2;
    data->status.stationList.push_back(station);
    lights = gc::LightManager::getReference();
    loadAllLists();
  }

  /// The station's ground, two platforms and the track, lit by the sun at the clock minute
  /// (the day's light as the clock turns it), seen from the eye.
  engine::Node* world(float minute, const engine::Color3B& ambient, const engine::Color3B& sun,
                      const engine::Color4F& sky, const Vec3& eye) {
    data->status.time = minute;
    renderer().setClearColor(sky);
    engine::Scene* scene = runScene();
    auto* camera = engine::Camera::createPerspective(45.0f, 1280.0f / 720.0f, 0.1f, 300.0f);
    camera->setCameraFlag(engine::CameraFlag::USER1);
    camera->setPosition3D(eye);
    camera->lookAt(Vec3(4.0f, 0.0f, -1.5f));
    scene->addChild(camera);
    auto* root = engine::Node::create();
    scene->addChild(root);
    const float a = -2.0f * static_cast<float>(M_PI) * minute / 1440.0f;
    lights->createAmbient(root, ambient);
    lights->createDirection(root, Vec3(-0.5f, std::cos(a), std::sin(a)).normalized(), sun);
    place(root, "地面・平地", 0, Vec3(0, -1.91f, 0));
    for (int i = 0; i < 2; ++i) place(root, "ホーム", 0, Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
    for (int i = -1; i < 4; ++i) place(root, "線路", 0, Vec3(i * 5.0f, -0.91f, 1.5f), 90);
    root->addChild(stationtest::StencilBracket::create());
    return root;
  }

  gc::Model* place(engine::Node* parent, const std::string& id, int variant, Vec3 at,
                   float turn = 0) {
    gc::Model* model = models->createModel(id, variant);
    EXPECT_NE(model, nullptr) << id;
    if (!model) return nullptr;
    model->setPosition3D(at);
    model->setRotation3D(Vec3(0, turn, 0));
    parent->addChild(model);
    model->release();
    return model;
  }

  game::objBase* facility(engine::Node* parent, const std::string& model,
                          const std::string& program, Vec3 at) {
    auto item = std::make_unique<game::OBJ_ITEM>();
    item->id = model;
    item->model = model;
    item->program = program;
    game::STATION_OBJ record;
    record.item = *item;
    record.vPos = at;
    items.push_back(std::move(item));
    return game::NewObjClass(program, game::objRecordArgs{&record, parent, at, {}});
  }

  /// The model step (the shadows' opacity), then the picture.
  enginetest::Pixels shoot(engine::Node* root) {
    root->setCameraMask(game::objBase::kCameraMask);
    frame();
    models->execute(1.0f / 60.0f);
    return drawFrame();
  }

  stationtest::FakeDataManager* data = nullptr;
  std::vector<std::unique_ptr<game::OBJ_ITEM>> items;
  gc::LightManager* lights = nullptr;
};

TEST_F(StencilGoldenTest, ARoofShadesThePlatformAtThreeInTheAfternoon) {
  engine::Node* root =
      world(15.0f * 60.0f, engine::Color3B(110, 110, 120), engine::Color3B(255, 236, 205),
            engine::Color4F(0.55f, 0.75f, 0.95f, 1.0f), Vec3(11.0f, 6.5f, 9.0f));
  ASSERT_NE(facility(root, "ホーム屋根", "objRoof", Vec3(2.5f, 0, -2.5f)), nullptr);
  place(root, "ベンチ", 0, Vec3(3.5f, 0, -3.2f));
  place(root, "ベンチ", 0, Vec3(7.5f, 0, -3.2f));
  // The play mode shows the roof's canopy.
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgStationMode());
  enginetest::Pixels p = shoot(root);
  EXPECT_TRUE(enginetest::matchesGolden("roof_shadow_1500", p, 8, 2000));
}

/// Queues a command that does nothing at the stencil effects' order, so that the effects
/// queued before and after it cannot be drawn as one run.
class RunBreak : public engine::Node {
 public:
  static RunBreak* create() {
    auto* node = new RunBreak();
    node->init();
    node->autorelease();
    return node;
  }
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
    m_command.init(game::effStencilBase::kGlobalZOrder, transform, flags);
    renderer->addCommand(&m_command);
  }

 private:
  engine::CustomCommand m_command;
};

class TrainLightGoldenTest : public StencilGoldenTest {
 protected:
  /// A stand-in train at nine in the evening: two cars of the shipped model at the platform,
  /// windows glowing, each with the three window lights a station train hangs on its cars;
  /// with `apart`, each light is drawn on its own. Returns how many runs drew the lights.
  size_t train(bool apart) {
    engine::Node* root =
        world(21.0f * 60.0f, engine::Color3B(34, 36, 58), engine::Color3B(40, 44, 80),
              engine::Color4F(0.04f, 0.05f, 0.12f, 1.0f), Vec3(10.0f, 7.0f, -11.0f));
    gc::Model* car = place(root, "電車・緑", 1, Vec3(10.5f, -0.9f, 1.5f), 90);
    gc::Model* next = car ? place(car, "電車・緑", 1, Vec3(0, 0, -12.0f)) : nullptr;
    if (!next) return 0;
    std::vector<game::effStencilBase*> made;
    for (gc::Model* body : {car, next}) {
      body->setColor(engine::Color3B(255, 240, 190));
      for (const auto& mesh : body->getMeshes())
        mesh->getProgramState()->setUniform("v_verColor", body->getPalette().data(),
                                            static_cast<int>(body->getPalette().size()));
      for (float z : {-4.0f, -7.0f, -10.0f}) {
        game::effArgs args;
        args.model = "窓光";
        args.variant = 0;
        args.owner = body;
        args.position = Vec3(2.0f, 2.5f, z);
        args.rotation = Vec3(35.0f, 90.0f, 0.0f);
        auto* light = dynamic_cast<game::effStencilBase*>(game::NewEffClass("effTrainLight", args));
        EXPECT_NE(light, nullptr);
        if (light) made.push_back(light);
        if (apart) body->addChild(RunBreak::create());
      }
    }
    picture = shoot(root);
    size_t runs = 0;
    for (const game::effStencilBase* light : made) runs += light->getRunSize() > 0;
    return runs;
  }
  enginetest::Pixels picture;
};

TEST_F(TrainLightGoldenTest, ATrainBodyThrowsItsWindowLightOnThePlatformAtNine) {
  EXPECT_EQ(train(false), 1u);  // the six lights lie apart: one run
  EXPECT_TRUE(enginetest::matchesGolden("train_window_light_2100", picture, 8, 2000));
}

TEST_F(TrainLightGoldenTest, LightsDrawnInOneRunPaintWhatTheyPaintEachOnItsOwn) {
  EXPECT_EQ(train(true), 6u);
  const enginetest::Pixels apart = picture;
  TearDown();
  SetUp();
  EXPECT_EQ(train(false), 1u);
  ASSERT_EQ(picture.rgba.size(), apart.rgba.size());
  size_t differ = 0;
  for (size_t i = 0; i < apart.rgba.size(); ++i) differ += picture.rgba[i] != apart.rgba[i];
  EXPECT_EQ(differ, 0u);
}

}  // namespace
