/*
 * These tests pin down how a station object is created, placed, tested for overlap, tapped and
 * closed. Each one builds objects by program name through `NewObjClass`, directly or through
 * `makeItem` and `makeRecord`, and reads the result from the object, its parent node and the
 * registered lists. Removal is deferred: `close()` goes through the main thread queue, and
 * `frame()` also empties the release pool, so the tests run a frame before they count what is
 * left. The fixture's model names stand for box sizes, and most expected numbers follow from those
 * boxes.
 */
#include "game/obj/objBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/three/DrawNode3D.h"
#include "game/StationObjectFixture.h"
#include "game/obj/effBase.h"

namespace {

using engine::AABB;
using engine::Vec2;
using engine::Vec3;
using stationtest::objTestItem;

class ObjBaseTest : public stationtest::StationObjectTest {
 protected:
  // Reads the list that holds plain objects and facilities alike, while the next two count one
  // kind each; comparing the three shows where an object was filed.
  static size_t allObjects() { return game::objBase::List::instance().size(); }
  static size_t facilities() { return game::objPutBase::List::instance().size(); }
  static size_t scenery() { return game::objBGBase::List::instance().size(); }

  static void expectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
  }
  static void expectBox(const AABB& box, Vec3 lo, Vec3 hi) {
    expectNear(box.min, lo);
    expectNear(box.max, hi);
  }
  // Projects a world point and sends a press and a release at the same spot, so the pair counts as
  // a tap without movement. The touch takes two points: the first has its y counted from the
  // opposite edge of the 640 high view, the second is the projection itself.
  void tapAt(const Vec3& world) {
    const Vec2 view = manager->get3DCamera()->project(world);
    engine::Touch touch;
    touch.setTouchInfo(1, Vec2(view.x, 640.0f - view.y), view);
    for (auto code : {engine::EventTouch::Code::Began, engine::EventTouch::Code::Ended}) {
      engine::EventTouch event(code, {&touch});
      director().getEventDispatcher().dispatchTouchEvent(event);
    }
  }
  // Counts the children that are shadows rather than asking `getShadow()`, which would not reveal
  // an old one still attached.
  static int shadowsOf(const game::objBase& object) {
    int n = 0;
    for (engine::Node* child : object.getChildren())
      if (dynamic_cast<game::effBase*>(child)) ++n;
    return n;
  }
};

// Classes are built from an item or from a record, and the kind of argument must match the class.
// A mismatch, an unknown name or default arguments give null instead of a half-made object.
TEST_F(ObjBaseTest, RegistryBuildsOnlyWithTheConventionOfTheClass) {
  const game::OBJ_ITEM& unit = item("unit");
  game::STATION_OBJ record;
  record.item = unit;
  const game::objItemArgs byItem{&unit, manager->get3DNode(), {}, {}};
  const game::objRecordArgs byRecord{&record, manager->get3DNode(), {}, {}};

  EXPECT_NE(game::NewObjClass("objTestItem", byItem), nullptr);
  EXPECT_NE(game::NewObjClass("objTestPut", byRecord), nullptr);
  EXPECT_EQ(game::NewObjClass("objTestItem", byRecord), nullptr);
  EXPECT_EQ(game::NewObjClass("objTestPut", byItem), nullptr);
  EXPECT_EQ(game::NewObjClass("objNoSuchThing", byItem), nullptr);
  EXPECT_EQ(game::NewObjClass("objTestItem", game::objItemArgs{}), nullptr);
  EXPECT_EQ(game::NewObjClass("objTestPut", game::objRecordArgs{}), nullptr);
  // Seven calls were made and two succeeded, so two children prove that the refused ones attached
  // nothing to the scene.
  EXPECT_EQ(manager->get3DNode()->getChildrenCount(), 2u);
  // Asking for an unknown name files nothing under it.
  EXPECT_FALSE(game::TypedRegistry<game::objBase>::instance().isRegistered("objNoSuchThing"));
  EXPECT_TRUE(
      game::TypedRegistry<game::objBase>::instance().takes<game::objRecordArgs>("objTestPut"));
}

TEST_F(ObjBaseTest, CreationPlacesTheObjectAndKeepsItsRecord) {
  game::objBase* plain = makeItem("unit", Vec3(1.0f, 0.0f, -2.0f), Vec3(0.0f, 90.0f, 0.0f));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getParent(), manager->get3DNode());
  EXPECT_EQ(plain->getParentNode(), manager->get3DNode());
  EXPECT_EQ(plain->getCameraMask(), 2);
  EXPECT_TRUE(plain->hasMesh());
  EXPECT_EQ(plain->getSTATION_OBJ().item.id, "unit-item");
  EXPECT_EQ(plain->getSTATION_OBJ().vRot, Vec3(0.0f, 90.0f, 0.0f));

  game::STATION_OBJ record;
  record.index = 7;
  record.item = item("wide", "objTestPut");
  record.passIndexs = {3, 4};
  record.cost = 120;
  record.light = 1;
  // The record leaves `vPos` unset; the position comes from the arguments and must show up in the
  // kept record below.
  game::objBase* facility = game::NewObjClass(
      "objTestPut",
      game::objRecordArgs{&record, manager->get3DNode(), Vec3(2.0f, 0.0f, -1.0f), {}});
  ASSERT_NE(facility, nullptr);
  game::STATION_OBJ& kept = facility->getSTATION_OBJ();
  EXPECT_EQ(kept.index, 7);
  EXPECT_EQ(kept.passIndexs, (std::vector<std::int16_t>{3, 4}));
  EXPECT_EQ(kept.cost, 120);
  EXPECT_EQ(kept.light, 1);
  EXPECT_EQ(kept.vPos, Vec3(2.0f, 0.0f, -1.0f));
  facility->setPositionX(3.0f);
  // Fetches the record again rather than reading through `kept`, so what is required is that the
  // position is current after `getSTATION_OBJ()` returns.
  EXPECT_EQ(facility->getSTATION_OBJ().vPos.x, 3.0f);
  EXPECT_EQ((std::vector<size_t>{allObjects(), facilities(), scenery()}),
            (std::vector<size_t>{2, 1, 0}));
}

// A null parent means the object is built for its measurements alone. It must stay out of the
// lists, or later overlap checks and counts would include something that stands nowhere.
TEST_F(ObjBaseTest, ObjectsMadeOnlyToMeasureJoinNeitherSceneNorLists) {
  const size_t liveBefore = gc::Model::LiveList::instance().size();
  game::objBase* measured = makeRecord("objTestBG", "wide", Vec3(4.0f, 0.0f, -7.0f), nullptr, true);
  game::objBase* measuredItem = game::NewObjClass(
      "objTestItem", game::objItemArgs{&item("unit"), nullptr, Vec3(1.0f, 0.0f, 0.0f), {}});
  ASSERT_NE(measured, nullptr);
  ASSERT_NE(measuredItem, nullptr);
  EXPECT_EQ(measured->getParent(), nullptr);
  EXPECT_FALSE(static_cast<game::objBGBase*>(measured)->isInBGList());
  EXPECT_EQ((std::vector<size_t>{allObjects(), facilities(), scenery()}),
            (std::vector<size_t>{0, 0, 0}));
  // It measures: its boxes are those of where it would stand.
  expectBox(measured->getWorldAABB(), Vec3(3.0f, 0.0f, -7.5f), Vec3(5.0f, 1.0f, -6.5f));
  // Nothing owns the two objects but the release pool, so this frame frees them and both pointers
  // are dead afterwards. The live count returning to its start shows that no other reference was
  // held.
  frame(0.0f);
  EXPECT_EQ(gc::Model::LiveList::instance().size(), liveBefore);
}

// An empty box has to fail every test, even though both facilities stand on the same spot. The
// world box is the exception: it shrinks to the point where the object stands instead of being
// empty.
TEST_F(ObjBaseTest, AnObjectWithoutMeshIsNeverTouchedNorOverlapping) {
  game::objBase* ghost = makeRecord("objTestPut", "no-such-model", Vec3(0.0f, 0.0f, -1.0f));
  game::objBase* solid = makeRecord("objTestPut", "unit", Vec3(0.0f, 0.0f, -1.0f));
  ASSERT_TRUE(ghost && solid);
  EXPECT_FALSE(ghost->hasMesh());
  EXPECT_TRUE(ghost->getHitAABB(1.0f).isEmpty());
  EXPECT_TRUE(ghost->getTouchAABB().isEmpty());
  EXPECT_TRUE(ghost->getPassAABB().isEmpty());
  expectBox(ghost->getWorldAABB(), Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, -1.0f));
  ghost->putCheck();
  EXPECT_FALSE(ghost->isPutHit());
  // The check is run from the other side too, since an empty box in the list must not count as a
  // hit for a solid neighbour.
  solid->putCheck();
  EXPECT_FALSE(solid->isPutHit());
  // There is no size to keep inside the walls, so x -3 and z 4 are held at the edges at 0, and the
  // height is dropped to 0 as for any placed object.
  ghost->setPutPosition(Vec3(-3.0f, 2.0f, 4.0f));
  EXPECT_EQ(ghost->getPosition3D(), Vec3(0.0f, 0.0f, 0.0f));
  // With the solid one out of the way, only the ghost could answer the touch at its own position.
  solid->setTouchEnable(false);
  engine::Touch touch;
  const Vec2 view = manager->get3DCamera()->project(Vec3(0.0f, 0.0f, 0.0f));
  touch.setTouchInfo(1, view, view);
  EXPECT_EQ(manager->getTouchAllObj(&touch), nullptr);
}

TEST_F(ObjBaseTest, PutPositionSnapsTowardZeroAndStaysInTheStation) {
  struct Case {
    const char* model;
    int homeNum;
    Vec3 asked;
    Vec3 placed;
  };
  // Positions snap to steps of 0.5, then the box is kept inside. The unit box reaches 0.5 to each
  // side, so in a station 5 wide and 5 deep its centre stays within 0.5 to 4.5 in x and -4.5 to
  // -0.5 in z. Asking for 4.9, -0.2 first snaps to 4.5, 0 and the front edge then pulls z to -0.5.
  const Case cases[] = {
      {"unit", 1, {2.74f, 3.0f, -1.26f}, {2.5f, 0.0f, -1.0f}},
      {"unit", 1, {1.3f, 0.0f, -1.3f}, {1.0f, 0.0f, -1.0f}},   // toward zero, not down
      {"unit", 1, {-0.7f, 0.0f, -2.2f}, {0.5f, 0.0f, -2.0f}},  // left edge
      {"unit", 1, {7.0f, 0.0f, -9.0f}, {4.5f, 0.0f, -4.5f}},   // right and back edges
      {"unit", 1, {4.9f, 0.0f, -0.2f}, {4.5f, 0.0f, -0.5f}},   // front edge
      {"wide", 0, {-3.0f, 0.0f, -2.0f}, {1.0f, 0.0f, -2.0f}},  // wider: left side at 0
      {"deep", 1, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -3.0f}},   // deeper: front side at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + std::string(" at ") + std::to_string(c.asked.x));
    // The width of the station depends on `homeNum`, so it has to be set before the object is
    // placed.
    status->getNowStation().homeNum = c.homeNum;
    game::objBase* object = makeItem(c.model);
    object->setPutPosition(c.asked);
    expectNear(object->getPosition3D(), c.placed);
  }
}

// The shadow is a child and turns with its object, yet it must keep reaching toward the parent's
// +z. Each turn therefore needs a new shadow, stretched along whichever local axis now points that
// way: 2 becomes 2.2 in x after 90 degrees, 1 becomes 1.2 in z after 180.
TEST_F(ObjBaseTest, PutRotationTurnsAQuarterAndRebuildsTheShadowTowardTheParentsFront) {
  game::objBase* object = makeItem("wide", Vec3(2.0f, 0.0f, -2.0f));
  object->setShadow();
  ASSERT_NE(object->getShadow(), nullptr);
  struct Turn {
    float y;
    Vec3 scale;
  };
  // The box is 2 wide and 1 deep; its shadow reaches a fifth of the depth further to +z.
  const Turn turns[] = {{90.0f, {2.2f, 1.0f, 1.0f}},
                        {180.0f, {2.0f, 1.0f, 1.2f}},
                        {270.0f, {2.2f, 1.0f, 1.0f}},
                        {360.0f, {2.0f, 1.0f, 1.2f}}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.y);
    // Kept for the comparison of addresses only; the old shadow may be gone after the turn, so it
    // must not be dereferenced.
    game::effBase* before = object->getShadow();
    object->setPutRotation();
    // The angle keeps adding up and is not wrapped, so the fourth turn gives 360 and not 0.
    EXPECT_EQ(object->getRotation3D().y, t.y);
    EXPECT_NE(object->getShadow(), before);
    EXPECT_EQ(shadowsOf(*object), 1);
    game::effBase* shadow = object->getShadow();
    expectNear(shadow->getScale3D(), t.scale);
    const Vec3 offset = shadow->getNodeToWorldTransform().getTranslation() -
                        object->getNodeToWorldTransform().getTranslation();
    // The stretch is 0.2, and moving the centre by half of it leaves the rear edge in place while
    // the front edge goes 0.2 further. The offset is taken in world space, which is why it is the
    // same for all four turns.
    expectNear(offset, Vec3(0.0f, 0.01f, 0.1f));
    // The same mask as the object's own; with another one the camera that draws the object would
    // skip its shadow.
    EXPECT_EQ(shadow->getCameraMask(), 2);
  }
  expectNear(object->getPosition3D(), Vec3(2.0f, 0.0f, -2.0f));
}

// The hit box loses 0.15 on each side in x and z, but a box 0.2 wide would turn inside out, so the
// thin one keeps its size. The touch box does the reverse: the thin one grows to 0.3 wide, centred
// on the object's origin and not on its mesh, which lies at 0.3 to 0.5.
TEST_F(ObjBaseTest, HitBoxesShrinkOnlyAboveThinAndTouchBoxesWidenAroundTheOrigin) {
  struct Case {
    const char* model;
    AABB hit;
    AABB touch;
  };
  const Case cases[] = {
      {"wide",
       {{-0.85f, 0.0f, -0.35f}, {0.85f, 1.0f, 0.35f}},
       {{-1.0f, 0.0f, -0.5f}, {1.0f, 1.0f, 0.5f}}},
      {"thin",
       {{0.3f, 0.0f, 0.3f}, {0.5f, 1.0f, 0.5f}},
       {{-0.15f, 0.0f, -0.15f}, {0.15f, 1.0f, 0.15f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    game::objBase* object = makeItem(c.model, Vec3(1.0f, 0.0f, -2.0f));
    const Vec3 at(1.0f, 0.0f, -2.0f);
    expectBox(object->getHitAABB(0.0f), c.hit.min + at, c.hit.max + at);
    expectBox(object->getTouchAABB(), c.touch.min + at, c.touch.max + at);
    // The pass box is the plain box, neither shrunk nor widened.
    expectBox(object->getPassAABB(), object->getAABB().min, object->getAABB().max);
  }
}

TEST_F(ObjBaseTest, PutCheckIsStrictOnXAndInclusiveOnYAndZAgainstFacilitiesOnly) {
  struct Case {
    const char* program;  // of the moved object; the standing one is a facility
    const char* model;
    Vec3 at;
    bool movedHits;
    bool standingHits;
  };
  // The cell is 0.25 wide and its offsets are exact in binary, so boxes can really touch without
  // rounding deciding the result. The unit's hit box is 0.7 wide, which is not exact, so its cases
  // stay 0.01 to either side of that limit.
  const Case cases[] = {
      {"objTestPut", "cell", {0.25f, 0.0f, 0.0f}, false, false},  // touching along x
      {"objTestPut", "cell", {0.0f, 0.0f, 0.25f}, true, true},    // touching along z
      {"objTestPut", "cell", {0.0f, 1.0f, 0.0f}, true, true},     // touching along y
      {"objTestPut", "cell", {0.125f, 0.0f, 0.0f}, true, true},
      {"objTestPut", "cell", {0.5f, 0.0f, 0.0f}, false, false},
      {"objTestPut", "unit", {0.69f, 0.0f, 0.0f}, true, true},  // unit boxes lose 0.15 a side
      {"objTestPut", "unit", {0.71f, 0.0f, 0.0f}, false, false},
      // Scenery and plain objects are tested against facilities, never the other way round.
      {"objTestBG", "unit", {0.0f, 0.0f, 0.0f}, true, false},
      {"objTestItem", "unit", {0.0f, 0.0f, 0.0f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.model + " " + std::to_string(c.at.x));
    const bool unit = std::string(c.model) == "unit";
    game::objBase* standing = makeRecord("objTestPut", unit ? "unit" : "cell");
    // `objTestItem` is built from an item and would come back null from a record.
    game::objBase* moved = std::string(c.program) == "objTestItem"
                               ? makeItem(c.model, c.at)
                               : makeRecord(c.program, c.model, c.at);
    moved->putCheck();
    EXPECT_EQ(moved->isPutHit(), c.movedHits);
    standing->putCheck();
    EXPECT_EQ(standing->isPutHit(), c.standingHits);
    // Both leave before the next case, otherwise its check would also find the facilities of this
    // one.
    moved->removeFromParent();
    standing->removeFromParent();
    frame(0.0f);  // the release pool lets go of them
  }
}

/// Exposes the lines it was given.
class LineProbe : public engine::DrawNode3D {
 public:
  using engine::DrawNode3D::vertices;
};

// The colour follows the result of the last `putCheck()`, so the check has to run after the move
// and before the drawing. At 0.5 apart the 0.7 wide hit boxes overlap; at 2.0 they do not.
TEST_F(ObjBaseTest, DrawnBoxIsRedOnAnOverlapAndGreenOtherwise) {
  game::objBase* a = makeRecord("objTestPut", "unit");
  game::objBase* b = makeRecord("objTestPut", "unit", Vec3(2.0f, 0.0f, 0.0f));
  auto* draw = engine::makeAutoreleased<LineProbe>();
  for (float x : {2.0f, 0.5f}) {
    SCOPED_TRACE(x);
    b->setPositionX(x);
    draw->clear();
    b->putCheck();
    b->drawAABB(draw);
    // A box has 12 edges. The assertion also guards the access to the first vertex below, and the
    // count holds only because the lines are cleared in each round.
    ASSERT_EQ(draw->getLineCount(), 12u);
    const engine::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    EXPECT_EQ(draw->vertices()[0].color, b->isPutHit() ? red : green);
    EXPECT_EQ(b->isPutHit(), x < 1.0f);
  }
  (void)a;
}

TEST_F(ObjBaseTest, CloseRemovesOnceWhenTheMainThreadQueueRunsAndNotBefore) {
  // Tasks left in the queue would be counted by `drain()` below.
  engine::MainThreadQueue::instance().clear();
  game::objBase* object = makeRecord("objTestPut", "unit");
  object->close();
  // The second call must queue nothing more, which the drained count of 1 confirms.
  object->close();
  EXPECT_TRUE(object->isClosed());
  // Closed but not yet removed: until the queue runs, the object keeps its parent and its place in
  // the list, so code that walks the list has to expect closed members.
  EXPECT_EQ(object->getParent(), manager->get3DNode());
  EXPECT_EQ(facilities(), 1u);
  EXPECT_EQ(engine::MainThreadQueue::instance().drain(), 1);
  frame(0.0f);
  EXPECT_EQ(facilities(), 0u);
  EXPECT_EQ(manager->get3DNode()->getChildrenCount(), 0u);

  // Closed from a step of the update, it is gone by the end of that same update, and a walk
  // over its list may close members as it goes.
  makeRecord("objTestPut", "unit");
  makeRecord("objTestPut", "unit");
  size_t seen = 0;
  // With a delay of 0 the step runs in the next frame, and that frame also works off the queue
  // afterwards. Since `close()` only queues the removal, the walk reaches both facilities and
  // skips none.
  director().getScheduler().scheduleOnce(
      [&](float) {
        game::objPutBase::List::instance().forEach([&](game::objPutBase& f) {
          f.close();
          ++seen;
        });
      },
      this, "close", 0.0f);
  frame(0.1f);
  EXPECT_EQ(seen, 2u);
  EXPECT_EQ(manager->get3DNode()->getChildrenCount(), 0u);
}

TEST_F(ObjBaseTest, TouchCallbackAsksOnTouchForATapOnTheVisibleObject) {
  auto* object = static_cast<objTestItem*>(makeItem("unit", Vec3(0.0f, 0.0f, -2.5f)));
  frame(0.0f);
  tapAt(Vec3(0.0f, 0.5f, -2.5f));
  EXPECT_EQ(object->touched, 0);
  object->setOnTouchCallBack(true);
  // Switching on twice must not register twice: the next tap has to count once, and a single
  // switch off further down has to be enough.
  object->setOnTouchCallBack(true);
  tapAt(Vec3(0.0f, 0.5f, -2.5f));
  EXPECT_EQ(object->touched, 1);
  tapAt(Vec3(3.0f, 0.5f, -2.5f));
  EXPECT_EQ(object->touched, 1);
  // Hiding the object silences it while the callback stays on.
  object->setVisible(false);
  tapAt(Vec3(0.0f, 0.5f, -2.5f));
  EXPECT_EQ(object->touched, 1);
  object->setVisible(true);
  object->setOnTouchCallBack(false);
  tapAt(Vec3(0.0f, 0.5f, -2.5f));
  EXPECT_EQ(object->touched, 1);
}

TEST_F(ObjBaseTest, PutEffectDropsInAndBouncesOnce) {
  game::objBase* object = makeItem("unit", Vec3(1.0f, 0.0f, -1.0f));
  frame(0.0f);
  object->putEffect();
  // The object is lifted by 5 at once, before any frame, so it is not seen at its resting place
  // first.
  EXPECT_EQ(object->getPosition3D(), Vec3(1.0f, 5.0f, -1.0f));
  frame(0.0f);
  frame(0.1f);
  const Vec3 midway = object->getPosition3D();
  EXPECT_LT(midway.y, 5.0f);
  EXPECT_GT(midway.y, 0.0f);
  // Starting over from here would lift the object again or lose the height it has to come down to.
  object->putEffect();  // already running: nothing changes
  EXPECT_EQ(object->getPosition3D(), midway);
  for (int i = 0; i < 10; ++i) frame(0.1f);
  // Position and scale are compared exactly, so the effect has to finish on the resting values
  // themselves and not on a sum of small steps. The eleven frames of 0.1 also limit how long it
  // may take.
  EXPECT_EQ(object->getPosition3D(), Vec3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(object->getScale3D(), Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(object->getNumberOfRunningActions(), 0u);
}

}  // namespace
