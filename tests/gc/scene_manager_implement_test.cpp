/*
 * Checks the scene manager's navigation history against what the director really shows. Scenes are
 * made by registered name, and a step either replaces the running scene or pushes a new one over
 * it; going back then remakes the earlier scene or pops to the kept one, using the back form of
 * the transition that led forward. The manager's nowScene() changes at the call, while the
 * director follows on the next frame, so tests look at the manager first, run a frame, and then
 * look at the director.
 */
#include "gc/SceneManagerImplement.h"

#include "engine/render/TransitionKind.h"
#include "engine/scene/TransitionScene.h"
#include "gc/CallRegistry.h"
#include "gc/SceneFixture.h"
#include "zul/StaticInit.h"

namespace {

using engine::Scene;
using engine::TransitionKind;
using engine::TransitionScene;

/// A scene registered by name that remembers which one it is and the how-manieth made.
template <char Letter>
class LetterScene : public gc::SceneBase {
 public:
  // Counting is per letter and starts at 1, which leaves 0 free for serialOf to mean no lettered
  // scene.
  LetterScene() : serial(++s_made) { setName(std::string(1, Letter)); }
  const int serial;
  static inline int s_made = 0;
};

// Runs during static initialisation, so the names can be looked up before any test starts.
// "test::Missing" is deliberately left out and serves as the unknown name.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, LetterScene<'A'>>("gc::SceneBase", "test::SceneA");
  gc::EntryCall<gc::SceneBase, LetterScene<'B'>>("gc::SceneBase", "test::SceneB");
  gc::EntryCall<gc::SceneBase, LetterScene<'C'>>("gc::SceneBase", "test::SceneC");
});

// Serials tell a remade scene from the old one. Comparing pointers would not do, since a new scene
// may be given the address of a destroyed one.
int serialOf(Scene* scene) {
  if (auto* a = dynamic_cast<LetterScene<'A'>*>(scene)) return a->serial;
  if (auto* b = dynamic_cast<LetterScene<'B'>*>(scene)) return b->serial;
  if (auto* c = dynamic_cast<LetterScene<'C'>*>(scene)) return c->serial;
  return 0;
}

class SceneManagerTest : public stationtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The manager is made by name through the registry, as a base pointer, so the downcast relies
    // on that name being registered for SceneManagerImplement.
    manager =
        static_cast<gc::SceneManagerImplement*>(zul::NewClass<zul::ManagerImp>("gc::SceneManager"));
    ASSERT_NE(manager, nullptr);
  }

  /// The transition the director is showing, or null for a plain scene.
  static TransitionScene* showing() {
    return dynamic_cast<TransitionScene*>(director().getRunningScene());
  }
  /// Applies the pending change and plays any transition to its end.
  static void settle() {
    // This frame has to come first: until it runs, showing() would still look at the scene from
    // before the change.
    frame();
    // One step of the full duration carries the transition to its end; a plain cut skips this.
    if (TransitionScene* t = showing()) frame(t->getDuration());
    frame();
  }
  Scene* startA() {
    manager->startScene("test::SceneA");
    settle();
    return manager->nowScene();
  }

  gc::SceneManagerImplement* manager = nullptr;
};

TEST_F(SceneManagerTest, IsRegisteredByNameAndPublishedAsTheSceneManager) {
  EXPECT_EQ(gc::SceneManager::getReference(), manager);
  EXPECT_EQ(manager->nowScene(), nullptr);
}

TEST_F(SceneManagerTest, AChangeReplacesTheFirstStepSoThereIsNothingToGoBackTo) {
  Scene* a = startA();
  EXPECT_EQ(director().getRunningScene(), a);
  EXPECT_FALSE(showing());  // the first scene comes without a transition
  ASSERT_TRUE(manager->changeScene("test::SceneB", "FadeBlack", 0.25f));
  // Already B, though the director has yet to run a frame.
  Scene* b = manager->nowScene();
  EXPECT_EQ(b->getName(), "B");
  frame();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->getKind(), TransitionKind::FadeBlack);
  EXPECT_EQ(showing()->getDuration(), 0.25f);
  EXPECT_EQ(showing()->getInScene(), b);
  settle();
  EXPECT_EQ(director().getRunningScene(), b);
  // The change put B in A's place, so the history holds one step and back is refused without
  // touching the current scene.
  EXPECT_FALSE(manager->backScene());
  EXPECT_EQ(manager->nowScene(), b);
}

TEST_F(SceneManagerTest, GoingBackFromANextSceneMakesTheSceneBeforeAnewWithTheBackForm) {
  Scene* a = startA();
  // Taken now because A is destroyed once B has replaced it, after which the pointer must not be
  // read.
  int firstSerial = serialOf(a);
  ASSERT_TRUE(manager->nextScene("test::SceneB", "MoveInL", 0.5f));
  settle();
  ASSERT_TRUE(manager->backScene());
  Scene* again = manager->nowScene();
  EXPECT_EQ(again->getName(), "A");
  // A was replaced rather than kept, so the way back constructs a second A with a new serial.
  EXPECT_NE(serialOf(again), firstSerial);
  frame();
  ASSERT_TRUE(showing());
  // The back form mirrors the direction, MoveInL to MoveInR, and keeps the 0.5 s given on the way
  // forward.
  EXPECT_EQ(showing()->getKind(), TransitionKind::MoveInR);
  EXPECT_EQ(showing()->getDuration(), 0.5f);
  EXPECT_EQ(showing()->getInScene(), again);
  settle();
  EXPECT_EQ(director().getRunningScene(), again);
  EXPECT_FALSE(manager->backScene());  // A alone is left
}

TEST_F(SceneManagerTest, GoingBackFromAPushedScenePopsToTheKeptScene) {
  Scene* a = startA();
  int serial = serialOf(a);
  ASSERT_TRUE(manager->nextAddScene("test::SceneB", "PageForward", 1.0f));
  settle();
  // A stays on the director's stack beneath B, which is why its pointer remains valid and the same
  // object can return.
  EXPECT_EQ(director().getSceneStackSize(), 2u);
  ASSERT_TRUE(manager->backScene());
  EXPECT_EQ(manager->nowScene(), a);
  frame();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->getKind(), TransitionKind::PageBackward);
  EXPECT_EQ(showing()->getDuration(), 1.0f);
  EXPECT_EQ(showing()->getInScene(), a);
  settle();
  EXPECT_EQ(director().getRunningScene(), a);
  EXPECT_EQ(serialOf(a), serial);
  EXPECT_EQ(director().getSceneStackSize(), 1u);
  EXPECT_FALSE(manager->backScene());
}

TEST_F(SceneManagerTest, BackUndoesTheLastStepOfAMixedHistory) {
  startA();
  // The history runs A, then B pushed, then C in B's place. The director's stack is 2 deep from
  // the push on, stays 2 while B and C swap, and falls to 1 with the final pop.
  manager->nextAddScene("test::SceneB", "CrossFade", 0.5f);
  settle();
  int firstB = serialOf(manager->nowScene());
  manager->nextScene("test::SceneC", "SlideInT", 0.5f);
  settle();
  // C replaced the pushed B, so going back makes a B anew, over C's slide, reversed.
  ASSERT_TRUE(manager->backScene());
  Scene* b = manager->nowScene();
  EXPECT_EQ(b->getName(), "B");
  EXPECT_NE(serialOf(b), firstB);
  frame();
  EXPECT_EQ(showing()->getKind(), TransitionKind::SlideInB);
  settle();
  // The new B stands for the pushed step, so the next back pops to A, cross-fading.
  ASSERT_TRUE(manager->backScene());
  EXPECT_EQ(manager->nowScene()->getName(), "A");
  frame();
  EXPECT_EQ(showing()->getKind(), TransitionKind::CrossFade);
  settle();
  EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(SceneManagerTest, AChangeOverASceneNotYetMadeGoesBackByMakingIt) {
  startA();
  const int madeBefore = LetterScene<'C'>::s_made;
  // The name of the scene beneath is checked up front even though that scene is not made yet; a
  // failure leaves A current.
  EXPECT_FALSE(manager->changeSceneOver("test::Missing", "test::SceneB", "FadeBlack", 0.25f));
  EXPECT_EQ(manager->nowScene()->getName(), "A");
  ASSERT_TRUE(manager->changeSceneOver("test::SceneC", "test::SceneB", "MoveInL", 0.5f));
  EXPECT_EQ(LetterScene<'C'>::s_made, madeBefore) << "the scene beneath is made only on return";
  settle();
  EXPECT_EQ(director().getRunningScene()->getName(), "B");
  ASSERT_TRUE(manager->backScene());
  frame();
  ASSERT_TRUE(showing());
  // The transition given for B's entry also serves the return, in its back form, to a C that has
  // not been on screen before.
  EXPECT_EQ(showing()->getKind(), TransitionKind::MoveInR);
  settle();
  EXPECT_EQ(director().getRunningScene()->getName(), "C");
  EXPECT_FALSE(manager->backScene());  // the start's A was replaced
}

TEST_F(SceneManagerTest, AnUnknownOrEmptyTransitionCutsBothWaysAndIsRemembered) {
  for (const char* name : {"NoSuchTransition", ""}) {
    SCOPED_TRACE(name);
    startA();
    ASSERT_TRUE(manager->nextScene("test::SceneB", name, 1.0f));
    frame();
    // An unusable name is no failure: the step succeeds as a plain cut, and the way back is a cut
    // too.
    EXPECT_FALSE(showing());
    EXPECT_EQ(director().getRunningScene(), manager->nowScene());
    ASSERT_TRUE(manager->backScene());
    frame();
    EXPECT_FALSE(showing());
    EXPECT_EQ(director().getRunningScene()->getName(), "A");
  }
}

TEST_F(SceneManagerTest, AnUnregisteredSceneChangesNothingAndTheRunningSceneStaysCurrent) {
  int firstA = serialOf(startA());
  ASSERT_TRUE(manager->nextScene("test::SceneB", "FadeWhite", 0.25f));
  settle();
  Scene* b = manager->nowScene();
  using Step = bool (gc::SceneManager::*)(std::string, std::string, float);
  // The three kinds of step share one signature, so a single loop can try each through a member
  // pointer.
  for (Step step : {&gc::SceneManager::changeScene, &gc::SceneManager::nextScene,
                    &gc::SceneManager::nextAddScene}) {
    EXPECT_FALSE((manager->*step)("test::Missing", "FadeBlack", 0.25f));
    EXPECT_EQ(manager->nowScene(), b);
  }
  // A failed start must not clear the history either, which the successful back below confirms.
  manager->startScene("test::Missing");
  EXPECT_EQ(manager->nowScene(), b);
  frame();
  EXPECT_EQ(director().getRunningScene(), b);
  // The history still holds A then B.
  ASSERT_TRUE(manager->backScene());
  EXPECT_EQ(manager->nowScene()->getName(), "A");
  EXPECT_NE(serialOf(manager->nowScene()), firstA);
}

TEST_F(SceneManagerTest, BackBeforeAPushHasReachedTheDirectorKeepsTheStep) {
  startA();
  manager->nextAddScene("test::SceneB", "FadeBlack", 0.25f);
  // The push is still pending, so the director has nothing to pop to yet. The refused call must
  // leave the step in the history, or the second attempt after settle() would fail as well.
  EXPECT_FALSE(manager->backScene());
  settle();
  EXPECT_TRUE(manager->backScene());
  settle();
  EXPECT_EQ(director().getRunningScene()->getName(), "A");
}

TEST_F(SceneManagerTest, EveryNamedTransitionGoesForwardAndComesBackInItsBackForm) {
  // Walks the whole enum, so a newly added kind is covered too, provided its values stay
  // contiguous from 0 and the manager knows it by the name transitionKindName gives.
  for (int i = 0; i < engine::kTransitionKindCount; ++i) {
    auto kind = static_cast<TransitionKind>(i);
    const char* name = engine::transitionKindName(kind);
    SCOPED_TRACE(name);
    startA();
    ASSERT_TRUE(manager->nextScene("test::SceneB", name, 0.5f));
    frame();
    ASSERT_TRUE(showing());
    EXPECT_EQ(showing()->getKind(), kind);
    settle();
    ASSERT_TRUE(manager->backScene());
    frame();
    ASSERT_TRUE(showing());
    // The back form may be a different kind, as MoveInR is for MoveInL, or the same one, as with
    // CrossFade.
    EXPECT_EQ(showing()->getKind(), engine::transitionBackKind(kind));
    settle();
  }
}

TEST_F(SceneManagerTest, RegisteringANameAgainReplacesBothItsFactories) {
  auto make = [](TransitionKind kind) {
    // The kind is captured by value because the returned factory outlives the call to make.
    return [kind](float duration, Scene* scene) {
      return TransitionScene::create(kind, duration, scene);
    };
  };
  // The first factory serves the way forward and the second the way back. Both differ from the
  // usual FadeBlack, so a leftover of the old entry would show in either direction.
  manager->addTransitionMap("FadeBlack", make(TransitionKind::CrossFade),
                            make(TransitionKind::RotoZoom));
  startA();
  manager->nextScene("test::SceneB", "FadeBlack", 0.5f);
  frame();
  EXPECT_EQ(showing()->getKind(), TransitionKind::CrossFade);
  settle();
  manager->backScene();
  frame();
  EXPECT_EQ(showing()->getKind(), TransitionKind::RotoZoom);
}

}  // namespace
