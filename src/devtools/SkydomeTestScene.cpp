/// @file The sky-dome test.
#include "devtools/SkydomeTestScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/three/Sprite3D.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Assembles a small lit 3D world in the constructor and leaves it alone afterwards. The game
// manager prepares the scene first, and its world node then receives the lights and the model. The
// camera is placed next, and the camera mask goes last because it must reach children already
// added.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, SkydomeTestScene>("gc::SceneBase", "game::SkydomeTestScene");
});

}  // namespace

SkydomeTestScene::SkydomeTestScene() {
  GameManager* game = GameManager::getReference();
  // Without a game manager the scene stays empty and m_uiNode stays null.
  if (!game) return;
  game->initScene(this);
  m_uiNode = game->getUINode();
  engine::Node* world = game->get3DNode();
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    // Black ambient light adds nothing, so the shading comes from the directional light below.
    lights->createAmbient(world, engine::Color3B(0, 0, 0));
    lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(255, 255, 255));
  }
  if (engine::Sprite3D* sky = engine::Sprite3D::create(kModelFile)) {
    sky->setColor(engine::Color3B(255, 255, 255));
    sky->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    sky->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    sky->setCameraMask(4, true);
    world->addChild(sky);
  } else {
    engine::log(engine::LogLevel::Warning, "sky-dome test: %s does not load", kModelFile);
  }
  if (engine::Camera* camera = game->get3DCamera()) {
    // The camera stands 50 units along z from the model's origin, unrotated.
    camera->setPosition3D(engine::Vec3(0.0f, 0.0f, 50.0f));
    camera->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
  }
  // Over the sky's own mask: the whole world is the 3D camera's.
  world->setCameraMask(2, true);
}

}  // namespace game
