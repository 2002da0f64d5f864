/*
 * Drives the scene-wide manager through a scene, a camera and the event dispatcher. The tests
 * check the nodes it hangs on a new scene, its counted touch lock, how it judges a tap on a
 * widget, the notices it puts on the UI node, and how it turns a screen point into a ground point
 * or a picked object. Touches go in either through the dispatcher, where the lock can stop them,
 * or straight into the picking calls as a prepared finger. Time moves only by the fixture's frame
 * calls, so fades and slides are checked after a known number of seconds.
 */
#include "game/scene/GameManagerImplement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/RecordingAudio.h"
#include "game/StationObjectFixture.h"
#include "gc/AudioManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"

namespace {

using stationtest::RecordingAudio;
using engine::Vec2;
using engine::Vec3;
using Type = engine::ui::Widget::TouchEventType;

class GameManagerTest : public stationtest::StationObjectTest {
 protected:
  /// A touch at a view position (y down) handed to the dispatcher.
  void touch(engine::EventTouch::Code code, Vec2 view) {
    // The same point is given twice, first with y counted up from the bottom of the 640-high
    // design and then as the view position. A view y of 100 becomes 540 in the first.
    finger.setTouchInfo(1, Vec2(view.x, 640.0f - view.y), view);
    engine::EventTouch event(code, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  // Both halves use the one finger at the one place, so the release belongs to the press and a
  // button under it can report ENDED.
  void tap(Vec2 view) {
    touch(engine::EventTouch::Code::Began, view);
    touch(engine::EventTouch::Code::Ended, view);
  }
  // Prepares the finger for a direct picking call, bypassing the dispatcher and so the touch lock
  // too. The pointer is to the fixture's own member, and the next call moves that same finger.
  engine::Touch* at(Vec2 view) {
    finger.setTouchInfo(1, Vec2(view.x, 640.0f - view.y), view);
    return &finger;
  }
  /// Where a world point is on the screen.
  Vec2 onScreen(const Vec3& world) { return manager->get3DCamera()->project(world); }

  engine::Touch finger;
};

// Checks one scene's setup first, then hands the manager a second scene while a touch lock is
// held.
TEST_F(GameManagerTest, InitSceneGivesTheSceneItsNodesCameraAndOverlay) {
  engine::ui::Layout* ui = manager->getUINode();
  engine::ui::Layout* world = manager->get3DNode();
  engine::Camera* camera = manager->get3DCamera();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(ui->getParent(), scene);
  EXPECT_EQ(ui->getContentSize().width, 480.0f);
  EXPECT_EQ(ui->getContentSize().height, 320.0f);
  EXPECT_EQ(world->getParent(), scene);
  // The world node's mask and the camera's flag are both 2; the two must agree for this camera to
  // draw the node.
  EXPECT_EQ(world->getCameraMask(), 2);
  EXPECT_EQ(camera->getParent(), scene);
  EXPECT_EQ(camera->getCameraFlag(), 2);
  EXPECT_EQ(camera->getType(), engine::Camera::Type::Perspective);
  EXPECT_EQ(cameras->get3DCamera(), camera);
  ASSERT_NE(manager->getOverlay(), nullptr);
  EXPECT_EQ(manager->getOverlay()->getParent(), scene);
  EXPECT_EQ(manager->getOverlay()->getLocalZOrder(), 999);
  EXPECT_EQ(manager->getUseLists().size(), 3u);

  // The next scene replaces them all; the old ones stay safe to use.
  manager->setTouchEnable(false);
  engine::Scene* next = engine::Scene::create();
  // Holding the old node keeps its memory from being reused. Otherwise the new node could get the
  // same address and the comparison below would fail for no reason.
  engine::RefPtr<engine::ui::Layout> oldUi(ui);
  manager->initScene(next);
  EXPECT_NE(manager->getUINode(), oldUi.get());
  EXPECT_EQ(manager->getUINode()->getParent(), next);
  // The lock taken on the old scene does not carry over: the count was 1 before initScene and is 0
  // after it.
  EXPECT_EQ(manager->getTouchLock(), 0);
}

TEST_F(GameManagerTest, TouchLockIsCountedAndSwallowsTouchesWhileHeld) {
  int taps = 0;
  auto* button = engine::ui::Layout::create();
  // The button fills the 960 x 640 design, so a tap that does not reach it was stopped by the lock
  // and did not merely miss.
  button->setContentSize(engine::Size(960.0f, 640.0f));
  button->setTouchEnabled(true);
  button->addTouchEventListener([&](engine::Ref*, Type type) {
    if (type == Type::ENDED) ++taps;
  });
  manager->getUINode()->addChild(button);
  frame(0.0f);

  struct Step {
    bool enable;
    int lock;
  };
  // The fifth step releases a lock that nobody holds. The count stays at 0 instead of going to -1,
  // so the single disable after it gives 1 and really blocks.
  const Step steps[] = {{false, 1}, {false, 2}, {true, 1}, {true, 0},
                        {true, 0},  {false, 1}, {true, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.lock);
    manager->setTouchEnable(s.enable);
    frame(0.25f);  // the mask's fade runs its course
    EXPECT_EQ(manager->getTouchLock(), s.lock);
    EXPECT_EQ(manager->getOverlay()->getBlackMask()->getOpacity(), 0);
    // Taps are counted for each step on its own: none may arrive at a lock of 1 or 2, exactly one
    // at 0.
    const int before = taps;
    tap(Vec2(100.0f, 100.0f));
    EXPECT_EQ(taps - before, s.lock > 0 ? 0 : 1);
  }
}

// An ENDED counts only if the widget is the one that last had BEGAN, and each one that counts
// plays the push sound once.
TEST_F(GameManagerTest, TouchEndCountsOnlyOnTheLastPressedWidgetWithTheClick) {
  auto* audio = new RecordingAudio();
  engine::RefPtr<engine::ui::Widget> a(engine::ui::Widget::create());
  engine::RefPtr<engine::ui::Widget> b(engine::ui::Widget::create());
  struct Event {
    engine::ui::Widget* widget;
    Type type;
    bool result;
  };
  // Pressing a and ending on b gives false but leaves a remembered, so a's own ENDED still counts.
  // Only b's BEGAN replaces it, after which a is refused and b accepted.
  const Event events[] = {
      {a.get(), Type::ENDED, false},  // nothing pressed yet
      {a.get(), Type::BEGAN, false}, {a.get(), Type::MOVED, false},
      {b.get(), Type::ENDED, false}, {a.get(), Type::CANCELED, false},
      {a.get(), Type::ENDED, true},  // remembered through the others
      {a.get(), Type::ENDED, true},  // and not cleared
      {b.get(), Type::BEGAN, false}, {a.get(), Type::ENDED, false},
      {b.get(), Type::ENDED, true},
  };
  size_t clicks = 0;
  for (const Event& e : events) {
    EXPECT_EQ(manager->isTouchEnd(e.widget, e.type), e.result);
    if (e.result) ++clicks;
    // Compared after each event, so a sound played for a refused event is caught at the event that
    // caused it.
    ASSERT_EQ(audio->played.size(), clicks);
  }
  for (const RecordingAudio::Played& p : audio->played) {
    EXPECT_EQ(p.file, "sound/se/push.mp3");
    EXPECT_FALSE(p.loop);
    EXPECT_FLOAT_EQ(p.volume, 0.6f);
  }

  // The pressed widget is held: one freed by its owner is never confused with a new one.
  engine::ui::Widget* pressed = b.get();
  b.reset();
  frame(0.0f);
  EXPECT_GE(pressed->getReferenceCount(), 1u);
  EXPECT_TRUE(manager->isTouchEnd(pressed, Type::ENDED));
}

// Follows one message by the clock: in place after 1 second, fading at 2.5 seconds, gone by 3.1.
TEST_F(GameManagerTest, PopMessageSlidesInStaysFadesAndLeaves) {
  writeAsset("res/UIPopMessage.csb",
             R"({"layout": 1, "root": {"kind": "Layout", "name": "UIPopMessage", "size": [800, 80],
                 "children": [{"kind": "Text", "name": "LA_MSG", "text": "x"}]}})");
  manager->openPopMessage("駅が広くなりました");
  engine::ui::Layout* ui = manager->getUINode();
  ASSERT_EQ(ui->getChildrenCount(), 1u);
  engine::Node* pop = ui->getChildren()[0];
  EXPECT_EQ(util::getWidgetText(pop, "LA_MSG"), "駅が広くなりました");
  EXPECT_EQ(pop->getPosition(), Vec2(-1000.0f, 640.0f - 210.0f));
  // A frame of no length starts the movement, so that the ten frames of 0.1 after it make up the
  // whole second of the slide.
  frame(0.0f);
  for (int i = 0; i < 10; ++i) frame(0.1f);
  EXPECT_NEAR(pop->getPositionX(), -40.0f, 0.01f);
  EXPECT_EQ(pop->getOpacity(), 255);
  for (int i = 0; i < 15; ++i) frame(0.1f);
  EXPECT_LT(pop->getOpacity(), 255);
  ASSERT_EQ(ui->getChildrenCount(), 1u);
  for (int i = 0; i < 6; ++i) frame(0.1f);
  EXPECT_EQ(ui->getChildrenCount(), 0u);

  // Without the layout nothing is shown.
  engine::ui::LayoutLoader::instance().purge();
  std::remove((stationtest::writableDir() + "res/UIPopMessage.csb").c_str());
  manager->openPopMessage("x");
  EXPECT_EQ(ui->getChildrenCount(), 0u);
}

TEST_F(GameManagerTest, AlbumSaveNoticeShowsTheMessageTextOnTheUINode) {
  // Any other id gives a question mark, so asking for the wrong message shows up in the text
  // compared below.
  data->message = [](const std::string& id) {
    return id == "SYS008" ? std::string("アルバムに保存しました") : std::string("?");
  };
  engine::JavaBridgeRecorder album;
  album.answer("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", std::string("/p/a.png"));
  // The registry call is made for its effect alone. It returns null, yet the notice is already on
  // the UI node when it comes back.
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("OsAlbumSave", "/tmp/shot.png"), nullptr);
  engine::ui::Layout* ui = manager->getUINode();
  ASSERT_EQ(ui->getChildrenCount(), 1u);
  auto* text = dynamic_cast<engine::ui::Text*>(ui->getChildren()[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "アルバムに保存しました");
  EXPECT_EQ(text->getFontSize(), 40.0f);
  EXPECT_EQ(text->getPosition(), Vec2(480.0f, 320.0f - 65.0f));
  frame(0.0f);
  // With the 31 frames of 0.1 the notice has had 3.1 seconds, by which time it has removed itself.
  for (int i = 0; i < 31; ++i) frame(0.1f);
  EXPECT_EQ(ui->getChildrenCount(), 0u);
}

TEST_F(GameManagerTest, GroundPointUnderTheCentreIsTheLookPoint) {
  const auto centre = manager->getTouch2Dto3D(Vec2(480.0f, 320.0f));
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
  EXPECT_EQ(centre->y, 0.0f);
  EXPECT_NEAR(centre->z, -2.5f, 1e-3f);
  // With the view tilted this little, the ray through the top edge of the screen meets no ground,
  // and the result is empty rather than some far point.
  cameras->setLookRot(1.5f, 40.0f, 0.0f);
  cameras->update();
  EXPECT_FALSE(manager->getTouch2Dto3D(Vec2(480.0f, 0.0f)).has_value());
}

// Three boxes stand in one line of sight and a fourth aside. Switching off the front ones one by
// one shows which comes next.
TEST_F(GameManagerTest, PickingTakesTheNearestTouchableOfTheRightKind) {
  // Looking along -z from straight in front, so that boxes at the same z are entered at the
  // same distance.
  cameras->setLookPos(0.0f, 0.5f, 0.0f);
  cameras->setLookRot(0.0f, 0.0f, 0.0f);
  cameras->update();
  // Made first but standing 3 units behind the others, so that distance must win over the order of
  // making.
  game::objBase* back = makeRecord("objTestPut", "unit", Vec3(0.0f, 0.0f, -3.0f));
  game::objBase* frontA = makeRecord("objTestBG", "unit", Vec3(0.0f, 0.0f, 0.0f));
  game::objBase* frontB = makeRecord("objTestPut", "unit", Vec3(0.0f, 0.0f, 0.0f));
  game::objBase* plain = makeItem("unit", Vec3(3.0f, 0.0f, 0.0f));
  ASSERT_TRUE(back && frontA && frontB && plain);
  const Vec2 middle = onScreen(Vec3(0.0f, 0.5f, 0.0f));

  EXPECT_EQ(manager->getTouchAllObj(at(middle)), frontA);  // a tie: the earlier made
  EXPECT_EQ(manager->getTouchPutObj(at(middle)), frontB);
  EXPECT_EQ(manager->getTouchBGObj(at(middle)), frontA);
  // An object with touch off is passed over and does not block the ray: the next pick finds frontB
  // at the same spot.
  frontA->setTouchEnable(false);
  EXPECT_EQ(manager->getTouchAllObj(at(middle)), frontB);
  EXPECT_EQ(manager->getTouchBGObj(at(middle)), nullptr);
  frontB->setTouchEnable(false);
  EXPECT_EQ(manager->getTouchAllObj(at(middle)), back);
  EXPECT_EQ(manager->getTouchAllObj(at(onScreen(Vec3(3.0f, 0.5f, 0.0f)))), plain);
  // The plain item is found among all objects but is not of the placed kind, so the narrower pick
  // returns null at the same point.
  EXPECT_EQ(manager->getTouchPutObj(at(onScreen(Vec3(3.0f, 0.5f, 0.0f)))), nullptr);
  // Halfway between the boxes at x 0 and x 3 the ray passes both, and a miss gives null.
  EXPECT_EQ(manager->getTouchAllObj(at(onScreen(Vec3(1.5f, 0.5f, 0.0f)))), nullptr);
}

}  // namespace
