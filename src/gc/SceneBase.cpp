/// @file The base of every scene: touch blocker, gesture recogniser and the scene-change flag.
#include "gc/SceneBase.h"

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "zul/System.h"

namespace gc {

// Turns raw multi-touch events into the gesture hooks and raises and lowers the scene-change flag
// around engine transitions. After initTouches has hooked a listener to the scene, each event
// passes a visibility check, and begins and moves are then interpreted through the shared
// m_gesture. Moves rely on an earlier begin, which supplies the start point their total is
// measured from. touchEnabled works apart from that listener, by switching a full-screen layout
// above the scene's nodes.
bool SceneBase::g_SceneNowChange = false;

namespace {
constexpr int BLOCKER_Z = 255;
const char* const TAP_WAIT_KEY = "gc.SceneBase.tapWait";
}  // namespace

SceneBase::SceneBase() {
  // When init fails the scene stays out of the release pool and has no blocker, which is why
  // touchEnabled and isTouchEnabled test the pointer.
  if (!init()) return;
  autorelease();
  // A full-screen layout that swallows every touch landing on it while its touch is on;
  // it stays down until a scene asks for it.
  m_touchBlocker = engine::ui::Layout::create();
  m_touchBlocker->setContentSize(
      engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  m_touchBlocker->setSwallowTouches(true);
  m_touchBlocker->setTouchEnabled(false);
  addChild(m_touchBlocker, BLOCKER_Z);
}

SceneBase::~SceneBase() {
  // The children go before the caches are swept: a sprite still attached would keep its frame and
  // texture in use, and both would stay cached.
  removeAllChildren();
  // What the scene alone used goes with it; the order matters, since a sprite frame keeps its
  // texture alive.
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::TextureCache::instance().removeUnusedTextures();
}

void SceneBase::onTouchStart(const engine::Touch&, const engine::Vec2&) {}
void SceneBase::onTouchDoubleTap() {}
void SceneBase::onTouchMove(const engine::Touch&, const engine::Vec2&, const engine::Vec2&,
                            const engine::Vec2&) {}
void SceneBase::onTouchPinch(float) {}
void SceneBase::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

// Meant to be called once per scene: every call registers one more listener, and two would run
// each hook twice.
void SceneBase::initTouches() {
  auto* listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesBegan(t, e);
  };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesMoved(t, e);
  };
  listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesEnded(t, e);
  };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           this);
}

void SceneBase::touchEnabled(bool on) {
  if (m_touchBlocker) m_touchBlocker->setTouchEnabled(!on);
}

bool SceneBase::isTouchEnabled() const {
  return !m_touchBlocker || !m_touchBlocker->isTouchEnabled();
}

void SceneBase::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisibleToVisitingCamera() || touches.empty()) return;
  const engine::Touch& touch = *touches[0];
  // One tracker call decides all three outcomes. Without start the event ends here and no hook
  // runs; with doubleTap both hooks run, the double tap first.
  GestureTracker::Begin begin = m_gesture.begin(touches.size(), touch.getId(), touch.getLocation(),
                                                touch.getPreviousLocation());
  if (!begin.start) return;
  if (begin.openWindow) scheduleOnce([this](float dt) { tapWait(dt); }, TAP_WINDOW, TAP_WAIT_KEY);
  if (begin.doubleTap) onTouchDoubleTap();
  onTouchStart(touch, touch.getLocation());
}

void SceneBase::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisibleToVisitingCamera() || touches.empty()) return;
  if (touches.size() >= 2) {
    // Fingers 100 apart at the pinch's first move and 130 apart now report 30; closed to 90 they
    // report -10.
    onTouchPinch(m_gesture.pinch(touches[0]->getLocation().distance(touches[1]->getLocation())));
    return;
  }
  // One finger left over from a pinch moves nothing until the next begin.
  if (m_gesture.isPinch()) return;
  const engine::Touch& touch = *touches[0];
  const engine::Vec2& location = touch.getLocation();
  // A finger that began at x 100, was at 110 and is now at 115 gives back -5 and total -15.
  onTouchMove(touch, location, touch.getPreviousLocation() - location,
              m_gesture.startPoint() - location);
}

void SceneBase::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisibleToVisitingCamera() || touches.empty()) return;
  // The end hook does not depend on what the begin decided, so an override can see it after a
  // pinch or without a start.
  onTouchEnd(*touches[0], touches[0]->getLocation());
}

void SceneBase::tapWait(float) { m_gesture.closeTapWindow(); }

void SceneBase::onEnter() { engine::Scene::onEnter(); }

void SceneBase::onEnterTransitionDidFinish() {
  // Cleared before the base call, so whatever that call sets off already sees the change as over.
  // The flag is static because one scene raises it and another lowers it.
  g_SceneNowChange = false;
  engine::Scene::onEnterTransitionDidFinish();
}

void SceneBase::onExit() { engine::Scene::onExit(); }

void SceneBase::onExitTransitionDidStart() {
  g_SceneNowChange = true;
  engine::Scene::onExitTransitionDidStart();
}

}  // namespace gc
