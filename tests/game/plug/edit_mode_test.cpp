/*
 * Runs the edit mode in the station world with real touches, dialogs and messages, and checks
 * selection, moving, turning, removal, camera and light. A touch goes through the dispatcher to
 * the mode, which changes the selected object, the two panel buttons and the station's edited
 * flag; a MessageLog hears what is announced. Most tests aim the camera and update it before they
 * turn a world point into a view position, because that position holds only for the current
 * camera. The log is made just before the steps whose messages matter, so that earlier ones are
 * not counted.
 */
#include "game/plug/plugEditModeImp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/plug/ModeFixture.h"
#include "game/plug/plugTimeImp.h"
#include "game/scene/CameraManager.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "support/StationTest.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// A facility that cannot be turned, as a roof.
class objFixedPut : public game::objPutBase {
 public:
  explicit objFixedPut(const game::objRecordArgs& args) { create(args); }
  // This answer is what leaves the rotate button disabled while the object is selected.
  bool isRotMove() override { return false; }
};

class EditModeTest : public stationtest::ModeTest {
 protected:
  // The asset folders are set for the whole file system object, so TearDown() empties the list
  // again for the tests that follow.
  void SetUp() override {
    ModeTest::SetUp();
    // The dialogs' layouts, pictures and fonts come with the game.
    engine::FileUtils::instance().setAssetRoots({stationtest::writableDir(),
                                                 stationtest::sourceDir() + "/assets",
                                                 std::string(STATION_BINARY_DIR) + "/assets"});
    game::EntryObjClass<objFixedPut, game::objRecordArgs>("objFixedPut");
    status->stationList[0].homeSize = 'S';
    status->money = 1000;
    // Stands in for the game's texts. The two [p] marks in SYS000 are filled with the object's
    // name and the fee, as in "Bench away for 60?"; any other id comes back as its own text.
    data->message = [](const std::string& id) -> std::string {
      if (id == "SYS000") return "[p] away for [p]?";
      if (id == "ERR002") return "Not enough gold.";
      return id;
    };

    // The edit panel's buttons, deep in the scene.
    auto* panel = engine::ui::Layout::create();
    // The fixture keeps plain pointers to the buttons so the tests can read their state; the panel
    // has them as children. They carry the names BT_DUST and BT_ROT and are in the scene before
    // any mode is opened.
    dust = engine::ui::Button::create();
    dust->setName("BT_DUST");
    rotate = engine::ui::Button::create();
    rotate->setName("BT_ROT");
    panel->addChild(dust);
    panel->addChild(rotate);
    manager->getUINode()->addChild(panel);
  }
  void TearDown() override {
    engine::FileUtils::instance().setAssetRoots({});
    ModeTest::TearDown();
  }

  // Returns after one and a half seconds of frames, when the camera's entry glide is over. A view
  // set earlier than that could still be changed by the glide.
  game::plugEditModeImp* openEdit() {
    auto* mode = static_cast<game::plugEditModeImp*>(open("plugEditMode"));
    settle();
    return mode;
  }
  // Name, price and cost are written straight into the made object's record, so the texts and sums
  // of a removal are known: a price of 12 gives a fee of 60, and the cost is 30.
  game::objBase* facility(const std::string& program, Vec3 at, std::int64_t price = 10) {
    game::objBase* made = makeRecord(program, "unit", at);
    made->getSTATION_OBJ().item.price = price;
    made->getSTATION_OBJ().item.name = "Bench";
    made->getSTATION_OBJ().cost = 30;
    return made;
  }
  /// A tap on the top middle of a unit box standing there.
  void tapOn(Vec3 at) { tap(onScreen(at + Vec3(0.0f, 1.0f, 0.0f))); }
  template <class Msg>
  void broadcast(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  /// The message box now open on the UI node, if any.
  game::dlgYesNoImp* openBox() {
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::dlgYesNoImp*>(child); box && !box->isClosing()) return box;
    return nullptr;
  }
  std::string boxText(game::dlgYesNoImp* box) {
    auto* text =
        dynamic_cast<engine::ui::Text*>(util::findChildByName(box->getLayout(), "TX_MSG", true));
    return text ? text->getString() : "";
  }
  /// Waits for the box to fly in, then taps the named button.
  void answer(game::dlgYesNoImp* box, const char* button) {
    for (int i = 0; i < 4; ++i) frame(0.25f);
    engine::Node* node = util::findChildByName(box->getLayout(), button, true);
    ASSERT_NE(node, nullptr) << button;
    const engine::Size& s = node->getContentSize();
    const Vec2 world = node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    tap(Vec2(world.x, kViewHeight - world.y));
  }
  // Compares addresses and never looks into the object, so it can be asked about one that has been
  // removed.
  bool inStation(game::objBase* object) {
    for (game::objPutBase& f : game::objPutBase::List::instance())
      if (&f == object) return true;
    return false;
  }

  engine::ui::Button* dust = nullptr;
  engine::ui::Button* rotate = nullptr;
};

TEST_F(EditModeTest, EnteringStopsTheClockAndClearsTheEditedFlagAndTheNextPlayModeEndsIt) {
  // A view off the station's line, tilted and turned, makes the changes on entry visible: x is
  // kept, depth goes to -2.5, and the camera looks down at 80 degrees from a length of 20.
  cameras->setLookPos(12.0f, 0.0f, -1.0f);
  cameras->setLookRot(50.0f, 40.0f, 0.0f);
  cameras->update();
  status->stationEdited = 1;
  stationtest::MessageLog heard;
  game::plugEditModeImp* edit = openEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(heard.names, (std::vector<std::string>{"msgTimeStop", "msgEditMode"}));
  EXPECT_EQ(status->stationEdited, 0);  // it heard its own announcement
  EXPECT_EQ(cameras->getLookPos(), Vec3(12.0f, 0.0f, -2.5f));
  EXPECT_EQ(cameras->getLookLen(), 20.0f);
  EXPECT_EQ(cameras->getLookRot(), Vec3(80.0f, 0.0f, 0.0f));

  heard.names.clear();
  open("plugPlayMode");
  EXPECT_EQ(util::findChildByName(scene, "plugPlayMode", false)->getParent(), scene);
  settle();
  // The play mode takes over without the test closing anything, so after the glide no edit mode
  // may be left among the scene's children.
  for (engine::Node* child : scene->getChildren())
    EXPECT_EQ(dynamic_cast<game::plugEditModeImp*>(child), nullptr);
  EXPECT_EQ(heard.names, (std::vector<std::string>{"msgStationMode", "msgTimeStart"}));
}

TEST_F(EditModeTest, TheClockStandsStillWhileEditingAndRunsAgainAfter) {
  auto* clock = static_cast<game::plugTimeImp*>(open("plugTime"));
  ASSERT_NE(clock, nullptr);
  frame(0.0f);
  openEdit();
  const float minute = status->time;
  // One and a half seconds pass here, so an unchanged minute shows that the clock is really held.
  settle();
  EXPECT_EQ(clock->getTimeSpeed(), 0.0f);
  EXPECT_EQ(status->time, minute);
  open("plugPlayMode");
  settle();
  EXPECT_EQ(clock->getTimeSpeed(), 1.0f);
  EXPECT_GT(status->time, minute);
}

TEST_F(EditModeTest, TheSceneIsLitFlatEveryFrameWhileEditing) {
  ASSERT_NE(lights, nullptr);  // made by the fixture
  lights->createAmbient(scene, engine::Color3B(40, 40, 40));
  lights->createDirection(scene, Vec3(0.0f, -1.0f, 0.0f), engine::Color3B(255, 250, 240));
  // The clock lights the scene in every frame, stopped or not, before the edit mode's step.
  open("plugTime");
  frame(0.0f);
  // Makes sure the clock's own light differs from the flat 200, or the checks in the loop would
  // prove nothing.
  ASSERT_NE(lights->getAmbientLight(1)->getColor(), engine::Color3B(200, 200, 200));
  openEdit();
  for (int i = 0; i < 3; ++i) {
    frame(0.1f);
    EXPECT_EQ(lights->getDirectionLight(1)->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(lights->getAmbientLight(1)->getColor(), engine::Color3B(200, 200, 200));
  }
}

TEST_F(EditModeTest, ATouchSelectsAFacilityBeforeSceneryAndSetsTheButtons) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f});
  game::objBase* roof = facility("objFixedPut", {20.0f, 0.0f, -2.5f});
  game::objBase* tree = facility("objTestBG", {30.0f, 0.0f, -2.5f});
  // Shares its place with the bench, so the taps there show that a facility is preferred to
  // scenery.
  facility("objTestBG", {10.0f, 0.0f, -2.5f});  // where the bench stands
  game::plugEditModeImp* edit = openEdit();
  stationtest::MessageLog heard;
  // The order matters: the bench follows the roof to show that the rotate button comes back on,
  // and bare ground comes last, when there is a selection to lose. tapOn() adds 1 to the height,
  // so the last point, given at y = -1, is tapped at ground level.
  struct Case {
    Vec3 at;
    game::objBase* selected;
    bool dustOn, rotateOn;
  } cases[] = {{{10.0f, 0.0f, -2.5f}, bench, true, true},
               {{20.0f, 0.0f, -2.5f}, roof, true, false},
               {{10.0f, 0.0f, -2.5f}, bench, true, true},
               {{30.0f, 0.0f, -2.5f}, tree, true, true},
               {{20.0f, 0.0f, -2.5f}, roof, true, false},
               {{25.0f, -1.0f, -1.0f}, nullptr, false, false}};  // bare ground
  for (const Case& c : cases) {
    cameras->setLookPos(c.at.x, 0.0f, -2.5f);
    cameras->update();
    heard.names.clear();
    // A marker that is never followed. It differs from null, so a null read afterwards must have
    // come from a message.
    heard.selected = reinterpret_cast<game::objBase*>(1);
    tapOn(c.at);
    EXPECT_EQ(edit->getSelection(), c.selected) << c.at.x;
    EXPECT_EQ(heard.selected, c.selected) << c.at.x;
    EXPECT_EQ(heard.count("msgItemEditSelect"), 1) << c.at.x;
    EXPECT_EQ(dust->isEnabled(), c.dustOn) << c.at.x;
    EXPECT_EQ(rotate->isEnabled(), c.rotateOn) << c.at.x;
  }
}

TEST_F(EditModeTest, ADragMovesTheSelectionAsItSnapsAndOnlyARealMoveIsAnEdit) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f});
  game::objBase* twin = facility("objTestPut", {30.0f, 0.0f, -2.5f});
  openEdit();
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();

  // Within the bench's own snap cell: the bench stays, and nothing counts as edited.
  press(onScreen({10.0f, 1.0f, -2.5f}));
  // Both moves stay within a few tenths of a unit, so they snap back to the place where the bench
  // already stands.
  drag(onScreen({10.3f, 0.0f, -2.8f}));
  drag(onScreen({10.1f, 0.0f, -2.6f}));
  lift();
  EXPECT_EQ(bench->getPosition3D(), Vec3(10.0f, 0.0f, -2.5f));
  EXPECT_EQ(status->stationEdited, 0);

  const Vec2 to = onScreen({12.3f, 0.0f, -1.2f});
  press(onScreen({10.0f, 1.0f, -2.5f}));
  drag(to);
  // The twin is put at the same ground point through setPutPosition() and serves as the measure,
  // so the test needs no knowledge of the snapping grid.
  twin->setPutPosition(ground(to));
  EXPECT_EQ(bench->getPosition3D(), twin->getPosition3D());
  EXPECT_NE(bench->getPosition3D(), Vec3(10.0f, 0.0f, -2.5f));
  EXPECT_EQ(status->stationEdited, 1);

  // The sky under the finger moves nothing.
  const Vec3 before = bench->getPosition3D();
  // The finger is still down from the last press. Tilting the camera to 5 degrees brings the sky
  // into view, and the check below confirms that no ground lies under the chosen point.
  cameras->setLookRot(5.0f, 0.0f, 0.0f);
  cameras->update();
  ASSERT_FALSE(manager->getTouch2Dto3D({480.0f, 2.0f}).has_value());
  drag({480.0f, 2.0f});
  lift();
  EXPECT_EQ(bench->getPosition3D(), before);
}

TEST_F(EditModeTest, ADragOverBareGroundSlidesTheViewAlongAndAcrossWithinItsLimits) {
  openEdit();
  // A depth of 1 lies inside the limits of -2.5 and 5, so the view is free to slide both ways.
  cameras->setLookPos(10.0f, 0.0f, 1.0f);
  cameras->update();
  // The ground point under the finger at the press must be under it again after the drag, which
  // holds only if the view slides exactly as far as the finger.
  const Vec3 grabbed = ground({400.0f, 300.0f});
  press({400.0f, 300.0f});
  drag({450.0f, 340.0f});
  lift();
  const Vec3 now = ground({450.0f, 340.0f});
  EXPECT_NEAR(now.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(now.z, grabbed.z, 1e-3f);

  struct Far {
    Vec2 from, to;
    float x, z;
  } fars[] = {{{900.0f, 600.0f}, {60.0f, 40.0f}, 35.0f, 5.0f},
              {{60.0f, 40.0f}, {900.0f, 600.0f}, 0.0f, -2.5f}};
  for (const Far& f : fars) {
    // Twelve long swipes are more than enough to reach the corner of the allowed area, where the
    // position is held exactly: 35 and 5 one way, 0 and -2.5 the other.
    for (int i = 0; i < 12; ++i) {
      press(f.from);
      drag(f.to);
      lift();
    }
    EXPECT_EQ(cameras->getLookPos(), Vec3(f.x, 0.0f, f.z));
  }
}

TEST_F(EditModeTest, TheRotateButtonTurnsTheSelectionAQuarterAndMarksTheEdit) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f});
  openEdit();
  broadcast(game::msgItemRot());  // nothing selected
  EXPECT_EQ(status->stationEdited, 0);
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  tapOn({10.0f, 0.0f, -2.5f});
  broadcast(game::msgItemRot());
  EXPECT_EQ(bench->getRotation3D().y, 90.0f);
  EXPECT_EQ(status->stationEdited, 1);
}

TEST_F(EditModeTest, APinchKeepsTheLookLengthWithinTenToForty) {
  openEdit();
  // Closing the fingers from 600 to 100 moves the camera out to 40. Spreading them then starts
  // from that 40 and has to cross the whole range down to 10.
  for (float change : {-500.0f, 500.0f}) {
    pinch(600.0f, change);
    EXPECT_EQ(cameras->getLookLen(), change < 0 ? 40.0f : 10.0f);
  }
}

TEST_F(EditModeTest, RemovalAsksWithNameAndFeeAndTakesTheObjectAwayOnYes) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f}, 12);  // fee 5 x 12
  game::plugEditModeImp* edit = openEdit();
  const std::int64_t cost = status->cost;
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  tapOn({10.0f, 0.0f, -2.5f});
  stationtest::MessageLog heard;

  // The first round is answered with no and must change nothing; the second uses the same
  // selection, which shows that a refusal keeps it.
  broadcast(game::msgItemDust());
  game::dlgYesNoImp* box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(boxText(box), "Bench away for 60?");
  answer(box, "BT_NO");
  settle();
  EXPECT_TRUE(inStation(bench));
  EXPECT_EQ(status->money, 1000);

  broadcast(game::msgItemDust());
  box = openBox();
  ASSERT_NE(box, nullptr);
  // Set to the bench so that the null found below must come from the message sent on removal.
  heard.selected = bench;
  answer(box, "BT_YES");
  EXPECT_FALSE(inStation(bench));
  // The item's info panel hears that nothing is selected any more.
  EXPECT_EQ(heard.count("msgItemEditSelect"), 1);
  EXPECT_EQ(heard.selected, nullptr);
  // 1000 less the fee of 60. The station's running cost rises by the object's own 30 in the same
  // step.
  EXPECT_EQ(status->money, 940);
  EXPECT_EQ(status->cost, cost + 30);
  EXPECT_EQ(status->stationEdited, 1);
  EXPECT_EQ(edit->getSelection(), nullptr);
  EXPECT_EQ(heard.count("msgItemBuy"), 1);
  settle();
  broadcast(game::msgItemDust());  // nothing is selected any more
  EXPECT_EQ(openBox(), nullptr);
}

TEST_F(EditModeTest, RemovalThatTheMoneyDoesNotCoverIsRefusedAndKeepsEverything) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f}, 12);
  openEdit();
  // One short of the fee of 60, the closest amount that must still be refused.
  status->money = 59;
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  tapOn({10.0f, 0.0f, -2.5f});
  stationtest::MessageLog heard;
  broadcast(game::msgItemDust());
  game::dlgYesNoImp* box = openBox();
  ASSERT_NE(box, nullptr);
  answer(box, "BT_YES");
  settle();
  // The question is closed by now, so the open box is the refusal, which has the type dlgOkImp.
  game::dlgYesNoImp* refusal = openBox();
  ASSERT_NE(refusal, nullptr);
  EXPECT_NE(dynamic_cast<game::dlgOkImp*>(refusal), nullptr);
  EXPECT_EQ(boxText(refusal), "Not enough gold.");
  EXPECT_TRUE(inStation(bench));
  EXPECT_EQ(status->money, 59);
  EXPECT_EQ(status->stationEdited, 0);
  EXPECT_EQ(heard.count("msgItemBuy"), 0);
}

TEST_F(EditModeTest, ASelectionTakenAwayElsewhereIsNoLongerSelected) {
  game::objBase* bench = facility("objTestPut", {10.0f, 0.0f, -2.5f});
  game::plugEditModeImp* edit = openEdit();
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  tapOn({10.0f, 0.0f, -2.5f});
  ASSERT_EQ(edit->getSelection(), bench);
  // The object closes without the mode being told by the test. After one frame the mode must have
  // dropped its pointer, or the two messages below would act on an object that is gone.
  bench->close();
  frame(0.0f);
  EXPECT_EQ(edit->getSelection(), nullptr);
  broadcast(game::msgItemRot());
  broadcast(game::msgItemDust());
  frame(0.0f);
  EXPECT_EQ(openBox(), nullptr);
  EXPECT_EQ(status->stationEdited, 0);
}

}  // namespace
