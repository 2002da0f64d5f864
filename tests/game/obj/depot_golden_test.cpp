/// @file A picture of the depot as the player first sees it, once the camera has flown in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "game/FakeDataManager.h"
#include "game/assets/AssetFixture.h"
#include "game/data/ObjectData.h"
#include "game/scene/VehicleBaseScene.h"
#include "game/ui/uiBase.h"
#include "gc/CallRegistry.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace {

// The fixture feeds the scene from a fake data manager instead of real master data, with the clock
// held at minute 720, so that the picture does not vary from run to run.
class DepotGoldenTest : public stationtest::AssetTest {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    AssetTest::SetUp();
    loadAllLists();
    engine::setLogLevel(engine::LogLevel::Error);
    zul::System::setRenderSize(1280.0f, 720.0f);
    data = new stationtest::FakeDataManager();
    game::STATION station;
    station.homeNum = 7;
    data->status.stationList.push_back(station);
    data->status.time = 720.0f;
    // The depot's pieces as the master data names them.
    add("車両基地", "bgGroundVehiclebase");
    add("基地ホーム", "objHomeVehiclebase");
    add("電車・緑", "objTrain");
    // The tracks are an OBJECT that holds its own item list, so they are served by the `object`
    // callback rather than `objItem`.
    tracks.id = "線路";
    tracks.items.push_back(item("線路", "bgRailroad"));
    // Both callbacks hand out pointers into this fixture. Entries of a std::map stay where they
    // are when others are added, so those pointers last as long as the test.
    data->objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      auto found = named.find(id);
      return found == named.end() ? nullptr : &found->second;
    };
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == tracks.id ? &tracks : nullptr;
    };
    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    zul::NewClass<zul::ManagerImp>("game::GameManager");
  }
  void TearDown() override {
    engine::setLogLevel(engine::LogLevel::Info);
    AssetTest::TearDown();
  }
  static game::OBJ_ITEM item(const std::string& id, const std::string& program) {
    game::OBJ_ITEM made;
    made.id = id;
    made.model = id;
    made.program = program;
    return made;
  }
  void add(const std::string& id, const std::string& program) { named[id] = item(id, program); }

  stationtest::FakeDataManager* data = nullptr;  // the singletons' teardown deletes it
  std::map<std::string, game::OBJ_ITEM> named;
  game::OBJECT tracks;
};

TEST_F(DepotGoldenTest, TheStandingTrainsOnceTheCameraHasFlownIn) {
  // The yard alone: the depot's HUD has pictures of its own.
  auto& hud = zul::ClassArgEntryMap<game::uiBase>::instance().byName("uiVehicleBasePanel");
  // `hud` is a reference to the registry's own entry, so clearing it keeps the panel from being
  // made by name while the scene runs. The old value must be kept to put back.
  auto* const registered = hud;
  hud = nullptr;
  engine::Scene* depot = gc::NewCall<gc::SceneBase>("VehicleBaseScene");
  if (depot) {
    director().runWithScene(depot);
    // 75 frames of 1/30 s make 2.5 s of flight.
    for (int i = 0; i < 75; ++i) frame(1.0f / 30.0f);
  }
  hud = registered;
  // Checked after the entry is restored, since a failing ASSERT returns at once and would leave
  // the registry without its panel.
  ASSERT_NE(depot, nullptr);
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("depot", p, 8, 2000));
}

}  // namespace
