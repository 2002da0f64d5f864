/*
 * Builds a station's world through the plugin registered as "plugScene" and compares what then
 * hangs under the manager's 3D node, in order, with a list worked out from the station's homeNum,
 * exp, type and saved records. The fixture answers master data lookups from two maps, so a test
 * removes a piece by erasing its entry before build(). Station values must likewise be set before
 * build(). The last two tests turn to the network: the worker renews it when no usable files
 * exist, and the world's execute announces the result.
 */
#include "game/scene/plugSceneImp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "game/StationObjectFixture.h"
#include "game/obj/StationObjects.h"
#include "game/scene/GameManagerImplement.h"
#include "game/scene/GameMessage.h"
#include "gc/GcLight.h"
#include "zul/ClassRegistry.h"
#include "zul/PassData.h"

namespace {

using engine::Vec3;

/// One object of the built world: its item, where it stands and how it is turned.
struct Placed {
  std::string item;
  Vec3 at;
  Vec3 rot;
};

// Floats are compared exactly, so expected values have to be written as expressions that give the
// very same float as the world's own.
bool operator==(const Placed& a, const Placed& b) {
  return a.item == b.item && a.at.x == b.at.x && a.at.y == b.at.y && a.at.z == b.at.z &&
         a.rot.x == b.rot.x && a.rot.y == b.rot.y && a.rot.z == b.rot.z;
}

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.item << " at (" << p.at.x << ", " << p.at.y << ", " << p.at.z << ") turned ("
             << p.rot.x << ", " << p.rot.y << ", " << p.rot.z << ")";
}

/// A facility that notes each recomputation of the station's figures it takes part in.
class objUpdatedPut : public game::objPutBase {
 public:
  explicit objUpdatedPut(const game::objRecordArgs& args) { create(args); }
  // Only counts, so the number of calls can be read back from the object.
  void dataUpdate() override { ++updates; }
  int updates = 0;
};

/// Counts the word that the renewed network is ready.
class ReadyListener : public game::GameMessage {
 public:
  // Registration happens on construction, so a listener must exist before the message is sent in
  // order to count it.
  ReadyListener() { registMessage<ReadyListener, game::msgPassReady>(); }
  void message(game::msgPassReady&) { ++ready; }
  int ready = 0;
};

/// The station's master data as the world reads it: the groups of the fixed pieces (the ground
/// with its three terrains) and the two items named directly.
class WorldBuildTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    game::EntryObjClass<objUpdatedPut, game::objRecordArgs>("objUpdatedPut");
    // Items of a group carry their index as a suffix, so these three yield "空0", "ホーム0" and "線路0",
    // the ids the expected lists use.
    for (const char* id : {"空", "ホーム", "線路"}) group(id, 1);
    group("地面", 3);
    // Items looked up directly keep their plain id, without a suffix.
    for (const char* id : {"踏切", "鉄骨アーチ"}) single[id] = piece(id);
    // An unknown id gives null, which is how an erased entry becomes missing master data. The
    // pointers handed out lead into a std::map, so adding or erasing other entries leaves them
    // valid.
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      auto found = groups.find(id);
      return found == groups.end() ? nullptr : &found->second;
    };
    data->objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      auto found = single.find(id);
      return found == single.end() ? nullptr : &found->second;
    };
  }

  static game::OBJ_ITEM piece(const std::string& id) {
    game::OBJ_ITEM item;
    item.id = id;
    item.model = "unit";
    item.program = "objTestItem";
    return item;
  }
  // Appends to the group of that id, creating it if needed; a second call with the same id would
  // number its items from 0 again.
  void group(const std::string& id, int count) {
    game::OBJECT& object = groups[id];
    object.id = id;
    for (int i = 0; i < count; ++i) object.items.push_back(piece(id + std::to_string(i)));
  }
  static game::STATION_OBJ record(const std::string& program, const std::string& id, Vec3 at,
                                  Vec3 rot) {
    game::STATION_OBJ r;
    r.item = piece(id);
    r.item.program = program;
    r.vPos = at;
    r.vRot = rot;
    return r;
  }

  /// Builds the world of the current station; the objects under the world root, in order.
  std::vector<Placed> build() {
    game::plugBase* plugin =
        zul::NewArgClass<game::plugBase>("plugScene", static_cast<engine::Scene*>(scene));
    // ASSERT_NE cannot be used in a function that returns a value, so a failed creation is
    // recorded here and the next line guards against the null.
    EXPECT_NE(plugin, nullptr);
    if (plugin) scene->addChild(plugin);
    world = plugin;
    std::vector<Placed> placed;
    // Keeps the order of the children, which the tests compare too. The cast passes over nodes
    // that are not game objects, such as the lights that share this parent.
    for (engine::Node* child : manager->get3DNode()->getChildren())
      if (auto* object = dynamic_cast<game::objBase*>(child))
        placed.push_back(
            {object->getSTATION_OBJ().item.id, object->getPosition3D(), object->getRotation3D()});
    return placed;
  }

  game::STATION& station() { return status->getNowStation(); }

  std::map<std::string, game::OBJECT> groups;
  std::map<std::string, game::OBJ_ITEM> single;
  game::plugBase* world = nullptr;  // the last built, owned by the scene
};

const Vec3 kFlat(0, 0, 0);
const Vec3 kAlong(0, 90, 0);

/// The pieces every station has, before its arches.
std::vector<Placed> fixedPieces(int homeNum) {
  std::vector<Placed> out = {{"空0", {50, 0, 0}, kFlat}};
  // Pieces stand 5 apart with the first at 2.5, so homeNum 7 puts them at 2.5, 7.5 and so on up to
  // 32.5.
  for (int i = 0; i < homeNum; ++i)
    out.push_back({"ホーム0", {i * 5 + 2.5f, -0.91f, -2.5f}, kFlat});
  out.push_back({"線路0", {0, -0.91f, 1.5f}, kAlong});
  out.push_back({"踏切", {-15, -0.91f, -1}, kAlong});
  // The two crossings stand 15 outside the row of homes, which runs from 0 to homeNum * 5: for
  // homeNum 7 at -15 and 50.
  out.push_back({"踏切", {homeNum * 5 + 15.0f, -0.91f, -1}, kAlong});
  return out;
}

TEST_F(WorldBuildTest, PiecesStandInOrderAtTheirPlacesWithArchesForExperiencedStations) {
  struct Case {
    int homeNum, exp;
    std::vector<int> arches;
  };
  // Arches appear from exp 4000 on, 3999 being just too little. The two on the left are fixed;
  // those on the right start at homeNum * 5 + 20 and repeat every 20 while below 150. So homeNum 7
  // gives 55 to 135, 13 gives 85 to 145, 25 gives just 145, and 26 gives none.
  const Case cases[] = {
      {7, 3999, {}},
      {7, 4000, {-25, -45, 55, 75, 95, 115, 135}},
      {13, 4000, {-25, -45, 85, 105, 125, 145}},
      {25, 9000, {-25, -45, 145}},
      {26, 4000, {-25, -45}},  // the first arch on the right would stand at 150
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("homeNum " + std::to_string(c.homeNum) + ", exp " + std::to_string(c.exp));
    // Prepares the scene afresh for each case; pieces left from the case before would otherwise
    // show up in the list build() returns.
    manager->initScene(scene);
    station().homeNum = c.homeNum;
    station().exp = c.exp;
    std::vector<Placed> expected = fixedPieces(c.homeNum);
    for (int x : c.arches) expected.push_back({"鉄骨アーチ", {float(x), -0.91f, 1.5f}, kAlong});
    expected.push_back({"地面0", {0, -1, 0}, kFlat});
    EXPECT_EQ(build(), expected);
  }
}

TEST_F(WorldBuildTest, SavedObjectsComeAfterTheArchesAndTheGroundFollowsTheTerrain) {
  station().homeNum = 1;
  // The type is a zero-based index into the ground group, so 2 picks its third item, "地面2".
  station().type = 2;
  station().obj.push_back(record("objTestPut", "bench", {1.5f, 0, -3}, {0, 90, 0}));
  station().obj.push_back(record("objUpdatedPut", "gate", {3, 0, -1}, {0, 180, 0}));
  station().objBG.push_back(record("objTestBG", "tree", {-8, 0, -9}, {0, 270, 0}));

  std::vector<Placed> expected = fixedPieces(1);
  expected.push_back({"bench", {1.5f, 0, -3}, {0, 90, 0}});
  expected.push_back({"gate", {3, 0, -1}, {0, 180, 0}});
  expected.push_back({"tree", {-8, 0, -9}, {0, 270, 0}});
  expected.push_back({"地面2", {0, -1, 0}, kFlat});
  EXPECT_EQ(build(), expected);

  // Only the 3D camera draws the world, its two black lights included; saves now read it.
  for (engine::Node* child : manager->get3DNode()->getChildren())
    EXPECT_EQ(child->getCameraMask(), game::objBase::kCameraMask);
  // These two stop the test on null, because the lights are dereferenced right after.
  ASSERT_NE(lights->getAmbientLight(1), nullptr);
  ASSERT_NE(lights->getDirectionLight(1), nullptr);
  EXPECT_EQ(lights->getDirectionLight(1)->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(lights->getAmbientLight(1)->getParent(), manager->get3DNode());
  EXPECT_TRUE(game::StationObjects::instance().isOpen());
  // The station's figures are recomputed once, from the facilities that now stand.
  objUpdatedPut* gate = nullptr;
  for (engine::Node* child : manager->get3DNode()->getChildren())
    if (auto* put = dynamic_cast<objUpdatedPut*>(child)) gate = put;
  ASSERT_NE(gate, nullptr);
  // The count starts at 0 when the gate is made, so 1 also shows that the pieces placed after it,
  // the tree and the ground, caused no further recomputation.
  EXPECT_EQ(gate->updates, 1);
}

TEST_F(WorldBuildTest, MissingMasterDataLeavesOutOnlyWhatIsMissingAndSaysWhat) {
  station().homeNum = 2;
  // Enough for arches, so their absence below comes from the erased item and not from a lack of
  // exp.
  station().exp = 5000;
  groups.erase("線路");
  single.erase("鉄骨アーチ");
  station().type = 3;  // a terrain the ground group does not have
  // A new name each run: the registry names an unknown class once per process.
  static int run = 0;
  const std::string unknown = "objNeverRegistered" + std::to_string(++run);
  station().objBG.push_back(record(unknown, "rock", {0, 0, -9}, kFlat));
  // The level has to be set before build(), or messages below it might not reach the captured
  // output.
  engine::setLogLevel(engine::LogLevel::Info);
  testing::internal::CaptureStderr();
  const std::vector<Placed> built = build();
  const std::string said = testing::internal::GetCapturedStderr();

  std::vector<Placed> expected = fixedPieces(2);
  // With homeNum 2 the list starts with "空0" and two homes at indexes 0 to 2, which leaves "線路0"
  // at index 3.
  expected.erase(expected.begin() + 3);  // the track
  EXPECT_EQ(built, expected);
  // Looks for the bare names, so the wording of the messages may change freely.
  for (const std::string& name :
       {std::string("線路"), std::string("鉄骨アーチ"), std::string("地面"), unknown})
    EXPECT_NE(said.find(name), std::string::npos) << name << " in: " << said;
}

TEST_F(WorldBuildTest, AStationWithoutAUsableNetworkRenewsItFromItsPiecesOnTheWorker) {
  station().homeNum = 7;
  station().obj.push_back(record("objTestPut", "bench", {6.5f, 0, -3}, kFlat));
  // Polls until the worker is done and gives up after two minutes, so a stuck worker fails the
  // test instead of hanging it.
  const auto waitForWorker = [this] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (manager->isPassUpdating()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::yield();
    }
    return true;
  };
  const auto write = [](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // build() looks for them.
    std::ofstream(stationtest::writableDir() + name, std::ios::binary) << bytes;
  };
  struct Case {
    const char* what;
    std::function<void()> files;
    bool renews;
  };
  // The order matters: the third case saves the network that the second one renewed, replacing its
  // damaged files, and then expects the build to load it without starting the worker.
  const Case cases[] = {
      {"no files", [] {}, true},
      {"damaged files",
       [&] {
         write("st000.pap", "xx");
         write("st000.pat", "yyyy");
       },
       true},
      {"the files of the renewal before", [this] { ASSERT_TRUE(manager->savePass()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs before initScene and build(), while the manager still holds the network of the previous
    // case for savePass to write.
    c.files();
    manager->initScene(scene);
    engine::setLogLevel(engine::LogLevel::Error);  // a damaged pair is reported
    (void)build();
    engine::setLogLevel(engine::LogLevel::Info);
    if (c.renews) {
      // Until the worker is done, no guest finds a door and no train a platform.
      if (manager->isPassUpdating()) {
        EXPECT_TRUE(manager->getDoorPointCalc().empty());
      }
      // The network's figures are read only after this wait, since until then the worker is still
      // producing them.
      ASSERT_TRUE(waitForWorker());
    } else {
      EXPECT_FALSE(manager->isPassUpdating());
    }
    // A lower bound of 25 points for each home, 175 for homeNum 7; it holds for the renewed and
    // the loaded network alike.
    EXPECT_GE(manager->getPassData().getPointNum(), 5 * 5 * 7);
    EXPECT_EQ(manager->getPassData().getTableNum(), manager->getPassData().getPointNum());
    if (c.renews) {
      EXPECT_EQ(manager->getUpdatePercent(), 1.0f);
    }
  }
}

TEST_F(WorldBuildTest, OnceItsRenewalIsDoneTheWorldUpdatesTheStationAndSaysTheNetworkIsReady) {
  station().homeNum = 7;
  station().obj.push_back(record("objUpdatedPut", "gate", {6.5f, 0, -3}, kFlat));
  ReadyListener heard;
  manager->initScene(scene);
  (void)build();
  objUpdatedPut* facility = nullptr;
  game::objPutBase::List::instance().forEach([&](game::objPutBase& f) {
    if (!facility) facility = dynamic_cast<objUpdatedPut*>(&f);
  });
  ASSERT_NE(facility, nullptr);
  // Taken after build(), which already recomputes the figures once, so that only later updates
  // count.
  const int before = facility->updates;
  // Brings the renewal to its end here, so the following execute is the first to find it complete.
  manager->finishPassUpdate();
  ASSERT_EQ(manager->getUpdatePercent(), 1.0f);
  world->execute(1.0f / 60.0f);
  EXPECT_GT(facility->updates, before);
  EXPECT_EQ(heard.ready, 1);
  world->execute(1.0f / 60.0f);  // once only
  EXPECT_EQ(heard.ready, 1);
}

}  // namespace
