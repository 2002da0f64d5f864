/// @file The director: the scene stack, scene changes, and the frame loop.
#include "engine/scene/Director.h"

#include <utility>

#include "engine/action/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Director& Director::instance() {
  // Never destroyed: nodes released during static destruction still reach their scheduler.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_renderer(std::make_unique<Renderer>()) {
  scheduleActions();
}

void Director::scheduleActions() {
  // The raw pointer stays valid because the action manager is created once in the constructor and
  // never replaced, not even by reset.
  ActionManager* actions = m_actionManager.get();
  m_scheduler->schedule([actions](float dt) { actions->update(dt); }, actions, "actions", 0.0f,
                        Scheduler::REPEAT_FOREVER, 0.0f, false, Scheduler::PRIORITY_SYSTEM);
}

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

// --- scene requests ---------------------------------------------------------------------------

void Director::request(Request::Kind kind, Scene* scene) {
  // The superseded scene goes once the new one is held, so it is never entered.
  m_request.scene = scene;
  m_request.kind = kind;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  // With an empty stack there is nothing to take out, so the request becomes a push.
  request(m_stack.empty() ? Request::Kind::Push : Request::Kind::Replace, scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene || refusedAsOnStack(scene)) return;
  request(m_stack.empty() ? Request::Kind::Push : Request::Kind::Replace, scene);
}

void Director::pushScene(Scene* scene) {
  if (scene && !refusedAsOnStack(scene)) request(Request::Kind::Push, scene);
}

bool Director::popScene(const PopWrapper& wrap) {
  // Counts the stack as it stands now, without any pending request, so the bottom scene cannot be
  // popped.
  if (m_stack.size() < 2) return false;
  Scene* revealed = m_stack[m_stack.size() - 2].get();
  // The wrapper runs inside this call, while the revealed scene is still held by the stack; the
  // change itself waits for the next applySceneChange.
  Scene* shown = wrap ? wrap(revealed) : nullptr;
  request(Request::Kind::Pop, shown ? shown : revealed);
  return true;
}

// Compares by identity against applied scenes only; a scene that is merely pending is not found.
// Where the assertion does not stop the program, the true result makes the callers drop the
// request.
bool Director::refusedAsOnStack(const Scene* scene) const {
  bool onStack = false;
  for (const auto& entry : m_stack) onStack = onStack || entry.get() == scene;
  ENGINE_ASSERT(!onStack, "a scene is on the stack once: push or replace with a new scene");
  if (onStack)
    log(LogLevel::Warning, "scene %p is on the stack already", static_cast<const void*>(scene));
  return onStack;
}

// Without a transition both hooks run back to back; with one, completeTransition sends the second
// hook later.
void Director::enter(Scene* scene) {
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::exit(Scene* scene, bool cleanup) {
  // Scenes below the top have already exited, so when reset unwinds the stack they skip the exit
  // hooks and only get their cleanup.
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  if (cleanup) scene->cleanup();
}

void Director::applySceneChange() {
  // Taken first, so that a hook asking for another change queues it for the next frame.
  Request r = std::move(m_request);
  m_request = Request();
  // A new request first completes the running transition, so what follows finds a real scene on
  // top. With A below a transition to B, a pop first turns the stack into [A, B] and then removes
  // B.
  auto* running = dynamic_cast<TransitionScene*>(getRunningScene());
  if (running && (running->isFinished() || r.kind != Request::Kind::None))
    completeTransition(running);
  if (r.kind == Request::Kind::None) return;
  if (auto* transition = dynamic_cast<TransitionScene*>(r.scene.get()))
    applyTransition(r, transition);
  else
    applyRequest(r);
}

void Director::applyRequest(const Request& r) {
  const RefPtr<Scene>& in = r.scene;
  switch (r.kind) {
    case Request::Kind::Replace: {
      if (!m_stack.empty()) {
        RefPtr<Scene> out = std::move(m_stack.back());
        m_stack.pop_back();
        exit(out.get(), true);
        out.reset();  // gone before the next scene enters
      }
      m_stack.push_back(in);
      enter(in.get());
      break;
    }
    case Request::Kind::Push: {
      // No cleanup, because the scene stays on the stack and is entered again when a pop reveals
      // it.
      if (!m_stack.empty()) exit(m_stack.back().get(), false);
      m_stack.push_back(in);
      enter(in.get());
      break;
    }
    case Request::Kind::Pop: {
      if (m_stack.size() < 2) break;  // the stack changed since the request was made
      RefPtr<Scene> out = std::move(m_stack.back());
      m_stack.pop_back();
      exit(out.get(), true);
      out.reset();  // gone before the revealed scene enters
      // With [A, B] and a wrapper that returned C, B is gone by now and A is on top; C takes its
      // slot and A is cleaned up. A already exited when B was pushed, so it needs no exit hooks.
      if (m_stack.back().get() != in.get()) {
        // The wrapper chose another scene: it takes the revealed scene's place.
        RefPtr<Scene> revealed = std::move(m_stack.back());
        m_stack.back() = in;
        revealed->cleanup();
      }
      enter(m_stack.back().get());
      break;
    }
    case Request::Kind::None:
      break;
  }
}

void Director::applyTransition(const Request& r, TransitionScene* transition) {
  switch (r.kind) {
    case Request::Kind::Replace: {
      // Keeps the outgoing scene alive between leaving the stack and being handed to the
      // transition. The flag given to begin is true where that scene leaves the stack and false
      // where it stays below.
      RefPtr<Scene> out;
      if (!m_stack.empty()) {
        out = std::move(m_stack.back());
        m_stack.pop_back();
      }
      m_stack.push_back(transition);
      transition->begin(out.get(), true);
      break;
    }
    case Request::Kind::Push: {
      // The outgoing scene stays on the stack below the transition.
      Scene* out = m_stack.empty() ? nullptr : m_stack.back().get();
      m_stack.push_back(transition);
      transition->begin(out, false);
      break;
    }
    case Request::Kind::Pop: {
      if (m_stack.size() < 2) return;
      RefPtr<Scene> out = std::move(m_stack.back());
      m_stack.pop_back();
      RefPtr<Scene> revealed = std::move(m_stack.back());
      m_stack.back() = transition;
      transition->begin(out.get(), true);
      // Popping [A, B] with a transition to A leaves just the transition on the stack, and A is
      // spared as its incoming scene. If the transition leads elsewhere, A is dropped for good and
      // must be cleaned up here.
      if (revealed.get() != transition->getInScene()) revealed->cleanup();
      break;
    }
    case Request::Kind::None:
      return;
  }
  // Only onEnter is called: the outgoing scene gets its onExit, and the incoming one its
  // onEnterTransitionDidFinish, in completeTransition.
  transition->onEnter();
}

void Director::completeTransition(TransitionScene* transition) {
  // Held here: the stack's reference is what keeps the transition (and its outgoing scene) alive.
  RefPtr<TransitionScene> hold(transition);
  Scene* in = transition->getInScene();
  Scene* out = transition->getOutScene();
  transition->m_finished = true;
  if (out) {
    if (out->isRunning()) out->onExit();
    if (transition->m_cleanupOut) out->cleanup();
  }
  // The incoming scene takes the transition's slot, so the stack keeps its size. This comes before
  // the hooks below, so that getRunningScene already returns the incoming scene inside them.
  m_stack.back() = in;
  in->onEnterTransitionDidFinish();
  exit(transition, true);
}

void Director::setDisplayStats(bool on) { m_renderer->setDisplayStats(on); }

bool Director::isDisplayStats() const { return m_renderer->isDisplayStats(); }

void captureScreen(const ScreenCapture::Callback& afterCaptured, const std::string& filename) {
  Director::instance().getRenderer().getScreenCapture().request(filename, afterCaptured);
}

// --- frames -----------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
  if (!m_animating) return;
  ENGINE_ASSERT(!m_inFrame, "a frame cannot run from inside a frame");
  if (m_inFrame) {
    log(LogLevel::Warning, "Director::mainLoop called from inside a frame");
    return;
  }
  m_inFrame = true;
  // Negative steps and NaN both fail the comparison and become 0, so time never runs backwards.
  m_deltaTime = dt > 0.0f ? dt : 0.0f;
  m_scheduler->update(m_deltaTime);
  MainThreadQueue::instance().drain();
  applySceneChange();
  drawScene();
  // Cleared after drawing, so objects created during the update that nobody retained still live
  // through this frame's draw.
  AutoreleasePool::instance().clear();
  // Raised last, so update and draw share one frame number. CommandPool starts reusing its
  // commands when the number changes, which must not happen before the renderer is done with them.
  ++m_frames;
  m_inFrame = false;
}

void Director::mainLoop() {
  auto now = std::chrono::steady_clock::now();
  float dt = m_hasLastTick ? std::chrono::duration<float>(now - m_lastTick).count() : 0.0f;
  m_lastTick = now;
  m_hasLastTick = true;
  mainLoop(dt);
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
  m_animating = true;
  // Makes the next timed frame start from 0, so the time spent stopped does not arrive as one huge
  // step.
  m_hasLastTick = false;
}

void Director::drawScene() {
  m_renderer->beginFrame();
  // Without a scene the renderer still begins and ends its frame.
  if (Scene* scene = getRunningScene()) scene->renderAllCameras(m_renderer.get());
  m_renderer->endFrame();
}

void Director::reset() {
  ENGINE_ASSERT(!m_inFrame, "the director resets between frames, not inside one");
  // Drops the pending request and releases its scene before the stack is unwound.
  request(Request::Kind::None, nullptr);
  if (auto* running = dynamic_cast<TransitionScene*>(getRunningScene()))
    completeTransition(running);
  while (!m_stack.empty()) {
    RefPtr<Scene> scene = std::move(m_stack.back());
    // Taken off the stack before its hooks run; the local reference keeps the scene alive until
    // the end of the loop body.
    m_stack.pop_back();
    exit(scene.get(), true);
  }
  // Waiting comes before the main-thread queue is cleared, so anything the writes leave there is
  // dropped as well.
  m_renderer->getScreenCapture().waitForWrites();
  m_renderer->getScreenCapture().dropRequests();
  MainThreadQueue::instance().clear();
  AutoreleasePool::instance().clear();
  m_eventDispatcher->removeAllEventListeners();
  m_eventDispatcher->setEnabled(true);
  m_actionManager->removeAllActions();
  m_scheduler->unscheduleAll();
  // unscheduleAll also removed the action manager's update; without this line no action would
  // advance after a reset.
  scheduleActions();
  m_renderer->setBackend(nullptr);
  m_renderer->setClearColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
  setView(nullptr);
  m_animating = true;
  m_interval = 1.0 / 60.0;
  m_deltaTime = 0.0f;
  m_frames = 0;
  m_renderer->setDisplayStats(false);
  m_hasLastTick = false;
}

}  // namespace engine
