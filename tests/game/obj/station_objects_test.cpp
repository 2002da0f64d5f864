/*
 * Checks what saving writes into a station's two object lists. Once StationObjects is opened with
 * the 3D node and the status, a save replaces both lists with the records of live objects under
 * that node. If the station was left or never opened, the save succeeds and keeps the old lists.
 * Each test starts with marker records in the lists, so kept and rewritten lists can be told
 * apart.
 */
#include "game/obj/StationObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/StationObjectFixture.h"

namespace {

using engine::Vec3;

class StationObjectsTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    restoreSavedLists();
  }
  /// What the station held when it was last saved.
  void restoreSavedLists() {
    game::STATION_OBJ old;
    // The index 99 marks an old record. One goes into obj and two into objBG, so their sizes
    // differ as well.
    old.index = 99;
    status->getNowStation().obj = {old};
    status->getNowStation().objBG = {old, old};
  }
  // Each object in a test is given its own x, so this list shows which ones were saved and in what
  // order.
  static std::vector<float> xs(const std::vector<game::STATION_OBJ>& records) {
    std::vector<float> out;
    for (const game::STATION_OBJ& r : records) out.push_back(r.vPos.x);
    return out;
  }
  game::STATION& station() { return status->getNowStation(); }
};

TEST_F(StationObjectsTest, SavingAnOpenStationTakesItsLiveFacilitiesAndScenery) {
  game::objBase* gate = makeRecord("objTestPut", "unit", Vec3(1.0f, 0.0f, -1.0f));
  makeRecord("objTestBG", "unit", Vec3(2.0f, 0.0f, -8.0f));
  makeRecord("objTestPut", "unit", Vec3(3.0f, 0.0f, -1.0f));
  makeItem("unit", Vec3(4.0f, 0.0f, 0.0f));  // a plain piece of the scene is not saved
  game::StationObjects::instance().open(manager->get3DNode(), *status);
  // Changed after opening, so the save must take the position from the object itself and the index
  // from its record at that moment.
  gate->setPositionX(1.5f);
  gate->getSTATION_OBJ().index = 5;

  ASSERT_TRUE(status->saveNowStation());
  EXPECT_EQ(xs(station().obj), (std::vector<float>{1.5f, 3.0f}));
  EXPECT_EQ(station().obj[0].index, 5);
  EXPECT_EQ(xs(station().objBG), (std::vector<float>{2.0f}));
}

TEST_F(StationObjectsTest, ClosedObjectsAndObjectsOfOtherScenesAreLeftOut) {
  game::objBase* yesterday = makeRecord("objTestBG", "unit", Vec3(1.0f, 0.0f, -8.0f));
  makeRecord("objTestBG", "unit", Vec3(2.0f, 0.0f, -8.0f));
  // A sibling of the world's node in the same scene, which shows that being in the scene is not
  // enough: an object must be under the opened node.
  engine::Node* elsewhere = engine::Node::create();
  scene->addChild(elsewhere);
  makeRecord("objTestPut", "unit", Vec3(3.0f, 0.0f, -1.0f), elsewhere);
  game::StationObjects::instance().open(manager->get3DNode(), *status);
  yesterday->close();  // still on its list until the queue runs

  ASSERT_TRUE(status->saveNowStation());
  EXPECT_EQ(xs(station().objBG), (std::vector<float>{2.0f}));
  // An open station with no facilities saves an empty list, so the old marker record goes too.
  EXPECT_TRUE(station().obj.empty());
}

TEST_F(StationObjectsTest, WithoutALiveStationSavingKeepsTheStationsLists) {
  struct Case {
    const char* what;
    std::function<void()> after;  // the station world was opened in a running scene
  };
  const Case cases[] = {
      {"the world left the scene", [this] { manager->get3DNode()->removeFromParent(); }},
      {"the next scene was prepared", [this] { manager->initScene(engine::Scene::create()); }},
      {"the scene was torn down",
       [this] {
         director().replaceScene(engine::Scene::create());
         frame(0.0f);
       }},
      {"the depot, where nothing opens a station", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Done for each case, so that a save in one cannot change the lists the next one starts from.
    restoreSavedLists();
    engine::Scene* running = engine::Scene::create();
    director().replaceScene(running);
    // Lets the director switch to the new scene before the manager builds its world in it.
    frame(0.0f);
    manager->initScene(running);
    // A live facility that must not be saved. It would also give a list of one record, so the
    // index of 99 below is what proves the old list was kept.
    makeRecord("objTestPut", "unit", Vec3(1.0f, 0.0f, -1.0f));
    // The depot case is recognised by the word in its description, so rewording that text would
    // change which cases open a station.
    if (std::string(c.what).find("depot") == std::string::npos)
      game::StationObjects::instance().open(manager->get3DNode(), *status);
    c.after();
    EXPECT_FALSE(game::StationObjects::instance().isOpen());
    ASSERT_TRUE(status->saveNowStation());
    EXPECT_EQ(station().obj.size(), 1u);
    EXPECT_EQ(station().obj[0].index, 99);
    EXPECT_EQ(station().objBG.size(), 2u);
  }
}

}  // namespace
