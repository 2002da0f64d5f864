/// @file The daily background draw of the player state: which pieces suit a station, where each
/// row runs, the random stream it draws from, and the live scenery of the current station.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/StationObjectFixture.h"
#include "game/obj/bgGeneralImp.h"

namespace {

using engine::Vec3;

// Checks the background rows that dailyBGUpdate writes into a station's objBG, using a small table
// of pieces and station types owned by the fixture. SetUp hands the status lookups into that
// table, so a test edits the table or the types, seeds statusRand where the outcome depends on it,
// runs the draw and reads the records back. Station 0 is the current one, whose draw also builds
// live objects in the scene; most tests draw for station 1 and so look at records alone.
class DailyBgTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    // Both x bounds are 0, so this piece has no width and cannot move a row forward.
    box("flat.glb", {0.0f, 0.0f, -0.5f}, {0.0f, 1.0f, 0.5f});
    readModels("model/bg.xml", model("flat", "flat.glb"));
    town.id = "町の駅";
    town.range = 4.0f;
    // The third id is deliberately absent from the background table, so the draw has to pass over
    // it.
    town.items = {"bgA", "bgB", "表にない"};
    types = {town};
    for (const char* id : {"bgA", "bgB"}) addBg(id, id == std::string("bgA") ? "unit" : "wide");
    status->setMasterData(master());
    status->stationList = {station(0), station(1)};
    status->nowstation = 0;
    status->day = 12;
  }

  // The lambdas capture the fixture and look things up at each call, so changes a test makes to
  // types or table after SetUp still reach the draw. An unknown type id gives null.
  game::GameStatus::MasterData master() {
    game::GameStatus::MasterData m;
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      for (const game::SYS_STATIONTYPE& t : types)
        if (t.id == id) return &t;
      return nullptr;
    };
    m.stationTypes = [this] { return &types; };
    m.backgroundItems = [this] { return &table; };
    return m;
  }

  // Creates the entry or overwrites an existing one with the same id. The returned reference lets
  // a test fill in the size, terrain and attribute fields afterwards.
  game::OBJ_ITEM& addBg(const std::string& id, const std::string& model,
                        const std::string& program = "bgGeneral") {
    game::OBJ_ITEM& bg = table[id];
    bg.id = id;
    bg.model = model;
    bg.program = program;
    bg.cost = 7;
    bg.shadow = 0;
    return bg;
  }

  game::STATION station(int index) {
    game::STATION s;
    s.index = index;
    s.homeSize = 'S';
    s.homeNum = 7;
    s.stationTypeID = town.id;
    return s;
  }

  static std::vector<const game::STATION_OBJ*> side(const game::STATION& s, float rotationY) {
    std::vector<const game::STATION_OBJ*> row;
    for (const game::STATION_OBJ& o : s.objBG)
      if (o.vRot.y == rotationY) row.push_back(&o);
    return row;
  }

  // Cuts toward zero to a multiple of 0.5, so -16.3 becomes -16.0 and not -16.5.
  static float snap(float v) { return std::trunc(v * 10.0f / 5.0f) * 0.5f; }
  // Scales a 32-bit draw by 2^-32. Rounding to float can turn the largest draws into exactly 1,
  // which is why the bound on a row's start is inclusive.
  static float fraction(std::mt19937& r) {
    return static_cast<float>(r()) * (1.0f / 4294967296.0f);
  }

  game::SYS_STATIONTYPE town;
  std::vector<game::SYS_STATIONTYPE> types;
  game::OrderedMap<std::string, game::OBJ_ITEM> table;
};

TEST_F(DailyBgTest, RowsRunFromBeforeTheStationToPastItInTheStatusStreamsOrder) {
  game::STATION& s = status->stationList[1];
  // A leftover record that must be gone afterwards: the final count has to equal the replayed
  // pieces exactly.
  s.objBG = {game::STATION_OBJ()};
  status->statusRand().seed(2024u);
  status->dailyBGUpdate(s);

  // The same draws again, by hand: start, then per piece a pick and a gap.
  std::mt19937 replay(2024u);
  const char* ids[] = {"bgA", "bgB"};
  const float width[] = {1.0f, 2.0f};
  std::size_t at = 0;
  // The front row is replayed completely before the back row, both from one stream and with one
  // running index, so a single extra draw would shift everything after it.
  for (const float z : {0.0f, -2.5f}) {
    float x = -20.0f + 4.0f * fraction(replay);
    EXPECT_LE(x, -16.0f);
    int pieces = 0;
    while (x <= 55.0f) {
      // Modulo 2, not 3: the id missing from the table is dropped before the pick and uses up no
      // draw.
      const int k = static_cast<int>(replay() % 2u);
      ASSERT_LT(at, s.objBG.size());
      const game::STATION_OBJ& o = s.objBG[at++];
      EXPECT_EQ(o.item.id, ids[k]);
      // The record holds the piece's centre. A wide piece whose left edge is at -17.3 has its
      // centre at -16.3, stored as -16.0.
      EXPECT_EQ(o.vPos.x, snap(x + width[k] / 2.0f)) << "piece " << pieces;
      EXPECT_EQ(o.vPos.y, -0.91f);
      // Front row (z 0, turned to face the station) and back row.
      EXPECT_FLOAT_EQ(o.vPos.z, z == 0.0f ? 6.5f : -8.5f);
      EXPECT_EQ(o.vRot, Vec3(0.0f, z == 0.0f ? 180.0f : 0.0f, 0.0f));
      EXPECT_EQ(o.buyDay, 12);
      EXPECT_EQ(o.cost, 7);
      // The advance uses the unrounded edge, so snapping errors do not add up along the row.
      x += width[k] + 4.0f * fraction(replay);
      ++pieces;
    }
    // A step is at most 2 + 4 = 6 units, so even a row starting at -16 fits 12 pieces before
    // passing 55.
    EXPECT_GT(pieces, 10);
  }
  EXPECT_EQ(at, s.objBG.size());
  // Nothing the draw made was kept: no scene, no list.
  EXPECT_EQ(manager->get3DNode()->getChildrenCount(), 0u);
  EXPECT_EQ(game::objBase::List::instance().size(), 0u);
  EXPECT_EQ(game::objBGBase::List::instance().size(), 0u);
}

TEST_F(DailyBgTest, WithoutAnItemListTheTableGivesWhatSuitsTheStation) {
  types[0].items.clear();
  struct Bg {
    const char* id;
    const char* sizes;
    const char* terrains;
    game::AttributeArray needs;
    bool suits;
  };
  // The station has size S, type 0, work 50 and house 5. The second row needs exactly the 5 there
  // is, so equality is enough; the last asks for 100 against 50. A piece with no needs at all is
  // left out too.
  const Bg bgs[] = {
      {"仕事", "S", "P", {0, 10, 0, 0, 0}, true},
      {"住居", "SML", "PMS", {0, 0, 5, 0, 0}, true},
      {"大きすぎ", "ML", "PMS", {0, 10, 0, 0, 0}, false},
      {"山だけ", "S", "M", {0, 10, 0, 0, 0}, false},
      {"なにもなし", "S", "P", {0, 0, 0, 0, 0}, false},
      {"届かない", "S", "P", {0, 100, 0, 0, 0}, false},
  };
  table.clear();
  for (const Bg& b : bgs) {
    game::OBJ_ITEM& item = addBg(b.id, "unit");
    item.supportSize = b.sizes;
    item.supportTerrain = b.terrains;
    item.attributeVal = b.needs;
  }
  game::STATION& s = status->stationList[1];
  s.type = 0;
  s.nowAttribute[game::ATTR_WORK] = 50;
  s.nowAttribute[game::ATTR_HOUSE] = 5;
  status->statusRand().seed(7u);
  status->dailyBGUpdate(s);
  // A set, since the rows repeat pieces in random order and just the choice of ids matters here.
  std::set<std::string> placed;
  for (const game::STATION_OBJ& o : s.objBG) placed.insert(o.item.id);
  EXPECT_EQ(placed, (std::set<std::string>{"仕事", "住居"}));
}

TEST_F(DailyBgTest, EmptyLandUnknownTypesAndMissingItemsPlaceNothing) {
  struct Case {
    const char* why;
    const char* type;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"empty land", "何もない土地", {"bgA"}},
      {"a type the table lacks", "廃線", {"bgA"}},
      {"items the background table lacks", "町の駅", {"表にない"}},
  };
  types.push_back(town);
  types.back().id = "何もない土地";
  for (const Case& c : cases) {
    for (game::SYS_STATIONTYPE& t : types) t.items = c.items;
    game::STATION& s = status->stationList[1];
    s.stationTypeID = c.type;
    // Old records are put in first, so the check shows that a draw with nothing to place still
    // clears the list.
    s.objBG = {game::STATION_OBJ(), game::STATION_OBJ()};
    status->dailyBGUpdate(s);
    EXPECT_TRUE(s.objBG.empty()) << c.why;
  }
}

// With neither width nor gap, x would never pass the end of the row, so the draw has to stop by
// itself after one piece; two rows give two records.
TEST_F(DailyBgTest, RowsEndWithoutWidthOrGapAndSkipPiecesThatCannotBeMade) {
  // Nothing to advance by: one piece a side, then the row ends.
  types[0].range = 0.0f;
  types[0].items = {"平ら"};
  addBg("平ら", "flat");
  game::STATION& s = status->stationList[1];
  status->dailyBGUpdate(s);
  EXPECT_EQ(s.objBG.size(), 2u);

  // A class nobody registered is dropped from the draw; the others still fill the rows.
  types[0].range = 4.0f;
  types[0].items = {"幻", "bgA"};
  addBg("幻", "unit", "bgNobody");
  status->dailyBGUpdate(s);
  // Steps are at most 1 + 4 = 5 units, so each row holds at least 15 pieces.
  EXPECT_GT(s.objBG.size(), 20u);
  for (const game::STATION_OBJ& o : s.objBG) EXPECT_EQ(o.item.id, "bgA");

  types[0].items = {"幻"};
  status->dailyBGUpdate(s);
  EXPECT_TRUE(s.objBG.empty());
}

TEST_F(DailyBgTest, CurrentStationsLiveSceneryIsReplacedOthersLeftStanding) {
  game::STATION& current = status->stationList[0];
  status->dailyBGUpdate(current);
  ASSERT_FALSE(current.objBG.empty());
  std::vector<game::objBGBase*> first;
  // Raw pointers to the live objects, compared by index below: the list must run in the same order
  // as the records.
  for (game::objBGBase& live : game::objBGBase::List::instance()) first.push_back(&live);
  ASSERT_EQ(first.size(), current.objBG.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->getParent(), manager->get3DNode());
    EXPECT_EQ(first[i]->getPosition3D(), current.objBG[i].vPos);
    EXPECT_EQ(first[i]->getRotation3D(), current.objBG[i].vRot);
  }

  // Another station's draw leaves the scene alone.
  status->dailyBGUpdate(status->stationList[1]);
  for (game::objBGBase* live : first) EXPECT_FALSE(live->isClosed());

  status->dailyBGUpdate(current);
  // Read before the next frame, while the closed objects are still there to ask; after it the list
  // and the scene hold just the new pieces.
  for (game::objBGBase* live : first) EXPECT_TRUE(live->isClosed());
  frame(0.0f);
  EXPECT_EQ(game::objBGBase::List::instance().size(), current.objBG.size());
  EXPECT_EQ(manager->get3DNode()->getChildrenCount(), current.objBG.size());
}

TEST_F(DailyBgTest, SeededNewGameDrawsTheSameFirstScenery) {
  const auto run = [this](std::uint32_t seed) {
    // Seeded ahead of initDefault, so any numbers the new game takes from the stream are repeated
    // as well.
    status->statusRand().seed(seed);
    status->initDefault();
    game::STATION& s = status->stationList[0];
    s.stationTypeID = town.id;
    status->dailyBGUpdate(s);
    std::vector<std::pair<std::string, float>> drawn;
    for (const game::STATION_OBJ& o : s.objBG) drawn.emplace_back(o.item.id, o.vPos.x);
    return drawn;
  };
  const auto once = run(5489u);
  EXPECT_EQ(run(5489u), once);
  EXPECT_NE(run(5490u), once);
  // The first pieces of the front row for this seed.
  ASSERT_GE(once.size(), 3u);
  const std::vector<std::pair<std::string, float>> head(once.begin(), once.begin() + 3);
  // Snapped positions are multiples of 0.5, which floats hold exactly, so comparing with == is
  // sound.
  EXPECT_EQ(head, (std::vector<std::pair<std::string, float>>{
                      {"bgA", -16.0f}, {"bgB", -11.0f}, {"bgB", -8.5f}}));
}

}  // namespace
