/*
 * Checks the walking network of a station: a grid of points, extra points from facilities, the
 * links between them and a table of route costs and next hops. A test sets the station, places
 * facilities and then builds, which starts a worker and waits for it; queries are refused until
 * that has finished. The results are read through the manager's queries or straight from its
 * PassData. Later tests save the network as a pair of files, load it back, damage it, and stop the
 * worker midway. The last one works without the fixture, because it deletes the manager itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/FileObject.h"
#include "game/StationObjectFixture.h"
#include "game/data/UseIdList.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManagerImplement.h"
#include "support/FileSizeLimit.h"
#include "support/StationTest.h"

namespace {

using engine::Vec3;
using Points = std::vector<std::uint16_t>;
// Position lookups and exit searches answer this when there is no point. The searches by use
// answer 0 instead, although 0 is also the index of a grid point, so the expectations below differ
// by query.
constexpr std::uint16_t kNone = game::GameManager::kNoPoint;

// Adds use names, two entrance models and a plain block to the station fixture, with helpers that
// place facilities, build the network and read it back.
class PassTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    for (const char* use : {"無", "扉", "出", "照", "柵", "休", "飲", "便", "店", "食", "案", "電"})
      data->addUseID(use);
    // A post with one entrance point on its spot, probing one unit toward -z; and a block
    // without points.
    box("post.glb", {-0.05f, 0.0f, -0.05f}, {0.05f, 1.0f, 0.05f});
    // The block is 0.4 wide, less than the one unit between grid points, so it can cover a single
    // point or stand between two without holding either.
    box("block.glb", {-0.2f, 0.0f, -0.2f}, {0.2f, 1.0f, 0.2f});
    readModels("model/pass.xml",
               "<model id=\"post\"><file name=\"post.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"0,0,0\" dir=\"0,0,-1\"/></model>"
               "<model id=\"turned\"><file name=\"post.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"0,0,1\"/></model>" +
                   model("block", "block.glb"));
  }
  // The worker is waited for before the base class takes down the objects it may still be reading.
  void TearDown() override {
    manager->finishPassUpdate();
    StationObjectTest::TearDown();
  }

  // The grid has 5 * homeNum columns and five rows: 1 gives 25 points, 7 gives 175, 13 gives 325.
  // The index picks the file names, 7 giving st007. An existing network stays as it is until the
  // next build or load.
  void station(int homeNum, int index = 0) {
    status->getNowStation().homeNum = homeNum;
    status->getNowStation().index = index;
  }
  // Registers the item first, then copies it with its use id into a record and creates the object
  // from that. The record is a local passed by pointer, so it only has to last for the NewObjClass
  // call.
  game::objPutBase* facility(const std::string& model, Vec3 at, const std::string& use = "",
                             Vec3 rotation = {}) {
    item(model, "objTestPut");
    game::OBJ_ITEM& it = *items.back();
    it.use = game::UseIdList::getUseID(use);
    game::STATION_OBJ record;
    record.item = it;
    record.index = 77;  // the rebuild renumbers it
    return dynamic_cast<game::objPutBase*>(game::NewObjClass(
        "objTestPut", game::objRecordArgs{&record, manager->get3DNode(), at, rotation}));
  }
  /// A post whose point stands just off row 0 (z = +0.5) in front of grid column c.
  game::objPutBase* postAt(int column, const std::string& use) {
    return facility("post", Vec3(column + 0.5f, 0.0f, 0.5f), use);
  }
  // Starts the renewal, waits for the worker and checks that it ran to its end. A failed ASSERT
  // leaves only this helper, so the calling test would carry on.
  void build() {
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
    ASSERT_EQ(manager->getUpdatePercent(), 1.0f);
  }
  const zul::PassData& pass() { return manager->getPassData(); }
  // Copies just the first linkNum entries, in stored order, since the order is part of what the
  // tests compare.
  std::vector<int> links(int p) {
    std::vector<int> out;
    const zul::PASS_POINTDATA& d = pass().getPoint(p);
    for (int k = 0; k < d.linkNum; ++k) out.push_back(d.link[k]);
    return out;
  }
  // A file that cannot be opened gives an empty vector, so a comparison with expected contents
  // fails instead of crashing.
  static std::vector<std::uint8_t> bytes(const std::string& file) {
    std::ifstream in(stationtest::writableDir() + file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void writeBytes(const std::string& file, const std::vector<std::uint8_t>& data) {
    std::ofstream out(stationtest::writableDir() + file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
};

// With 35 columns a point's index is row * 35 + column, at x = column + 0.5 and z = -(row + 0.5).
// Point 36 is row 1, column 1, which gives its neighbours 35, 37, 71 and 1.
TEST_F(PassTest, GridHasFiveRowsOfPointsLinkedToTheirNeighbours) {
  station(7);
  build();
  ASSERT_EQ(pass().getPointNum(), 175);
  EXPECT_EQ(pass().getTableNum(), 175);
  const zul::PASS_POINTDATA& p35 = pass().getPoint(35);
  EXPECT_EQ(p35.pos.x, 0.5f);
  EXPECT_EQ(p35.pos.z, -1.5f);
  EXPECT_EQ(p35.radius, 0.2f);
  EXPECT_EQ(pass().getPoint(174).pos.x, 34.5f);
  EXPECT_EQ(pass().getPoint(174).pos.z, -4.5f);

  // Left, right, the next row and the row before, in the order the routes try them.
  EXPECT_EQ(links(36), (std::vector<int>{35, 37, 71, 1}));
  EXPECT_EQ(links(0), (std::vector<int>{1, 35}));
  EXPECT_EQ(links(34), (std::vector<int>{33, 69}));  // the row ends: no link to 35
  EXPECT_EQ(links(140), (std::vector<int>{141, 105}));

  EXPECT_TRUE(manager->isPassRouteCheck(0, 174));
  // A grid step costs 1, so corner to corner is 34 columns + 4 rows = 38. A point has no route to
  // itself, as the next check shows.
  EXPECT_EQ(pass().getCost(0, 174), 38.0f);
  EXPECT_FALSE(manager->isPassRouteCheck(5, 5));
}

TEST_F(PassTest, FacilityBoxesBlockTheWaysTheyStandIn) {
  station(1);
  // On grid point 12 (2.5, -2.5): it keeps no link at all, and nobody links to it.
  facility("block", Vec3(2.5f, 0.0f, -2.5f));
  // Between points 0 and 1 (0.5 and 1.5 on row 0), holding neither.
  facility("block", Vec3(1.0f, 0.0f, -0.5f));
  build();
  EXPECT_TRUE(links(12).empty());
  for (int p = 0; p < 25; ++p) {
    const std::vector<int> l = links(p);
    EXPECT_EQ(std::count(l.begin(), l.end(), 12), 0) << p;
  }
  EXPECT_EQ(links(0), (std::vector<int>{5}));
  EXPECT_EQ(links(1), (std::vector<int>{2, 6}));
  EXPECT_TRUE(manager->isPassRouteCheck(0, 1));  // around the block
  // With the direct link gone, the way leads 0, 5, 6, 1: three steps instead of one.
  EXPECT_EQ(pass().getCost(0, 1), 3.0f);
}

// The hit test looks at where a facility stands now, not at the links of the last build, so a
// single box can be moved from case to case without rebuilding. At x = 2.2 the box spans 2.0 to
// 2.4 and misses the way, which ends at 1.5.
TEST_F(PassTest, HitTestBlocksWhenTheBoxHoldsAnEndOrMeetsTheWay) {
  station(1);
  build();  // the grid only; the boxes are made after it
  game::objPutBase* box = facility("block", Vec3(0.0f, 0.0f, 0.0f));
  struct Case {
    Vec3 at;
    int a, b;
    bool blocked;
  };
  const Case cases[] = {
      {{0.5f, 0.0f, -0.5f}, 0, 1, true},     // holds a
      {{1.5f, 0.0f, -0.5f}, 0, 1, true},     // holds b
      {{1.0f, 0.0f, -0.5f}, 0, 1, true},     // on the way
      {{2.2f, 0.0f, -0.5f}, 0, 1, false},    // on the line, beyond b
      {{-0.2f, 0.0f, -0.5f}, 1, 0, false},   // on the line, beyond the end
      {{1.0f, 0.0f, -1.0f}, 0, 1, false},    // beside the way
      {{1.0f, 0.0f, -0.3f}, 0, 1, true},     // its edge touches the way
      {{0.5f, 0.0f, -1.0f}, 0, 5, true},     // between the rows
      {{0.5f, 0.0f, -1.0f}, 5, 0, true},     // the same way walked back
  };
  for (const Case& c : cases) {
    box->setPosition3D(c.at);
    EXPECT_EQ(manager->isPassHitObj(c.a, c.b, nullptr), c.blocked)
        << c.at.x << "," << c.at.z << " " << c.a << "->" << c.b;
  }
  box->setPosition3D(Vec3(1.0f, 0.0f, -0.5f));
  EXPECT_FALSE(manager->isPassHitObj(0, 1, box));  // the one to ignore
  EXPECT_TRUE(manager->isPassHitObj(0, kNone, nullptr));  // no point: never a way
  EXPECT_TRUE(manager->isPassHitObj(-1, 1, nullptr));
}

// Facility points are appended behind the 25 grid points in list order, hence 25, 26 and 27. Each
// carries its use in attribute and its facility's number in tag.
TEST_F(PassTest, FacilitiesAreNumberedInListOrderAndBindTheirPoints) {
  station(1);
  game::objPutBase* first = postAt(1, "休");
  game::objPutBase* second = postAt(3, "店");
  // Its entrance turns with it: a quarter turn moves (0, 0, 1) to the side.
  game::objPutBase* third = facility("turned", Vec3(4.5f, 0.0f, -3.0f), "飲", Vec3(0, 90, 0));
  build();
  ASSERT_EQ(pass().getPointNum(), 28);
  EXPECT_EQ(first->getSTATION_OBJ().index, 0);
  EXPECT_EQ(second->getSTATION_OBJ().index, 1);
  EXPECT_EQ(third->getSTATION_OBJ().index, 2);

  const zul::PASS_POINTDATA& a = pass().getPoint(25);
  EXPECT_EQ(a.pos.x, 1.5f);
  EXPECT_EQ(a.pos.z, 0.5f);
  EXPECT_EQ(a.attribute, game::UseIdList::getUseID("休"));
  EXPECT_EQ(a.tag, 0);
  // The post's own box encloses this point, yet the link exists: a facility does not block the way
  // to its own entrance.
  EXPECT_EQ(links(25), (std::vector<int>{1}));  // the probe one unit in front: grid point 1
  EXPECT_EQ(links(1).back(), 25);
  EXPECT_EQ(first->getSTATION_OBJ().passIndexs, (std::vector<std::int16_t>{25}));
  EXPECT_EQ(pass().getPoint(26).tag, 1);

  // The quarter turn takes (0, 0, 1) to (1, 0, 0), so the point lands at x = 4.5 + 1 = 5.5,
  // outside the grid. Its link goes to row 3, column 4, which is 3 * 5 + 4 = 19.
  const zul::PASS_POINTDATA& c = pass().getPoint(27);
  EXPECT_NEAR(c.pos.x, 5.5f, 1e-5f);
  EXPECT_NEAR(c.pos.z, -3.0f, 1e-5f);
  EXPECT_EQ(links(27), (std::vector<int>{19}));  // the last column, row 3

  EXPECT_EQ(manager->getPassBindObj(25), first);
  EXPECT_EQ(manager->getPassBindObj(26), second);
  EXPECT_EQ(manager->getPassBindObj(27), third);
  EXPECT_EQ(manager->getPass("休"), (Points{25}));
  EXPECT_EQ(manager->getPass(data->getUseIndex("店")), (Points{26}));
  EXPECT_TRUE(manager->getPass("電").empty());
  // This name was never registered as a use; it gets an empty list just like a registered use
  // without points.
  EXPECT_TRUE(manager->getPass("未登録").empty());
}

// An unreachable entrance still exists as a point and is listed under its use, but the facility
// does not record it and the searches pass over it.
TEST_F(PassTest, FacilityPointBehindAnotherFacilityStaysUnlinkedAndUnrecorded) {
  station(1);
  game::objPutBase* post = postAt(2, "休");
  facility("block", Vec3(2.5f, 0.0f, 0.0f));  // between the post's point and row 0
  build();
  ASSERT_EQ(pass().getPointNum(), 26);
  EXPECT_TRUE(links(25).empty());
  EXPECT_EQ(pass().getPoint(25).attribute, game::UseIdList::getUseID("休"));
  EXPECT_TRUE(post->getSTATION_OBJ().passIndexs.empty());
  EXPECT_EQ(manager->getPass("休"), (Points{25}));
  EXPECT_FALSE(manager->isPassRouteCheck(0, 25));
  EXPECT_EQ(manager->getPassRest(0, false, false), 0);
}

TEST_F(PassTest, DoorPointsFollowTheCarsOfTheTrain) {
  station(7);  // two cars, the front stopping at x = 30
  build();
  const Points doors = manager->getDoorPointCalc();
  // Doors are listed from the front of the train backwards, whereas getPass gives the same points
  // in ascending order. The front car's first door is at 30 - 1.5 = 28.5, column 28; the second
  // car starts at 30 - 10.4 = 19.6, so its first door is at 17.4, column 17.
  EXPECT_EQ(doors, (Points{28, 25, 22, 17, 14, 11}));
  EXPECT_EQ(manager->getPass("扉"), (Points{11, 14, 17, 22, 25, 28}));
  for (std::uint16_t p : doors) EXPECT_EQ(pass().getPoint(p).attribute, data->getUseID("扉"));

  // Each car: first door 1.5 behind its front for the first, 2.2 for the last, 2.5 for the
  // others; a car is 10.4 long after the first and 11.5 after the others.
  station(13);  // five cars from x = 60
  build();
  // The middle cars in numbers: the second starts at 60 - 10.4 = 49.6 with its first door at 47.1,
  // column 47. The third starts at 49.6 - 11.5 = 38.1, door at 35.6, column 35. The last starts at
  // 15.1, door at 12.9, column 12.
  EXPECT_EQ(manager->getDoorPointCalc(),
            (Points{58, 55, 52, 47, 44, 40, 35, 32, 29, 24, 20, 17, 12, 9, 6}));

  // A door whose grid point has no link goes to the nearest linked point.
  facility("block", Vec3(28.5f, 0.0f, -0.5f));
  station(7);
  build();
  // Points 27, 29 and 63 are all one unit from the blocked point 28; the lowest index is expected.
  EXPECT_EQ(manager->getDoorPointCalc()[0], 27);
  EXPECT_EQ(pass().getPoint(27).attribute, data->getUseID("扉"));
  EXPECT_EQ(pass().getPoint(28).attribute, 0);
}

TEST_F(PassTest, NearestPointClampsIntoTheGridAndFallsBackToLinkedPoints) {
  station(7);
  EXPECT_EQ(manager->getNearPassIndex(3.0f, -1.0f), kNone);  // no network yet
  facility("block", Vec3(10.5f, 0.0f, -2.5f));                 // point 80 loses its links
  build();
  struct Case {
    float x, z;
    std::uint16_t point;
  };
  // Coordinates are clamped and then cut to a cell: (3.7, -1.2) is column 3, row 1, so 35 + 3 =
  // 38. The last case falls on point 80, which has no links, and ends at 45, the lowest of its
  // four neighbours.
  const Case cases[] = {
      {-3.0f, 2.0f, 0},       {1000.0f, -1000.0f, 174}, {3.7f, -1.2f, 38},
      {34.9f, -0.1f, 34},     {35.0f, -5.0f, 174},      {10.5f, -2.5f, 45},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->getNearPassIndex(c.x, c.z), c.point) << c.x << "," << c.z;
  }
}

// The posts become points 25, 26 and 27 in the order they are placed. The last is cut off by the
// block, so asking for its use right beside it still gives 0.
TEST_F(PassTest, NearestPointOfAUseSkipsUnlinkedPoints) {
  station(1);
  postAt(0, "休");
  postAt(4, "休");
  postAt(2, "店");
  facility("block", Vec3(2.5f, 0.0f, 0.0f));  // cuts the "店" point off
  build();
  EXPECT_EQ(manager->getNearPassIndex("休", 3.9f, 0.0f), 26);
  EXPECT_EQ(manager->getNearPassIndex("休", 0.0f, 0.0f), 25);
  EXPECT_EQ(manager->getNearPassIndex("店", 2.5f, 0.5f), 0);
  EXPECT_EQ(manager->getNearPassIndex("電", 0.0f, 0.0f), 0);
  EXPECT_EQ(manager->getNearPassIndex("休", 200000.0f, 0.0f), 0);  // too far
}

TEST_F(PassTest, ExitsAreReachableOnesOrNone) {
  station(1);
  EXPECT_EQ(manager->getPassExit(0), kNone);
  postAt(0, "出");
  postAt(4, "出");
  facility("block", Vec3(4.5f, 0.0f, 0.0f));  // the second exit cannot be reached
  build();
  // Asked repeatedly, because a single call could not show that the unreachable exit 26 is never
  // chosen.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(manager->getPassExit(12), 25);
  EXPECT_EQ(manager->getPassExit(26), kNone);  // from the cut-off exit nothing is reachable
}

// The limit is inclusive: column 30 to the post at 49 costs 19 + 1 = 20 and is found, while 50
// costs 21 and is not. Near the left end column 10 stands at x = 10.5, so the limit is 40 - 10.5 =
// 29.5, which admits 29 but not 30.
TEST_F(PassTest, FacilitySearchesKeepToTheWalkingLimit) {
  station(13);  // W = 65
  // A post's point is one unit off row 0: its cost from row 0 column a is |a - c| + 1.
  const std::string uses[] = {"休", "飲", "便", "店", "食", "案", "電"};
  const int columns[] = {49, 50, 38, 39, 26, 25, 5};
  // Posts are placed in the order of uses, so uses[i] belongs to points[i], counting from 325 = 65
  // * 5.
  for (int i = 0; i < 7; ++i) postAt(columns[i], uses[i]);
  build();
  const std::uint16_t points[7] = {325, 326, 327, 328, 329, 330, 331};
  struct Case {
    int fromColumn;  // limit: 20 in the middle, 40 - x at the left end, more at the right
    std::uint16_t (game::GameManager::*search)(int, bool, bool);
    int use;
    bool found;
  };
  using GM = game::GameManager;
  const Case cases[] = {
      {30, &GM::getPassRest, 0, true},          // limit 20, cost 20
      {30, &GM::getPassDrink, 1, false},        // cost 21
      {10, &GM::getPassToilet, 2, true},        // limit 29.5, cost 29
      {10, &GM::getPassShop, 3, false},         // cost 30
      {60, &GM::getPassRestaurant, 4, true},    // limit 35.5, cost 35
      {60, &GM::getPassInfo, 5, false},         // cost 36
      {20, &GM::getPassTelephone, 6, true},     // limit 20, cost 16
  };
  for (const Case& c : cases) {
    EXPECT_EQ((manager->*c.search)(c.fromColumn, false, false), c.found ? points[c.use] : 0)
        << uses[c.use] << " from " << c.fromColumn;
  }
  EXPECT_EQ(manager->getPassRest(kNone, false, false), 0);
}

TEST_F(PassTest, LitAndRainWishesTestTheOnePickOnly) {
  station(1);
  postAt(1, "休");
  postAt(3, "休");
  build();
  manager->addPassBitLight(25);
  manager->addPassBitRain(25);

  // The pick is the draw modulo the candidates; the other candidate is never tried.
  const std::uint32_t seed = 1234;
  // A second generator with the same seed predicts the manager's picks. Each search has to take
  // exactly one draw, even when its pick is turned down, or the two sequences would drift apart.
  std::mt19937 draws(seed);
  manager->seedPassRandom(seed);
  for (int i = 0; i < 12; ++i) {
    const std::uint16_t pick = draws() % 2 == 0 ? 25 : 26;
    const std::uint16_t got = manager->getPassRest(12, i % 2 == 0, i % 3 == 0);
    // Point 25 is both lit and sheltered by its bits, so it satisfies either wish. Point 26 has
    // neither bit, so it is returned only when i is odd and not a multiple of 3.
    EXPECT_EQ(got, pick == 25 ? 25 : ((i % 2 == 0 || i % 3 == 0) ? 0 : 26)) << i;
  }
}

TEST_F(PassTest, RandomPicksOfDoorsLampsAndFences) {
  station(7);
  EXPECT_EQ(manager->getPassLight(), 0);
  postAt(3, "照");
  postAt(9, "照");
  build();
  // Asked before the seeding below, so whatever this empty search does with the generator cannot
  // upset the predicted draws.
  EXPECT_EQ(manager->getPassFence(), 0);
  std::mt19937 draws(99);
  manager->seedPassRandom(99);
  const Points doors = manager->getPass("扉");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(manager->getPassLight(), (Points{175, 176})[draws() % 2]);
    EXPECT_EQ(manager->getPassDoor(), doors[draws() % doors.size()]);
  }
}

// Both bits live in the point's tag2 and are added independently; setPassBitFlg replaces the whole
// value, so 0 clears the two together.
TEST_F(PassTest, LitAndRainBits) {
  station(1);
  build();
  manager->addPassBitRain(3);
  EXPECT_FALSE(manager->isPassBitLight(3));
  EXPECT_TRUE(manager->isPassBitRain(3));
  manager->addPassBitLight(3);
  EXPECT_TRUE(manager->isPassBitLight(3));
  manager->setPassBitFlg(3, 0);
  EXPECT_FALSE(manager->isPassBitLight(3));
  EXPECT_FALSE(manager->isPassBitRain(3));
  EXPECT_EQ(pass().getPoint(3).tag2, 0);
}

TEST_F(PassTest, QueriesAnswerNoneForPointsOutsideTheNetwork) {
  station(1);
  postAt(2, "休");
  build();
  // The network has 25 grid points and one post, so 25 is the last valid index and 26 the first
  // outside. Setting a bit out there must leave no trace, hence the read after the write.
  for (int p : {-1, 26, 0xFFFF, 40000}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(manager->getPassPosition(p), Vec3());
    EXPECT_EQ(manager->getPassBindObj(p), nullptr);
    EXPECT_FALSE(manager->isPassRouteCheck(p, 0));
    EXPECT_FALSE(manager->isPassRouteCheck(0, p));
    EXPECT_EQ(manager->getPassExit(p), kNone);
    EXPECT_EQ(manager->getPassRest(p, false, false), 0);
    manager->addPassBitLight(p);
    EXPECT_FALSE(manager->isPassBitLight(p));
  }
  EXPECT_EQ(manager->getPassPosition(25), Vec3(2.5f, 0.0f, 0.5f));
}

TEST_F(PassTest, SavedNetworkLoadsBackWithItsListsAndRoutes) {
  station(7, 7);
  postAt(5, "休");
  facility("block", Vec3(12.5f, 0.0f, -2.5f));
  build();
  // Set after the build, so the bit can only come back after loading if the point file carries it.
  manager->addPassBitLight(175);
  ASSERT_TRUE(manager->savePass());
  const std::vector<std::uint8_t> points = pass().savePoints();
  const std::vector<std::uint8_t> table = pass().saveTable();
  EXPECT_EQ(bytes("st007.pap"), points);
  EXPECT_EQ(bytes("st007.pat"), table);
  // One cell of 8 bytes for each ordered pair of the 175 grid points and one post.
  EXPECT_EQ(table.size(), 176u * 176u * 8u);
  EXPECT_EQ(game::GameManagerImplement::passPointFile(123), "st123.pap");

  // Another station without files: nothing of this one stays.
  station(7, 8);
  // Loading a station that has no files empties the network in memory, so the next load cannot
  // pass on leftovers.
  manager->loadNowPass();
  EXPECT_EQ(pass().getPointNum(), 0);
  EXPECT_EQ(manager->getNearPassIndex(3.0f, -1.0f), kNone);
  EXPECT_TRUE(manager->getPass("扉").empty());

  station(7, 7);
  manager->loadNowPass();
  EXPECT_EQ(pass().savePoints(), points);
  EXPECT_EQ(pass().saveTable(), table);
  EXPECT_EQ(manager->getPass("休"), (Points{175}));
  EXPECT_EQ(manager->getPass("扉"), (Points{11, 14, 17, 22, 25, 28}));
  EXPECT_TRUE(manager->isPassBitLight(175));
  EXPECT_EQ(manager->getPassRest(0, true, false), 175);
}

// 25 * 5 columns in five rows make 625 grid points, and the two posts bring it to 627. Point
// numbers above 255 have to survive the files' two-byte indices here.
TEST_F(PassTest, ALongStationsNetworkWithItsFacilityPointsLoadsBack) {
  station(25);
  postAt(5, "休");
  postAt(60, "休");
  build();
  ASSERT_EQ(pass().getPointNum(), 627);
  ASSERT_TRUE(manager->savePass());
  const std::vector<std::uint8_t> table = pass().saveTable();
  manager->loadNowPass();
  EXPECT_EQ(pass().getPointNum(), 627);
  EXPECT_EQ(pass().saveTable(), table);
  EXPECT_EQ(manager->getPass("休"), (Points{625, 626}));
}

TEST_F(PassTest, DamagedFilesLeaveTheStationWithoutANetwork) {
  station(1);
  build();
  ASSERT_TRUE(manager->savePass());
  const std::vector<std::uint8_t> points = bytes("st000.pap");
  const std::vector<std::uint8_t> table = bytes("st000.pat");
  ASSERT_EQ(points.size(), 25u * 136u);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> points, table;
    bool loads;
  };
  // Takes the vector by value, so each damaged variant starts from intact bytes.
  auto with = [](std::vector<std::uint8_t> v, std::size_t at, std::uint8_t b) {
    v[at] = b;
    return v;
  };
  // One whole record of 136 bytes and a single stray byte. The stray byte is tolerated in the
  // point file, whereas the table must have exactly 8 bytes for each pair of points.
  std::vector<std::uint8_t> onePoint(points.begin(), points.begin() + 137);
  onePoint[16] = 0;  // no links: the point stands alone
  // The table for one point is a single cell: a float cost, set to the default that stands for no
  // route, followed by a two-byte next hop of 0xFFFF.
  std::vector<std::uint8_t> oneCell(8, 0);
  const float none = zul::PASS_TABLEDATA().cost;
  std::memcpy(oneCell.data(), &none, 4);
  oneCell[4] = oneCell[5] = 0xFF;
  std::vector<std::uint8_t> longTable = table;
  longTable.resize(table.size() + 8);
  // In a point record the link count is at byte 16 and the links follow from 18, low byte first,
  // so 25 there is one past the last point. In the table, byte 12 is the next hop of the second
  // cell: 8 bytes of the first cell plus 4 of cost.
  const Case cases[] = {
      {"intact", points, table, true},
      {"one point and a byte", onePoint, oneCell, true},
      {"no point file", {}, table, false},
      {"no table file", points, {}, false},
      {"short table", points, std::vector<std::uint8_t>(table.begin(), table.end() - 8), false},
      {"long table", points, longTable, false},
      {"eleven links", with(points, 16, 11), table, false},
      {"link past the points", with(with(points, 18, 25), 19, 0), table, false},
      {"next hop past the points", points, with(table, 12, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    station(1);
    build();  // a network that must not survive a bad load
    core::FileObject files;
    // Both files go first, so an empty vector in a case really means a missing file rather than
    // one left from the previous case.
    files.remove("st000.pap");
    files.remove("st000.pat");
    if (!c.points.empty()) writeBytes("st000.pap", c.points);
    if (!c.table.empty()) writeBytes("st000.pat", c.table);
    manager->loadNowPass();
    if (c.loads) {
      EXPECT_GT(pass().getPointNum(), 0);
      EXPECT_EQ(pass().getTableNum(), pass().getPointNum());
    } else {
      EXPECT_EQ(pass().getPointNum(), 0);
      EXPECT_EQ(manager->getNearPassIndex(1.0f, -1.0f), kNone);
      EXPECT_EQ(manager->getPassExit(0), kNone);
      EXPECT_FALSE(manager->isPassRouteCheck(0, 1));
    }
  }
}

// Points and table belong together, so a save that fails on the second file must not replace the
// first. With 176 points the point file takes 176 * 136 = 23936 bytes and fits into 65536, but the
// table needs 247808.
TEST_F(PassTest, FailedSaveKeepsTheOldPair) {
  station(7);
  build();
  ASSERT_TRUE(manager->savePass());
  const std::vector<std::uint8_t> points = bytes("st000.pap");
  const std::vector<std::uint8_t> table = bytes("st000.pat");

  postAt(4, "休");
  build();
  {
    // Room for the points file but not for the table.
    stationtest::FileSizeLimit limit(64 * 1024);
    EXPECT_FALSE(manager->savePass());
  }
  EXPECT_EQ(bytes("st000.pap"), points);
  EXPECT_EQ(bytes("st000.pat"), table);
  // The limit ended with the block above, so the same network can now be saved, and the point file
  // changes.
  ASSERT_TRUE(manager->savePass());
  EXPECT_NE(bytes("st000.pap"), points);
}

TEST_F(PassTest, WhileRenewingUpdatesAndQueriesAreRefused) {
  station(1);
  postAt(2, "休");
  build();
  std::atomic<bool> release{false};
  // Holds the worker until the test releases it, so the checks run during a renewal for certain.
  // The 20 seconds and the cancel flag keep a failing test from hanging.
  manager->setPassWorkerHold([&](const std::atomic<bool>& cancel) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!release && !cancel && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(manager->updatePass());
  EXPECT_TRUE(manager->isPassUpdating());
  EXPECT_EQ(manager->getUpdatePercent(), 0.0f);
  EXPECT_FALSE(manager->updatePass());
  EXPECT_FALSE(manager->savePass());
  EXPECT_EQ(manager->getNearPassIndex(1.0f, -1.0f), kNone);
  EXPECT_EQ(manager->getNearPassIndex("休", 2.5f, 0.5f), 0);
  EXPECT_FALSE(manager->isPassRouteCheck(0, 1));
  EXPECT_EQ(manager->getPassRest(0, false, false), 0);
  EXPECT_EQ(manager->getPassBindObj(25), nullptr);
  EXPECT_TRUE(manager->getDoorPointCalc().empty());

  // Released before waiting; finishPassUpdate would otherwise sit until the hold runs out.
  release = true;
  manager->finishPassUpdate();
  EXPECT_FALSE(manager->isPassUpdating());
  EXPECT_EQ(manager->getUpdatePercent(), 1.0f);
  EXPECT_TRUE(manager->isPassRouteCheck(0, 1));
  EXPECT_EQ(manager->getPassRest(0, false, false), 25);
}

TEST_F(PassTest, LoadCancelsARunningRenewalAndWaitsForIt) {
  station(1);
  build();
  ASSERT_TRUE(manager->savePass());
  // This hold has no release, so apart from the timeout only the cancel from loadNowPass can end
  // it. The saved network has 25 points and the renewed one would have 26, which tells the two
  // apart afterwards.
  manager->setPassWorkerHold([](const std::atomic<bool>& cancel) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!cancel && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  postAt(2, "休");
  ASSERT_TRUE(manager->updatePass());
  manager->loadNowPass();
  EXPECT_FALSE(manager->isPassUpdating());
  EXPECT_LT(manager->getUpdatePercent(), 1.0f);  // the worker stopped before its first row
  EXPECT_EQ(pass().getPointNum(), 25);           // the saved network, not the one renewed
  EXPECT_TRUE(manager->isPassRouteCheck(0, 24));
}

}  // namespace

TEST(PassWorker, DestroyingTheManagerStopsAndJoinsItsWorker) {
  stationtest::FakeDataManager* data = new stationtest::FakeDataManager();
  game::STATION station;
  station.homeNum = 7;
  data->status.stationList.push_back(station);
  auto* manager = new game::GameManagerImplement();
  std::atomic<bool> held{false};
  std::atomic<bool> stoppedByCancel{false};
  // Tells the test that the worker has arrived, then notes why it left: the flag stays false if
  // the time ran out without a cancel. Both flags are declared outside the hold because the worker
  // writes to them from its own thread.
  manager->setPassWorkerHold([&](const std::atomic<bool>& cancel) {
    held = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!cancel && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stoppedByCancel = cancel.load();
  });
  ASSERT_TRUE(manager->updatePass());
  while (!held) std::this_thread::yield();
  // The worker still holds the network this frees: it is told to stop and waited for.
  delete manager;
  // Cleared by hand after the delete, so that nothing reaches the freed manager through the
  // singleton reference.
  game::GameManager::getReference() = nullptr;
  EXPECT_TRUE(stoppedByCancel);
  zul::DestroyAllSingletons();
}
