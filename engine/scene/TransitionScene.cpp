/// @file A scene that shows the change from the running scene to another over a duration.
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Plays a timed change between two scenes while being the running scene itself. begin has to hand
// over the outgoing scene before onEnter, which switches event dispatch off and enters the
// incoming scene. A scheduled advance then adds up time until m_finished is set, and render draws
// both scenes into layers and queues one command that composes them.
TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* inScene) {
  if (!inScene) return nullptr;
  return makeAutoreleased<TransitionScene>(kind, duration, inScene);
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* inScene)
    : m_kind(kind), m_duration(std::max(0.0f, duration)), m_in(inScene) {}

bool TransitionScene::init() {
  if (!Scene::init()) return false;
  schedule([this](float dt) { advance(dt); }, "engine.transition");
  return true;
}

float TransitionScene::getProgress() const {
  if (m_finished) return 1.0f;
  // Avoids dividing by zero; a zero duration finishes at the first advance.
  if (m_duration <= 0.0f) return 0.0f;
  return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void TransitionScene::begin(Scene* outScene, bool cleanupOut) {
  m_out = outScene;
  m_cleanupOut = cleanupOut;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::instance().getEventDispatcher().setEnabled(false);
  if (m_out) m_out->onExitTransitionDidStart();
  // The incoming scene is not added as a child, so it is entered by hand.
  m_in->onEnter();
}

void TransitionScene::onExit() {
  Director::instance().getEventDispatcher().setEnabled(true);
  Scene::onExit();
}

void TransitionScene::advance(float dt) {
  if (m_finished) return;
  m_elapsed += dt;
  if (m_elapsed >= m_duration) m_finished = true;
}

void TransitionScene::render(Renderer* renderer, const Mat4&, uint32_t) {
  // Layer 0 stands for no outgoing scene.
  int outLayer = 0;
  if (m_out) {
    outLayer = renderer->beginLayer();
    m_out->renderAllCameras(renderer);
    renderer->endLayer();
  }
  int inLayer = renderer->beginLayer();
  m_in->renderAllCameras(renderer);
  renderer->endLayer();
  m_command.init(m_kind, getProgress(), transitionColor(m_kind), outLayer, inLayer);
  renderer->addCommand(&m_command);
}

}  // namespace engine
