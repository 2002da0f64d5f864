/*
 * Enters the depot scene with a small set of yard records and checks what it builds, how the
 * camera flies in, when touches come back and in which order a frame runs. The fixture answers the
 * scene's questions for records through functions set on the data manager. enter() makes the scene
 * by its name and runs a frame, after which the tests read the yard from the children of the 3D
 * node. Pieces are told apart by model: unit for the ground, wide for platforms, thin for rails.
 */
#include "game/scene/VehicleBaseScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/StationObjectFixture.h"
#include "game/obj/objTrainEditImp.h"
#include "game/scene/GameMessage.h"
#include "gc/CallRegistry.h"
#include "gc/GcLight.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

/// Hears the story calls.
class EventHearer : public game::GameMessage {
 public:
  // Listens from its construction on, so it has to exist before the scene that sends the call is
  // entered.
  EventHearer() { registMessage<EventHearer, game::msgEventCall>(); }
  void message(game::msgEventCall& msg) { calls.push_back(msg.kind + " " + std::to_string(msg.value)); }
  std::vector<std::string> calls;
};

std::vector<std::string>& steps() {
  // One log for the pieces and the scene, so the order between them can be seen; a test clears it
  // before the step it measures.
  static std::vector<std::string> noted;
  return noted;
}

/// A yard piece; the ground notes its model steps.
class objDepotPiece : public game::objBase {
 public:
  explicit objDepotPiece(const game::objItemArgs& args) { create(args); }
  void onExecute(float) override {
    // Only the ground notes its step. There is one such piece, so a frame adds a single "model"
    // and not one for each platform and rail.
    if (getSTATION_OBJ().item.model == "unit") steps().push_back("model");
  }
};

/// The depot with its hook and one action of its own, both noting when they run.
class DepotProbe : public game::VehicleBaseScene {
 public:
  struct ACT_Probe : call::Action {
    ACT_Probe() : Action("ACT_Probe") {}
  };
  DepotProbe() {
    // All three phases are registered before changeAction(), which needs them to start the action.
    registActionStart<DepotProbe, ACT_Probe>();
    registActionLoop<DepotProbe, ACT_Probe>();
    registActionEnd<DepotProbe, ACT_Probe>();
    changeAction<ACT_Probe>();
  }
  void onExecute(float) override { steps().push_back("hook"); }
  void action(ACT_Probe&, call::ActionStart) {}
  // Only the loop is noted; start and end stay silent so that a running action adds one line per
  // frame.
  void action(ACT_Probe&, call::ActionLoop) { steps().push_back("action"); }
  void action(ACT_Probe&, call::ActionEnd) {}
};

class DepotSceneTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    // Registered under the name that piece() writes into each record's program, which is how a
    // record leads to this class.
    game::EntryObjClass<objDepotPiece, game::objItemArgs>("objDepotPiece");
    readModels("model/depot.xml",
               "<model id=\"car\"><file name=\"deep.glb\"/><file name=\"deep.glb\"/>"
               "<file name=\"deep.glb\"/><shader name=\"unlit\"/></model>");
    named["車両基地"] = piece("unit", "車両基地");
    named["基地ホーム"] = piece("wide", "基地ホーム");
    named["電車・緑"] = piece("car", "電車・緑");
    tracks.id = "線路";
    // The track is an OBJECT with a list of items, unlike the other records, which are found
    // singly by their id.
    tracks.items.push_back(piece("thin", "線路A"));
    // Hands out pointers into named, which stay valid because the map is not changed while a scene
    // runs. An unknown id gives null.
    data->objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      auto found = named.find(id);
      return found == named.end() ? nullptr : &found->second;
    };
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == tracks.id ? &tracks : nullptr;
    };
    hearer = std::make_unique<EventHearer>();
  }
  void TearDown() override {
    // Goes before the base class tears down the rest, as it is still registered for messages.
    hearer.reset();
    engine::setLogLevel(engine::LogLevel::Info);
    StationObjectTest::TearDown();
  }
  static game::OBJ_ITEM piece(const std::string& model, const std::string& id) {
    game::OBJ_ITEM made;
    made.id = id;
    made.model = model;
    made.program = "objDepotPiece";
    return made;
  }

  game::VehicleBaseScene* enter() {
    // An unknown name or another type gives null; then no scene is replaced and the caller's check
    // fails.
    auto* depot = dynamic_cast<game::VehicleBaseScene*>(gc::NewCall<gc::SceneBase>("VehicleBaseScene"));
    if (depot) director().replaceScene(depot);
    frame(0.0f);
    return depot;
  }
  /// The yard's pieces of a model, in the order they were built.
  std::vector<objDepotPiece*> pieces(const std::string& model) {
    std::vector<objDepotPiece*> found;
    // Children come in the order they were added, which the tests rely on when they compare by
    // index.
    for (engine::Node* child : manager->get3DNode()->getChildren())
      if (auto* p = dynamic_cast<objDepotPiece*>(child))
        if (p->getSTATION_OBJ().item.model == model) found.push_back(p);
    return found;
  }
  std::vector<game::objTrainEditBase*> displays() {
    std::vector<game::objTrainEditBase*> found;
    for (engine::Node* child : manager->get3DNode()->getChildren())
      if (auto* d = dynamic_cast<game::objTrainEditBase*>(child)) found.push_back(d);
    return found;
  }

  std::map<std::string, game::OBJ_ITEM> named;
  game::OBJECT tracks;
  std::unique_ptr<EventHearer> hearer;
};

TEST_F(DepotSceneTest, BuildsTheYardWithItsFourStandingTrains) {
  game::VehicleBaseScene* depot = enter();
  ASSERT_NE(depot, nullptr);
  EXPECT_NE(depot->getChildByName("plugPlayMode"), nullptr);

  const std::vector<objDepotPiece*> ground = pieces("unit");
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0]->getPosition3D(), Vec3(0.0f, -1.0f, 0.0f));
  const std::vector<objDepotPiece*> platforms = pieces("wide");
  ASSERT_EQ(platforms.size(), 20u);
  for (size_t i = 0; i < platforms.size(); ++i)
    EXPECT_EQ(platforms[i]->getPosition3D(),
              Vec3((i % 10) * 10.0f - 37.5f, -0.91f, i < 10 ? 4.0f : 12.0f))
        << i;
  const std::vector<objDepotPiece*> rails = pieces("thin");
  ASSERT_EQ(rails.size(), 4u);
  // Used for the rails and again for the trains, so each train has to stand on the track with the
  // same index.
  const float trackZ[] = {0.0f, 8.0f, -20.0f, -30.0f};
  for (size_t i = 0; i < rails.size(); ++i) {
    EXPECT_EQ(rails[i]->getPosition3D(), Vec3(0.0f, -0.91f, trackZ[i])) << i;
    EXPECT_EQ(rails[i]->getRotation3D(), Vec3(0.0f, 90.0f, 0.0f)) << i;
  }
  const std::vector<game::objTrainEditBase*> trains = displays();
  ASSERT_EQ(trains.size(), 4u);
  const int flags[] = {0, 1, 1, 1};
  for (size_t i = 0; i < trains.size(); ++i) {
    // Only the first two trains are of the objTrainEditImp kind; the others share just the base
    // class.
    EXPECT_EQ(dynamic_cast<game::objTrainEditImp*>(trains[i]) != nullptr, i < 2) << i;
    EXPECT_EQ(trains[i]->getFlag(), flags[i]) << i;
    EXPECT_EQ(trains[i]->getTrackZ(), trackZ[i]) << i;
    EXPECT_EQ(trains[i]->getLampSpread(), 1.0f) << i;
    EXPECT_EQ(trains[i]->getCameraMask(), game::objBase::kCameraMask) << i;
  }
  EXPECT_EQ(ground[0]->getCameraMask(), game::objBase::kCameraMask);
  gc::GcDirectionLight* sun = lights->getDirectionLight(1);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->getColor(), engine::Color3B(100, 50, 20));
}

TEST_F(DepotSceneTest, TheCameraFliesInAndThenOnlyTurnsAboutTheYardsEnd) {
  enter();
  // 150 frames are 2.5 seconds, longer than the flight.
  for (int i = 0; i < 150; ++i) frame(kDt);
  EXPECT_EQ(cameras->getLookPos(), Vec3(-25.0f, 0.0f, 0.0f));
  EXPECT_EQ(cameras->getLookLen(), 20.0f);
  EXPECT_EQ(cameras->getLookRot(), Vec3(20.0f, 300.0f, 0.0f));
  cameras->addLookPos(10.0f, 0.0f, 10.0f);
  cameras->setLookRot(85.0f, 100.0f, 0.0f);
  cameras->update();
  // The look point is limited to a single place, so adding to it changes nothing once update() has
  // run.
  EXPECT_EQ(cameras->getLookPos(), Vec3(-25.0f, 0.0f, 0.0f));
  // The turn is held in a range: 85 comes down to 80 and 100 comes up to 200.
  EXPECT_EQ(cameras->getLookRot(), Vec3(80.0f, 200.0f, 0.0f));
}

TEST_F(DepotSceneTest, TouchesComeBackAfterTheFlightAndTheStoryHearsOfEveryVisit) {
  // A second visit must lock the touches and send the call again, so neither may depend on being
  // the first.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    hearer->calls.clear();
    enter();
    EXPECT_EQ(manager->getTouchLock(), 1);
    float t = 0.0f;
    // The limit of 3 seconds ends the loop even if the call never comes; the check of t then
    // fails.
    while (hearer->calls.empty() && t < 3.0f) {
      EXPECT_EQ(manager->getTouchLock(), 1) << t;
      frame(kDt);
      t += kDt;
    }
    // The steps are whole frames, so the moment is met only to within two of them.
    EXPECT_NEAR(t, 1.9f, 2 * kDt);
    EXPECT_EQ(manager->getTouchLock(), 0);
    EXPECT_EQ(hearer->calls, std::vector<std::string>{"初車両基地 1"});
    // Two more seconds, to see that one visit sends the call once and no more.
    for (int i = 0; i < 120; ++i) frame(kDt);
    EXPECT_EQ(hearer->calls.size(), 1u);
  }
}

TEST_F(DepotSceneTest, EachFrameRunsTheScenesHookItsActionsAndThenTheModels) {
  auto* depot = new DepotProbe();
  director().replaceScene(depot);
  // Lets the scene enter and its action get past the start, so that the step measured below is an
  // ordinary one.
  frame(0.0f);
  steps().clear();
  // Called directly instead of through a frame, so the log holds exactly one step of this scene.
  depot->execute(kDt);
  EXPECT_EQ(steps(), (std::vector<std::string>{"hook", "action", "model"}));
}

}  // namespace
