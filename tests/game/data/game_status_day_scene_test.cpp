/// @file The day change of the station that stands in the scene: its new scenery replaces the
/// old in the saved station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/StationObjectFixture.h"
#include "game/data/OrderedMap.h"

namespace {

// Checks that a day change in an open scene swaps the scenery and that the save holds just the new
// pieces. The fixture builds two background items and two station types that differ in id and
// maxguest, and hands them to the player state through lookup callbacks. The test creates and
// opens one day's scenery, changes the day, then loads the save into a second state and compares
// the positions.
class DayChangeScene : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    for (const char* id : {"bgA", "bgB"}) {
      game::OBJ_ITEM& bg = table[id];
      bg.id = id;
      // Wrapping the literal in std::string compares text; two char pointers would compare
      // addresses.
      bg.model = id == std::string("bgA") ? "unit" : "wide";
      bg.program = "bgGeneral";
      bg.shadow = 0;
    }
    types = {type("town", 500), type("city", 1000)};
    status->setMasterData(master());
    game::STATION& s = status->getNowStation();
    s.homeSize = 'S';
    s.homeNum = 7;
    s.stationTypeID = "town";
    status->statusRand().seed(7u);
  }

  static game::SYS_STATIONTYPE type(const std::string& id, int maxguest) {
    game::SYS_STATIONTYPE t;
    t.id = id;
    t.supportSize = "S";
    t.supportTerrain = "PMS";
    t.maxguest = maxguest;
    t.maxexp = 1000;
    t.maxattr = 1000;
    t.attributeRatio = 1.0f;
    t.range = 4.0f;
    t.items = {"bgA", "bgB"};
    return t;
  }

  game::GameStatus::MasterData master() {
    game::GameStatus::MasterData m;
    // The callbacks capture this and return pointers into the fixture's own tables, so the fixture
    // must outlive every state given this data.
    m.objItem = [this](const std::string& id) -> const game::OBJ_ITEM* { return table.find(id); };
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      for (const game::SYS_STATIONTYPE& t : types)
        if (t.id == id) return &t;
      return nullptr;
    };
    m.stationTypes = [this] { return &types; };
    m.backgroundItems = [this] { return &table; };
    return m;
  }

  static std::vector<float> xs(const std::vector<game::STATION_OBJ>& records) {
    std::vector<float> out;
    for (const game::STATION_OBJ& r : records) out.push_back(r.vPos.x);
    return out;
  }

  game::OrderedMap<std::string, game::OBJ_ITEM> table;
  std::vector<game::SYS_STATIONTYPE> types;
};

TEST_F(DayChangeScene, NewSceneryIsSavedWithoutTheClosedPieces) {
  status->dailyBGUpdate(status->getNowStation());  // yesterday's scenery stands
  game::StationObjects::instance().open(manager->get3DNode(), *status);
  const std::size_t yesterday = game::objBGBase::List::instance().size();
  // Without old pieces in the list, the later size check could not show that they linger.
  ASSERT_GT(yesterday, 0u);

  status->changeDayCall();  // the station grows into a city: new scenery
  const game::STATION& now = status->getNowStation();
  ASSERT_EQ(now.stationTypeID, "city");
  ASSERT_FALSE(now.objBG.empty());
  // The old pieces are closed but still listed until this frame ends.
  EXPECT_EQ(game::objBGBase::List::instance().size(), yesterday + now.objBG.size());

  game::GameStatus loaded;
  loaded.setMasterData(master());
  ASSERT_TRUE(loaded.loadAll());
  // The x values must match in number, order and exact value, so a saved leftover from the old
  // scenery would fail here.
  EXPECT_EQ(xs(loaded.getNowStation().objBG), xs(now.objBG));
}

}  // namespace
