/// @file The scene manager, its transition table and its registration.
#include "gc/SceneManagerImplement.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Makes scenes from their registered names, wraps them in a named transition and hands them to the
// director, recording each step so it can be undone. Changing, going on and pushing share moveTo
// and differ only in the director call and in how the history grows. backScene reads the history
// from its end and either pops the director's stack or makes the earlier scene again. When a scene
// cannot be made or popped, the history and the current scene are left, or put back, as they were.
zul::Rand2 s_rand;
// Registered under the interface's name, not the implementation's, so a lookup by name does not
// depend on which class implements it.
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, SceneManagerImplement>("zul::ManagerImp", "gc::SceneManager");
});

struct NamedTransition {
  const char* name;
  engine::TransitionKind forward;
  engine::TransitionKind back;  // the mirrored movement, or the same kind without a direction
};

using K = engine::TransitionKind;
// Each row pairs a movement with its way back: a scene reached with "SlideInL" is left with
// SlideInR. Names have to be unique, since a later row would replace an earlier one in the map.
const NamedTransition kTransitions[] = {
    {"JumpZoom", K::JumpZoom, K::JumpZoom},
    {"ProgressRadialCCW", K::ProgressRadialCCW, K::ProgressRadialCW},
    {"ProgressRadialCW", K::ProgressRadialCW, K::ProgressRadialCCW},
    {"ProgressHorizontal", K::ProgressHorizontal, K::ProgressHorizontal},
    {"ProgressVertical", K::ProgressVertical, K::ProgressVertical},
    {"ProgressInOut", K::ProgressInOut, K::ProgressOutIn},
    {"ProgressOutIn", K::ProgressOutIn, K::ProgressInOut},
    {"TurnOffTiles", K::TurnOffTiles, K::TurnOffTiles},
    {"CrossFade", K::CrossFade, K::CrossFade},
    {"FadeBlack", K::FadeBlack, K::FadeBlack},
    {"FadeWhite", K::FadeWhite, K::FadeWhite},
    {"FadePink", K::FadePink, K::FadePink},
    {"PageForward", K::PageForward, K::PageBackward},
    {"PageBackward", K::PageBackward, K::PageForward},
    {"FadeTR", K::FadeTR, K::FadeBL},
    {"FadeBL", K::FadeBL, K::FadeTR},
    {"FadeUp", K::FadeUp, K::FadeDown},
    {"FadeDown", K::FadeDown, K::FadeUp},
    {"SplitRows", K::SplitRows, K::SplitRows},
    {"SplitCols", K::SplitCols, K::SplitCols},
    {"FlipXLeftOver", K::FlipXLeftOver, K::FlipXRightOver},
    {"FlipXRightOver", K::FlipXRightOver, K::FlipXLeftOver},
    {"FlipYUpOver", K::FlipYUpOver, K::FlipYDownOver},
    {"FlipYDownOver", K::FlipYDownOver, K::FlipYUpOver},
    {"FlipAngularLeftOver", K::FlipAngularLeftOver, K::FlipAngularRightOver},
    {"FlipAngularRightOver", K::FlipAngularRightOver, K::FlipAngularLeftOver},
    {"ZoomFlipXLeftOver", K::ZoomFlipXLeftOver, K::ZoomFlipXRightOver},
    {"ZoomFlipXRightOver", K::ZoomFlipXRightOver, K::ZoomFlipXLeftOver},
    {"ZoomFlipYUpOver", K::ZoomFlipYUpOver, K::ZoomFlipYDownOver},
    {"ZoomFlipYDownOver", K::ZoomFlipYDownOver, K::ZoomFlipYUpOver},
    {"ZoomFlipAngularLeftOver", K::ZoomFlipAngularLeftOver, K::ZoomFlipAngularRightOver},
    {"ZoomFlipAngularRightOver", K::ZoomFlipAngularRightOver, K::ZoomFlipAngularLeftOver},
    {"ShrinkGrow", K::ShrinkGrow, K::ShrinkGrow},
    {"RotoZoom", K::RotoZoom, K::RotoZoom},
    {"MoveInL", K::MoveInL, K::MoveInR},
    {"MoveInR", K::MoveInR, K::MoveInL},
    {"MoveInT", K::MoveInT, K::MoveInB},
    {"MoveInB", K::MoveInB, K::MoveInT},
    {"SlideInL", K::SlideInL, K::SlideInR},
    {"SlideInR", K::SlideInR, K::SlideInL},
    {"SlideInT", K::SlideInT, K::SlideInB},
    {"SlideInB", K::SlideInB, K::SlideInT},
};

SceneManagerImplement::TransitionFactory factoryOf(engine::TransitionKind kind) {
  // The kind is captured by value, so the stored factory does not depend on the table row it came
  // from.
  return [kind](float duration, engine::Scene* scene) {
    return engine::TransitionScene::create(kind, duration, scene);
  };
}

}  // namespace

SceneManagerImplement::SceneManagerImplement() {
  m_transitions.max_load_factor(1.0f);
  registerTransitions();
}

void SceneManagerImplement::registerTransitions() {
  for (const NamedTransition& t : kTransitions)
    addTransitionMap(t.name, factoryOf(t.forward), factoryOf(t.back));
}

void SceneManagerImplement::addTransitionMap(const std::string& name, TransitionFactory forward,
                                             TransitionFactory back) {
  // Either factory may be empty; wrap then shows the scene as a plain cut in that direction.
  m_transitions[name] = TransitionData{std::move(forward), std::move(back)};
}

void SceneManagerImplement::startScene(std::string scene) {
  SceneBase* made = NewCall<SceneBase>(scene);
  // Nothing to show: whatever runs keeps running and stays the current scene.
  if (!made) return;
  m_currentScene = made;
  engine::Director::instance().runWithScene(made);
  // The history is cleared only once the new scene exists, so a failed start keeps the old way
  // back. The pushed mark on this first entry is never read, because backScene undoes an entry
  // only when another lies beneath it.
  m_history.clear();
  m_history.push_back(MoveStatus{scene, "", 0.0f, true});
}

bool SceneManagerImplement::changeScene(std::string scene, std::string transition, float duration) {
  return moveTo(scene, transition, duration, Step::Change);
}

bool SceneManagerImplement::nextScene(std::string scene, std::string transition, float duration) {
  return moveTo(scene, transition, duration, Step::Next);
}

bool SceneManagerImplement::changeSceneOver(std::string below, std::string scene,
                                            std::string transition, float duration) {
  // Checked before anything moves: once moveTo has handed the new scene to the director, an
  // unknown name below could no longer be refused without effect.
  if (!CallEntryMap<SceneBase>::instance().byName(below)) return false;
  // The change swaps the last entry and the insert then slips `below` under it: [A, B] becomes [A,
  // scene], then [A, below, scene]. moveTo has just added an entry, so end() - 1 is valid even if
  // the history was empty before.
  if (!moveTo(scene, transition, duration, Step::Change)) return false;
  // Reached, as far as going back can tell, by the same transition as the scene over it.
  m_history.insert(m_history.end() - 1, MoveStatus{below, transition, duration, false});
  return true;
}

bool SceneManagerImplement::nextAddScene(std::string scene, std::string transition,
                                         float duration) {
  return moveTo(scene, transition, duration, Step::Add);
}

bool SceneManagerImplement::moveTo(const std::string& scene, const std::string& transition,
                                   float duration, Step step) {
  SceneBase* made = NewCall<SceneBase>(scene);
  // The running scene goes on, so it stays what nowScene names: callers add their nodes to it.
  if (!made) return false;
  // The scene itself is remembered, not the transition around it, so nowScene gives callers the
  // node that stays after the transition ends.
  m_currentScene = made;
  engine::Scene* shown = wrap(transition, false, duration, made);
  engine::Director& director = engine::Director::instance();
  if (step == Step::Add)
    director.pushScene(shown);
  else
    director.replaceScene(shown);
  // With [A, B], a change to C leaves [A, C], while a next or an add leaves [A, B, C]. An empty
  // history has nothing to drop and just gains the entry.
  if (step == Step::Change && !m_history.empty()) m_history.pop_back();
  m_history.push_back(MoveStatus{scene, transition, duration, step == Step::Add});
  return true;
}

bool SceneManagerImplement::backScene() {
  // The last entry is the running scene, so going back needs a second one to go to.
  if (m_history.size() < 2) return false;
  // The step being undone decides how: its transition, in the back form, over its duration.
  MoveStatus left = m_history.back();
  // Popped first so that back() names the scene to return to. `left` is a copy, which outlives the
  // pop and can restore the entry if the return fails.
  m_history.pop_back();
  engine::Director& director = engine::Director::instance();
  if (left.pushed) {
    // The callback receives the kept scene, makes it current and returns what the director is to
    // show. It holds `left` by reference, so it has to run before popScene returns.
    bool popped = director.popScene([this, &left](engine::Scene* revealed) {
      m_currentScene = revealed;
      return wrap(left.transition, true, left.duration, revealed);
    });
    if (popped) return true;
    // The push has not reached the director's stack yet; there is nothing to pop.
    m_history.push_back(left);
    return false;
  }
  // A scene that was replaced is gone, so this one starts afresh without its earlier state. If A
  // led to B by "MoveInL" over 0.5 seconds, A comes back with MoveInR over 0.5 seconds.
  SceneBase* made = NewCall<SceneBase>(m_history.back().scene);
  if (!made) {
    // The running scene goes on, so its entry returns and a later backScene can try the same step
    // again.
    m_history.push_back(left);
    return false;
  }
  m_currentScene = made;
  director.replaceScene(wrap(left.transition, true, left.duration, made));
  return true;
}

engine::Scene* SceneManagerImplement::wrap(const std::string& transition, bool back, float duration,
                                           engine::Scene* scene) const {
  // An unknown name, an empty factory and a factory that returns null all end in the bare scene,
  // and the duration then has no effect.
  auto found = m_transitions.find(transition);
  if (found == m_transitions.end()) return scene;
  const TransitionFactory& factory = back ? found->second.back : found->second.forward;
  engine::Scene* wrapped = factory ? factory(duration, scene) : nullptr;
  return wrapped ? wrapped : scene;
}

}  // namespace gc
