/// @file The 3D test scene.
#include "devtools/BasicScene.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace lab {
namespace {

// Shows two models at the origin and lets touches orbit the camera around them. The constructor
// takes the 3D node from the game manager before setupOrbitView fills it, and the touch handlers
// hand their input to OrbitGestures. That struct keeps just the length at the touch's start; the
// pose itself lives in the shared CameraManager, so start has to run before pinch.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, BasicScene>("gc::SceneBase", "lab::BasicScene");
});

constexpr const char* kModels[] = {"カーソル", "民家A"};

}  // namespace

void OrbitGestures::start() {
  if (game::CameraManager* camera = game::CameraManager::getReference())
    pinchStartLength = camera->getLookLen();
}

// The vertical part of back feeds the first angle and the horizontal part the second: a back of
// (10, 0) changes the second by 0.1 * 10 = 1 degree.
void OrbitGestures::move(const engine::Vec2& back) {
  game::CameraManager* camera = game::CameraManager::getReference();
  if (!camera) return;
  // A finger moving right lowers the azimuth, one moving up the elevation.
  camera->addLookRot(kTurnPerPoint * back.y, kTurnPerPoint * back.x, 0.0f);
  camera->update();
}

// change counts from the start of the touch, not from the last call. From a length of 20, a change
// of 50 gives 15, and one of 150 gives 5, which is held at 10.
void OrbitGestures::pinch(float change) {
  game::CameraManager* camera = game::CameraManager::getReference();
  if (!camera) return;
  // From the length at the touch's start, so moving back out of a bound zooms again at once.
  camera->setLookLen(std::clamp(pinchStartLength - kZoomPerPoint * change, kMinLength, kMaxLength));
  camera->update();
}

void setupOrbitView(engine::Node* scene, engine::Node* world) {
  if (game::CameraManager* camera = game::CameraManager::getReference()) {
    camera->setLookPos(0.0f, 0.0f, 0.0f);
    camera->setLookLen(20.0f);
    camera->setLookRot(30.0f, 40.0f, 0.0f);
    camera->updateAnime(1.0f);
  }
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(scene, engine::Color3B(50, 50, 50));
    lights->createDirection(scene, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(150, 150, 150));
  }
  gc::ModelManager* models = gc::ModelManager::getReference();
  // Camera and lights are already set here, so a null world costs the models alone.
  if (!models || !world) return;
  for (const char* id : kModels) {
    gc::Model* model = models->createModel(id, 0);
    if (!model) continue;
    model->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    model->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    model->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    model->setCameraMask(2, true);
    world->addChild(model);
    // The reference from createModel is dropped once world holds the model, which leaves the node
    // tree as its owner.
    model->release();
  }
}

BasicScene::BasicScene() {
  if (game::GameManager* game = game::GameManager::getReference()) {
    game->initScene(this);
    m_3dNode = game->get3DNode();
  }
  attachment(this);
  setupScene();
}

BasicScene::~BasicScene() = default;

void BasicScene::setupScene() { setupOrbitView(this, m_3dNode); }

void BasicScene::onTouchStart(const engine::Touch&, const engine::Vec2&) { m_gestures.start(); }
void BasicScene::onTouchDoubleTap() {}
void BasicScene::onTouchMove(const engine::Touch&, const engine::Vec2&, const engine::Vec2& back,
                             const engine::Vec2&) {
  m_gestures.move(back);
}
void BasicScene::onTouchPinch(float change) { m_gestures.pinch(change); }
void BasicScene::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

}  // namespace lab
