/*
 * Puts facilities into a station, opens the edit mode over them and checks which range icons show,
 * where they stand and which light and rain flags the facilities carry. Facilities are made before
 * edit(), which updates the pass network, opens the mode and runs the first frame that the checks
 * read. The icon lists also hold hidden sprites, so shown() first reduces them to the places of
 * the visible ones. overFacilities() then drops the low door lights that share a list with the
 * lights over facilities.
 */
#include "game/plug/EditRangeIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/data/UseIdList.h"
#include "game/plug/ModeFixture.h"
#include "game/plug/plugEditModeImp.h"
#include "support/StationTest.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;
using Icons = std::vector<engine::Sprite*>;

class RangeIconsTest : public stationtest::ModeTest {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    // Both the source and the build tree hold assets, and files a test writes go to the writable
    // folder, so all three are roots. They are process-wide and TearDown empties them again.
    engine::FileUtils::instance().setAssetRoots({stationtest::writableDir(),
                                                 stationtest::sourceDir() + "/assets",
                                                 std::string(STATION_BINARY_DIR) + "/assets"});
    // The uses must be known before facility() runs, because it turns the use's name into an id
    // through UseIdList.
    for (const char* use : {"無", "扉", "出", "照", "雨", "柵", "休"}) data->addUseID(use);
  }
  void TearDown() override {
    // Ends a pass update a test may have left open while the manager and the asset roots are still
    // there.
    manager->finishPassUpdate();
    engine::FileUtils::instance().setAssetRoots({});
    ModeTest::TearDown();
  }

  /// A unit box of that use, range and own light.
  game::objPutBase* facility(Vec3 at, const char* use = "休", float range = 0.0f, int light = 0) {
    auto* made = static_cast<game::objPutBase*>(makeRecord("objTestPut", "unit", at));
    // A reference into the object's own record: the use, range and light are changed after the
    // object is made and count from the next time the mode reads them.
    game::OBJ_ITEM& item = made->getSTATION_OBJ().item;
    item.use = game::UseIdList::getUseID(use);
    item.prgVal1 = range;
    item.light = light;
    return made;
  }
  /// The network with its train doors, then the edit mode and its first frame.
  void edit() {
    // A failed ASSERT leaves edit() at once, so the mode is opened only over a finished network.
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
    mode = static_cast<game::plugEditModeImp*>(open("plugEditMode"));
    ASSERT_NE(mode, nullptr);
    // No time passes in this frame, but the mode gets one step in which to place its icons.
    frame(0.0f);
  }
  const game::EditRangeIcons& icons() { return mode->getIcons(); }
  static std::vector<Vec3> shown(const Icons& list) {
    std::vector<Vec3> out;
    for (engine::Sprite* icon : list)
      if (icon->isVisible()) out.push_back(icon->getPosition3D());
    return out;
  }
  /// Those standing over facilities (door lights lie at 0.2).
  static std::vector<Vec3> overFacilities(std::vector<Vec3> places) {
    // Icons over facilities stand at 1.1 or 1.2, so a cut at 1.0 separates them from the door
    // lights.
    places.erase(
        std::remove_if(places.begin(), places.end(), [](const Vec3& p) { return p.y < 1.0f; }),
        places.end());
    return places;
  }
  // Compares with a small tolerance, since an icon's place is a sum of floats such as 21 + 0.3.
  static bool has(const std::vector<Vec3>& places, Vec3 at) {
    for (const Vec3& p : places)
      if (p.distance(at) < 1e-4f) return true;
    return false;
  }
  /// The x of every door icon.
  std::vector<float> doorXs() {
    // Hidden icons count too, so a test can learn where the doors are before any exit shows them.
    std::vector<float> xs;
    for (engine::Sprite* door : icons().doorIcons()) xs.push_back(door->getPosition3D().x);
    return xs;
  }

  // Null until edit() has opened the mode; icons() goes through it and so is called only
  // afterwards.
  game::plugEditModeImp* mode = nullptr;
};

// Reach is measured along x alone and includes its edge. The lamp at 10 with range 2 lights 8 and
// 12 whatever their z, but not 12.5. The cover at 20 with range 1 both lights and shelters 21, but
// not 22.
TEST_F(RangeIconsTest, LampsLightAndCoversShelterWhatIsWithinTheirRangeAlongTheStation) {
  game::objPutBase* lamp = facility({10.0f, 0.0f, -2.5f}, "照", 2.0f);
  game::objPutBase* left = facility({8.0f, 0.0f, -1.0f});
  game::objPutBase* right = facility({12.0f, 0.0f, -1.0f});
  game::objPutBase* beyond = facility({12.5f, 0.0f, -4.0f});
  game::objPutBase* kiosk = facility({11.0f, 0.0f, -4.0f}, "休", 0.0f, 1);  // lit by itself
  game::objPutBase* cover = facility({20.0f, 0.0f, -2.5f}, "雨", 1.0f);
  game::objPutBase* under = facility({21.0f, 0.0f, -1.0f});
  game::objPutBase* outside = facility({22.0f, 0.0f, -4.0f});
  edit();

  // The saved light holds only what lamps and covers give, while isLightHit() also counts a
  // facility's own light. That is why the kiosk, out of the lamp's reach in nothing but name of
  // its saved value, expects 0 and yet true.
  struct Case {
    game::objPutBase* facility;
    int savedLight, savedRain;
    bool lit, sheltered;
  } cases[] = {{lamp, 1, 0, true, false},  {left, 1, 0, true, false},
               {right, 1, 0, true, false}, {beyond, 0, 0, false, false},
               {kiosk, 0, 0, true, false}, {cover, 1, 1, true, true},
               {under, 1, 1, true, true},  {outside, 0, 0, false, false}};
  for (const Case& c : cases) {
    // Each facility has its own x, so printing it names the one that failed.
    const float x = c.facility->getPosition3D().x;
    EXPECT_EQ(c.facility->getSTATION_OBJ().light, c.savedLight) << x;
    EXPECT_EQ(c.facility->getSTATION_OBJ().rain, c.savedRain) << x;
    EXPECT_EQ(c.facility->isLightHit(), c.lit) << x;
    EXPECT_EQ(c.facility->isRainResist(), c.sheltered) << x;
  }

  // One light icon over each lit facility; side by side with the umbrella when also covered.
  const std::vector<Vec3> bulbs = overFacilities(shown(icons().lightIcons()));
  const std::vector<Vec3> rains = shown(icons().rainIcons());
  // Six are lit: the lamp, left, right, the kiosk, the cover and the one under it. The last two
  // are also the sheltered ones.
  EXPECT_EQ(bulbs.size(), 6u);
  EXPECT_EQ(rains.size(), 2u);
  EXPECT_TRUE(has(bulbs, {8.0f, 1.1f, -1.0f}));
  EXPECT_TRUE(has(bulbs, {11.0f, 1.1f, -4.0f}));
  // Where both icons show they part by 0.3 to each side of the facility: the light goes to 21.3
  // and the umbrella to 20.7. A single icon stays centred, as at 8 and 11.
  EXPECT_TRUE(has(bulbs, {21.3f, 1.1f, -1.0f}));
  EXPECT_TRUE(has(rains, {20.7f, 1.1f, -1.0f}));
  EXPECT_TRUE(shown(icons().alertIcons()).empty());

  // Moved away, the lamp no longer lights its old neighbours.
  lamp->setPutPosition({30.0f, 0.0f, -2.5f});
  // The flags are worked out again in the mode's step, so the move shows only after a frame. The
  // kiosk stays lit by its own light.
  frame(0.0f);
  EXPECT_FALSE(left->isLightHit());
  EXPECT_EQ(left->getSTATION_OBJ().light, 0);
  EXPECT_TRUE(kiosk->isLightHit());
}

// The cover at 10 with range 3 reaches from 7 to 13, so the fence at 11 is well within it and goes
// without icons because of its use, not its distance.
TEST_F(RangeIconsTest, AFenceShowsNoLightOrRainButShowsItsOverlap) {
  facility({10.0f, 0.0f, -2.5f}, "雨", 3.0f);
  facility({11.0f, 0.0f, -1.0f}, "柵");
  facility({11.5f, 0.0f, -1.0f});  // overlaps the fence
  edit();
  const std::vector<Vec3> alerts = shown(icons().alertIcons());
  // Both partners of an overlap get an alert, at 1.2, a little above the height of the light
  // icons.
  EXPECT_TRUE(has(alerts, {11.0f, 1.2f, -1.0f}));
  EXPECT_TRUE(has(alerts, {11.5f, 1.2f, -1.0f}));
  EXPECT_EQ(alerts.size(), 2u);
  // The cover and the other facility each show both; the fence neither.
  EXPECT_EQ(overFacilities(shown(icons().lightIcons())).size(), 2u);
  EXPECT_EQ(shown(icons().rainIcons()).size(), 2u);
}

TEST_F(RangeIconsTest, ExitsShowTheirNearestDoorsAndLitDoorsGetALightLow) {
  // A 35-unit station has a train of two cars, three doors each.
  edit();
  // With no facilities placed, this first opening only tells where the doors are; the exits and
  // the lamp are then placed by these values.
  const std::vector<float> xs = doorXs();
  ASSERT_EQ(xs.size(), 6u);
  for (engine::Sprite* door : icons().doorIcons()) EXPECT_FALSE(door->isVisible());
  // The first mode is closed and given a frame before edit() opens another, so that the icons read
  // later belong to the new one.
  mode->close();
  frame(0.0f);

  const float far = *std::max_element(xs.begin(), xs.end());
  const float near = *std::min_element(xs.begin(), xs.end());
  facility({far, 0.0f, -2.5f}, "出", 2.5f);  // range 2.5: three places
  facility({0.0f, 0.0f, -4.0f}, "出", 1.0f);
  facility({near, 0.0f, -4.0f}, "照", 0.2f);
  edit();

  // Sorted by distance from the far exit, which stands at a door itself, so that door comes first
  // with distance 0 and the next two follow.
  std::vector<float> byFar = xs;
  std::sort(byFar.begin(), byFar.end(),
            [far](float a, float b) { return std::fabs(a - far) < std::fabs(b - far); });
  // Sets on both sides, because the order of the icons does not matter and a door picked by two
  // exits would still show once.
  std::set<float> expected(byFar.begin(), byFar.begin() + 3);
  expected.insert(near);  // the nearest door to x = 0
  std::set<float> visible;
  for (const Vec3& p : shown(icons().doorIcons())) {
    visible.insert(p.x);
    EXPECT_EQ(p.y, 0.1f);
    EXPECT_EQ(p.z, -0.5f);  // row 0, where the train stops
  }
  EXPECT_EQ(visible, expected);

  // The lamp reaches one door: its light lies low on the platform edge.
  engine::Sprite* lit = nullptr;
  // Looks through hidden door icons as well: the tag tells that a door is lit, whether or not an
  // exit shows it.
  for (engine::Sprite* door : icons().doorIcons())
    if (door->getTag() == game::EditRangeIcons::kDoorLit) lit = door;
  ASSERT_NE(lit, nullptr);
  const Vec3 at = lit->getPosition3D();
  EXPECT_TRUE(has(shown(icons().lightIcons()), {at.x, 0.2f, at.z}));
}

TEST_F(RangeIconsTest, EachPurchaseOrRemovalAddsOneIconToEachFacilityList) {
  facility({10.0f, 0.0f, -2.5f});
  facility({20.0f, 0.0f, -2.5f});
  edit();
  // Each of the three lists keeps one icon for every facility and one for every door, hence 2 plus
  // the doors.
  const std::size_t n = 2 + icons().doorIcons().size();
  EXPECT_EQ(icons().lightIcons().size(), n);
  EXPECT_EQ(icons().alertIcons().size(), n);
  EXPECT_EQ(icons().rainIcons().size(), n);
  // Only the message is sent and no facility is made, so the growth comes from the message alone.
  // The door list keeps its size, n - 2.
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgItemBuy());
  EXPECT_EQ(icons().lightIcons().size(), n + 1);
  EXPECT_EQ(icons().alertIcons().size(), n + 1);
  EXPECT_EQ(icons().rainIcons().size(), n + 1);
  EXPECT_EQ(icons().doorIcons().size(), n - 2);
  // Every icon lies flat in the 3D view.
  for (const Icons* list : {&icons().doorIcons(), &icons().lightIcons()})
    for (engine::Sprite* icon : *list) {
      EXPECT_EQ(icon->getCameraMask(), 2);
      // The icons are children of the mode, not of the facilities they stand over.
      EXPECT_EQ(icon->getParent(), mode);
    }
}

}  // namespace
