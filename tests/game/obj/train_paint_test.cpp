/// @file The painted cars' colours, the depot's standing trains and the pre-dawn test run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "game/obj/TrainFixture.h"
#include "game/obj/objTrainDraw.h"
#include "game/obj/objTrainEditImp.h"
#include "game/obj/objTrainImp.h"
#include "game/obj/objTrainOperationImp.h"
#include "gc/Model.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// Tests which cars get a palette in the v_verColor uniform and where its colours come from. Each
// test builds trains, draws with frame(), then reads the uniform back through verColor() and
// compares slots with trainColor() or fileColor(). Reading before a frame has been drawn would
// prove nothing about what the draw sends.
class PaintedTrainTest : public stationtest::TrainTest {
 protected:
  // The base set-up has to run first, since the status and the model reader used here come from
  // the fixture.
  void SetUp() override {
    TrainTest::SetUp();
    // A painted model whose files carry no palette.
    carFile("bare.glb", kHeadLength, {});
    readModels("model/bare.xml",
               "<model id=\"bare\"><file name=\"bare.glb\"/><file name=\"bare.glb\"/>"
               "<file name=\"bare.glb\"/><shader name=\"TRAIN\"/></model>");
    // Red differs for each index, so a colour landing in the wrong slot fails the comparison;
    // colour 3 is (103, 0, 255).
    for (int i = 0; i < game::GameStatus::kTrainColorNum; ++i)
      status->setTrainColor(i, engine::Color3B(static_cast<uint8_t>(100 + i), 0, 255));
  }

  /// The palette uniform of the car's first pass, or null when none was sent.
  static const engine::ProgramState::Uniform* verColor(const gc::Model& car) {
    // The mesh list and the pass list are read without a check, so the car needs at least one mesh
    // whose technique has at least one pass.
    const engine::Material* material = car.getMeshes().front()->getMaterial();
    const engine::ProgramState* state =
        material->getTechnique()->getPasses().front()->getProgramState();
    return state->getUniform("v_verColor");
  }
  // The uniform is a flat float array with four values per slot, so slot 3 is read from values 12
  // to 15. The index is not checked; callers test the count first where they walk the slots.
  static Vec4 entry(const engine::ProgramState::Uniform& u, int i) {
    const size_t at = static_cast<size_t>(i) * 4;
    return Vec4(u.values[at], u.values[at + 1], u.values[at + 2], u.values[at + 3]);
  }
  /// Train colour i as set in SetUp (red 100 + i), alpha 0.
  static Vec4 trainColor(int i, float red = -1.0f) {
    // A negative red means the default for index i. An explicit red is already a fraction from 0
    // to 1, such as 7 / 255.
    return Vec4(red >= 0.0f ? red : (100 + i) / 255.0f, 0.0f, 1.0f, 0.0f);
  }
  /// The model file's own colour i: red 10 + i, green 20 + i, blue 30 + i, alpha 128.
  static Vec4 fileColor(int i) {
    return Vec4((10 + i) / 255.0f, (20 + i) / 255.0f, (30 + i) / 255.0f, 128 / 255.0f);
  }
  static void expectNear(const Vec4& got, const Vec4& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-6f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-6f) << what;
  }

  /// Looks at the world origin from far enough that every train of these tests is drawn.
  void cameraFar() {
    engine::Camera* camera = manager->get3DCamera();
    camera->setPosition3D(Vec3(0.0f, 150.0f, 250.0f));
    camera->lookAt(Vec3(0.0f, 0.0f, 0.0f));
  }

  // Makes a depot train at the given track z. The result is null if the class made under that name
  // is not an objTrainEditBase, so callers assert on it.
  game::objTrainEditBase* display(const char* name, const std::string& model, int flag,
                                  float trackZ) {
    return dynamic_cast<game::objTrainEditBase*>(game::NewObjClass(
        name,
        game::objTrainEditArgs{&trainItem(model), manager->get3DNode(), flag, trackZ, 1.0f}));
  }
};

TEST_F(PaintedTrainTest, AStationTrainKeepsTheColoursItWasBuiltWith) {
  status->getNowStation().homeNum = 7;
  cameraFar();
  // The RefPtr holds its own reference, so the train can still be inspected after it has left its
  // parent.
  engine::RefPtr<game::objTrainImp> first(make<game::objTrainImp>("objTrain", "painted", 0));
  ASSERT_EQ(first->getCars().size(), 2u);
  frame();
  for (const gc::Model* car : first->getCars()) {
    const engine::ProgramState::Uniform* u = verColor(*car);
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->count, game::paint::kSlots);
    // The eleven slots have two sources: 0 to 7 take the player's train colours and 8 to 10 keep
    // the model file's own. Slot 7 therefore has red 107 and slot 8 has red 18.
    for (int i = 0; i < 8; ++i) expectNear(entry(*u, i), trainColor(i), "train colour");
    for (int i = 8; i < 11; ++i) expectNear(entry(*u, i), fileColor(i), "file colour");
  }

  // A new colour leaves the train on the platform as it is; the next train shows it.
  status->setTrainColor(0, engine::Color3B(7, 0, 255));
  frame();
  expectNear(entry(*verColor(*first->getCars()[0]), 0), trainColor(0), "old train");
  engine::RefPtr<game::objTrainImp> next(make<game::objTrainImp>("objTrain", "painted", 0));
  frame();
  // Only red was changed, to 7, so slot 0 of the new train reads 7 / 255 while the first train
  // still showed 100 / 255.
  expectNear(entry(*verColor(*next->getCars()[0]), 0), trainColor(0, 7 / 255.0f), "new train");
}

TEST_F(PaintedTrainTest, WithoutAPaletteOrThePaintedShaderNoColoursAreSent) {
  cameraFar();
  for (const char* model : {"bare", "plain"}) {
    SCOPED_TRACE(model);
    engine::RefPtr<game::objTrainImp> t(make<game::objTrainImp>("objTrain", model, 0));
    ASSERT_EQ(t->getCars().size(), 1u);
    frame();
    const gc::Model& car = *t->getCars()[0];
    EXPECT_EQ(verColor(car), nullptr);
    // The bare model still gets the painting car class, so there the missing uniform comes from
    // its empty palette. The plain model gets no painting car at all.
    EXPECT_EQ(dynamic_cast<const game::objTrainDraw*>(&car) != nullptr,
              std::string(model) == "bare");
    t->removeFromParent();
  }
}

TEST_F(PaintedTrainTest, DepotDisplaysStandStillAndFollowThePaintMenuEveryFrame) {
  cameraFar();
  const struct {
    const char* name;
    int flag;
    float trackZ;
  } depot[] = {{"objTrainEdit", 0, 0.0f},
               {"objTrainEdit", 1, 8.0f},
               {"objTrainEdit2", 1, -20.0f},
               {"objTrainEdit2", 1, -30.0f}};
  std::vector<game::objTrainEditBase*> displays;
  for (const auto& d : depot) {
    game::objTrainEditBase* shown = display(d.name, "painted", d.flag, d.trackZ);
    ASSERT_NE(shown, nullptr) << d.name;
    ASSERT_EQ(shown->getCars().size(), 5u);
    EXPECT_EQ(dynamic_cast<game::objTrainEditImp*>(shown) != nullptr,
              std::string(d.name) == "objTrainEdit");
    displays.push_back(shown);
  }
  // The steps run from zero to three seconds, so a train that moved at any speed would leave x
  // 25.3 by the end.
  for (float dt : {0.0f, 1.0f / 60.0f, 0.5f, 3.0f}) {
    step(dt);
    for (size_t k = 0; k < displays.size(); ++k)
      EXPECT_EQ(displays[k]->getPosition3D(), Vec3(25.3f, 0.0f, depot[k].trackZ)) << k;
  }

  // The first frame draws the old colours. The change and second frame then show that the same
  // cars send their palette again, unlike a station train.
  frame();
  status->setTrainColor(3, engine::Color3B(1, 2, 3));
  frame();
  for (game::objTrainEditBase* shown : displays)
    for (const gc::Model* car : shown->getCars()) {
      ASSERT_NE(dynamic_cast<const game::objTrainEditDraw*>(car), nullptr);
      EXPECT_EQ(car->getOpacity(), 255);
      // Every car is lit by its own lamps: both light numbers are in its mask.
      if (dynamic_cast<game::objTrainEditImp*>(shown)) {
        // The top byte of the mask is required only of objTrainEdit; the byte below it is required
        // of both display classes.
        EXPECT_NE(car->getLightMask() & 0xFF000000u, 0u);
      }
      EXPECT_NE(car->getLightMask() & 0x00FF0000u, 0u);
      const engine::ProgramState::Uniform* u = verColor(*car);
      ASSERT_NE(u, nullptr);
      ASSERT_EQ(u->count, 11);
      // Slot 3 shows the change, slot 4 a train colour left alone and slot 10 a file colour the
      // menu does not reach.
      expectNear(entry(*u, 3), Vec4(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 0.0f), "new colour");
      expectNear(entry(*u, 4), trainColor(4), "kept colour");
      expectNear(entry(*u, 10), fileColor(10), "file colour");
    }
}

TEST_F(PaintedTrainTest, ADepotDisplayOfAnUnpaintedModelKeepsItsOwnColours) {
  cameraFar();
  game::objTrainEditBase* shown = display("objTrainEdit2", "plain", 0, 0.0f);
  ASSERT_NE(shown, nullptr);
  frame();
  for (const gc::Model* car : shown->getCars()) {
    EXPECT_EQ(dynamic_cast<const game::objTrainEditDraw*>(car), nullptr);
    EXPECT_EQ(verColor(*car), nullptr);
  }
}

TEST_F(PaintedTrainTest, ATestRunIsFiftyBlackPlainCarsThatPassWithoutStopping) {
  status->getNowStation().homeNum = 7;
  cameraFar();
  engine::RefPtr<game::objTrainOperationImp> t(
      make<game::objTrainOperationImp>("objTrainOperation", "painted", 200));
  ASSERT_NE(t.get(), nullptr);
  ASSERT_EQ(t->getCars().size(), 50u);
  for (const gc::Model* car : t->getCars()) {
    // The model is the painted one, yet its cars are not painting cars, so the black set on them
    // is not replaced by a palette.
    EXPECT_EQ(dynamic_cast<const game::objTrainDraw*>(car), nullptr);
    EXPECT_EQ(car->getColor(), engine::Color3B(0, 0, 0));
  }

  // 100 units at 200 km/h take 1.8 seconds; the edit mode and the day change do not stop it.
  step();
  // Starts at one step because step() has already run once. At 200 km/h, about 55.6 units a
  // second, that step covers at most 0.93 units from x -100, hence the bound of -99.
  float seconds = 1.0f / 60.0f;
  EXPECT_LT(t->getPositionX(), -99.0f);
  // The five second limit ends the loop if the train stops short of x 0, and the check on the time
  // then fails.
  while (t->getPositionX() < 0.0f && seconds < 5.0f) {
    step();
    seconds += 1.0f / 60.0f;
    // The window is 0.02 seconds wide and a step about 0.0167, so at least one step falls inside
    // it and the messages are sent in mid-run.
    if (seconds > 0.5f && seconds < 0.52f) {
      broadcast<game::msgEditMode>();
      broadcast<game::msgChangeDayCall>();
    }
  }
  EXPECT_NEAR(seconds, 1.8f, 0.05f);
  frame();
  EXPECT_EQ(verColor(*t->getCars()[0]), nullptr);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/se/train-pass1.mp3"});
  EXPECT_TRUE(hearer().heard.empty());

  // Once it has run out of view it is gone, so the runs of many nights do not pile up.
  EXPECT_EQ(t->getParent(), manager->get3DNode());
  // The train takes itself off its parent; the RefPtr keeps it alive so that its parent and
  // position can still be read.
  ASSERT_TRUE(stepUntil([&] { return t->getParent() == nullptr; }, 60.0f, 0.1f));
  EXPECT_GT(t->getPositionX(), 300.0f);
}

TEST_F(PaintedTrainTest, ATestRunClosesAfterMoreThanTenSecondsAway) {
  // Tests both sides of the limit: exactly 10 seconds away keeps the train, 10.5 removes it.
  for (double away : {10.0, 10.5}) {
    engine::RefPtr<game::objTrainOperationImp> t(
        make<game::objTrainOperationImp>("objTrainOperation", "plain", 200));
    step();
    timeAway(away);
    frame();
    EXPECT_EQ(t->getParent() != nullptr, away <= 10.0) << away;
    // Clears away the train that stayed after 10 seconds, so that the next round starts without
    // it.
    t->removeFromParent();
  }
}

}  // namespace
