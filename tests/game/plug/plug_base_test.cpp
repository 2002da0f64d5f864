/*
 * Checks the life cycle of plug-ins: creation by name, stepping, closing and removal. A probe
 * writes a line to a shared log at each stage, and the tests compare the exact order of those
 * lines after driving the director one frame at a time. The fixture owns the log and the running
 * scene, and points the probe's global at the log for the length of a test. Tests that outlast a
 * probe watch it through its handle.
 */
#include "game/plug/plugBase.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/GameMessage.h"
#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace {

using Log = std::vector<std::string>;
// Borrowed from the running fixture and null outside a test, so that lines from a probe destroyed
// later are dropped and not written to a dead log.
Log* g_log = nullptr;

void note(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

/// Made with (scene, tag); steps its work and an action, and closes itself when asked to from
/// its own step or from a game-message handler.
class plugProbeImp : public game::plugBase, public game::GameMessage {
 public:
  struct ACT_Run : call::Action {
    ACT_Run() : Action("ACT_Run") {}
  };

  // The arguments carry no type information, so they must be read in the order and with the types
  // that make passes: the scene, then the tag. The action is entered last, after its start and
  // loop handlers have been registered.
  explicit plugProbeImp(va_list args) {
    m_scene = va_arg(args, engine::Scene*);
    m_tag = va_arg(args, const char*);
    registActionStart<plugProbeImp, ACT_Run>();
    registActionLoop<plugProbeImp, ACT_Run>();
    game::GameMessage::registMessage<plugProbeImp, game::msgEditMode>();
    changeAction<ACT_Run>();
  }
  ~plugProbeImp() override { note(m_tag + " destroyed"); }

  void onExecute(float) override {
    note(m_tag + " work");
    if (closeInStep) {
      close();
      // Written right after the close, this records whether the parent is still set at that
      // moment, which tells a deferred removal from an immediate one.
      note(m_tag + " closed, parent " + (getParent() ? "kept" : "gone"));
    }
  }
  void action(ACT_Run&, call::ActionStart) { note(m_tag + " start"); }
  void action(ACT_Run&, call::ActionLoop) { note(m_tag + " loop"); }
  void message(game::msgEditMode&) {
    note(m_tag + " heard");
    if (closeInHandler) close();
  }

  engine::Scene* m_scene = nullptr;
  std::string m_tag;
  bool closeInStep = false;
  bool closeInHandler = false;
};

// Registers the probe during static initialisation, so the name "plugProbe" is known before a test
// asks for it.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<game::plugBase, plugProbeImp>("game::plugBase", "plugProbe");
});

class PlugBaseTest : public stationtest::ZulTest {
 protected:
  // The first frame brings the new scene up before a probe exists, and the log is then cleared so
  // that each test starts from an empty one.
  void SetUp() override {
    ZulTest::SetUp();
    g_log = &log;
    director().reset();
    director().setView(engine::NullView::create(960.0f, 640.0f));
    scene = engine::Scene::create();
    director().runWithScene(scene);
    frame();
    log.clear();
  }
  void TearDown() override {
    // The reset comes before the global is cleared, so probes destroyed with their scene still log
    // into a living log.
    director().reset();
    g_log = nullptr;
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame() { director().mainLoop(1.0f / 60.0f); }

  plugProbeImp* make(engine::Scene* in, const char* tag) {
    return static_cast<plugProbeImp*>(zul::NewArgClass<game::plugBase>("plugProbe", in, tag));
  }

  Log log;
  engine::Scene* scene = nullptr;
};

TEST_F(PlugBaseTest, MadeByNameWithItsArgumentsAndNothingForAnUnknownName) {
  plugProbeImp* probe = make(scene, "P");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->m_scene, scene);
  EXPECT_EQ(probe->m_tag, "P");
  EXPECT_EQ(zul::NewArgClass<game::plugBase>("plugNoSuch", scene), nullptr);
}

// A probe in a scene that is not running logs nothing. In the running one, the first frame gives
// work, start, loop and the second only work and loop, because the start handler runs once per
// change of action.
TEST_F(PlugBaseTest, StepsItsWorkThenItsActionOnlyWhileInTheRunningScene) {
  plugProbeImp* probe = make(scene, "P");
  engine::RefPtr<engine::Scene> elsewhere(engine::Scene::create());
  elsewhere->addChild(probe);  // a scene that is not running
  frame();
  EXPECT_TRUE(log.empty());

  // This reference keeps the probe alive between the two scenes, when it has no parent to own it.
  engine::RefPtr<plugProbeImp> keep(probe);
  probe->removeFromParent(false);
  scene->addChild(probe);
  frame();
  frame();
  EXPECT_EQ(log, (Log{"P work", "P start", "P loop", "P work", "P loop"}));
}

// Without a parent the probe lasts only until the end of the frame, so one that is made and
// forgotten does not leak. The log holding just the destruction proves that it was never stepped.
TEST_F(PlugBaseTest, OneAddedNowhereIsGoneAtTheFrameEndWithoutStepping) {
  const zul::OneHandle copy = make(scene, "P")->handle();
  EXPECT_TRUE(copy.isAlive());
  frame();
  EXPECT_FALSE(copy.isAlive());
  EXPECT_EQ(log, Log{"P destroyed"});
}

TEST_F(PlugBaseTest, ClosingFromItsOwnStepFinishesTheStepAndDetachesAtTheNextPass) {
  plugProbeImp* probe = make(scene, "P");
  scene->addChild(probe);
  const zul::OneHandle copy = probe->handle();
  // The action's start and loop still follow the close within the same step, so code after a close
  // must expect to run on. The pointer stays valid until the next frame, which is why closing
  // again here is allowed.
  probe->closeInStep = true;
  frame();
  EXPECT_EQ(log, (Log{"P work", "P closed, parent kept", "P start", "P loop"}));
  ASSERT_TRUE(copy.isAlive());
  probe->close();  // again: still one removal
  EXPECT_EQ(probe->getParent(), scene);

  log.clear();
  frame();
  EXPECT_FALSE(copy.isAlive());
  EXPECT_EQ(log.back(), "P destroyed");
  log.clear();
  frame();
  EXPECT_TRUE(log.empty());
}

// The first receiver closes while the message is still being handed out. The second must hear it
// all the same, and the first has to stay alive until the next frame removes it.
TEST_F(PlugBaseTest, AReceiverClosingInItsHandlerLeavesTheBroadcastWhole) {
  plugProbeImp* first = make(scene, "A");
  plugProbeImp* second = make(scene, "B");
  scene->addChild(first);
  scene->addChild(second);
  const zul::OneHandle firstAlive = first->handle();
  first->closeInHandler = true;
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgEditMode());
  EXPECT_EQ(log, (Log{"A heard", "B heard"}));
  EXPECT_TRUE(firstAlive.isAlive());
  frame();
  EXPECT_FALSE(firstAlive.isAlive());
  EXPECT_EQ(second->getParent(), scene);
}

TEST_F(PlugBaseTest, PlugInsOfAReplacedSceneGoWithItAndTheirHandlesReadDead) {
  plugProbeImp* probe = make(scene, "P");
  scene->addChild(probe);
  const zul::OneHandle copy = probe->handle();
  // Nobody closes the probe here; it goes because the old scene that owned it is dropped, and the
  // handle must then read as dead.
  director().replaceScene(engine::Scene::create());
  frame();
  frame();
  EXPECT_FALSE(copy.isAlive());
}

}  // namespace
