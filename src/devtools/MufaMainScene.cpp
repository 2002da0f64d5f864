/// @file The leftover depot test scene.
#include "devtools/MufaMainScene.h"

#include "engine/base/Log.h"
#include "engine/three/DrawNode3D.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace mufa {
namespace {

// Puts the depot ground, two lights, a camera position and a reference line into the game
// manager's 3D node. The constructor hands the scene to the game manager, entering starts a frame
// callback, and the end of the first entry transition runs createVehicleBase. Each frame then goes
// through execute to the onExecute hook and on to the action receiver.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, MufaMainScene>("gc::SceneBase", "mufa::MufaMainScene");
});

constexpr const char* kExecuteKey = "mufa.MufaMainScene.execute";

}  // namespace

MufaMainScene::MufaMainScene() {
  if (game::GameManager* game = game::GameManager::getReference()) {
    game->initScene(this);
    m_uiNode = game->getUINode();
  }
}

void MufaMainScene::onEnter() {
  gc::SceneBase::onEnter();
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

void MufaMainScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  // A scene entered again after a pushed one has gone keeps what it built.
  if (m_built) return;
  // Set before the build, so a build that gives up for want of a world is not tried again on a
  // later entry.
  m_built = true;
  createVehicleBase();
}

void MufaMainScene::onExitTransitionDidStart() { gc::SceneBase::onExitTransitionDidStart(); }

// The base call is qualified because this method hides the receiver's; a plain execute(dt) would
// call itself without end.
void MufaMainScene::execute(float dt) {
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void MufaMainScene::onExecute(float) {}

void MufaMainScene::createVehicleBase() {
  game::GameManager* game = game::GameManager::getReference();
  game::DataManager* data = game::DataManager::getReference();
  engine::Node* world = game ? game->get3DNode() : nullptr;
  if (!world || !data) {
    engine::log(engine::LogLevel::Warning, "depot test: no world to build in");
    return;
  }
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(world, engine::Color3B(30, 30, 30));
    lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(255, 150, 70));
  }
  const game::OBJECT* ground = data->getObject("地面");
  if (ground && !ground->items.empty()) {
    // Only the first item of the group is built; any others are ignored.
    const game::OBJ_ITEM* item = &ground->items.front();
    (void)game::NewObjClass(item->program,
                            game::objItemArgs{item, world, engine::Vec3(0.0f, kGroundY, 0.0f),
                                              engine::Vec3(0.0f, 0.0f, 0.0f)});
  } else {
    engine::log(engine::LogLevel::Warning,
                "depot test: the master data has no item in group \"地面\"; no ground");
  }
  // Applied once the ground has been asked for. The line node joins the world later and so sets
  // its own mask.
  world->setCameraMask(game::objBase::kCameraMask, true);

  if (game::CameraManager* camera = game::CameraManager::getReference()) {
    // The station's area is 5 units long per unit of homeNum along x, and spans z -5..0.
    const int homeNum = data->gameData()->getNowStation().homeNum;
    // Aims at the middle of the area: a homeNum of 3 gives 3 * 5 * 0.5 = 7.5, half of 0..15, and
    // -2.5 is half of -5..0.
    camera->setLookPos(homeNum * 5 * 0.5f, 0.0f, -2.5f);
    camera->update();
  }

  m_lineNode = engine::DrawNode3D::create();
  m_lineNode->setCameraMask(game::objBase::kCameraMask, true);
  world->addChild(m_lineNode);
  // Starts at y 0, one unit above the height the ground is placed at.
  m_lineNode->drawLine(engine::Vec3(0.0f, 0.0f, 0.0f), engine::Vec3(0.0f, 5.0f, 0.0f),
                       engine::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace mufa
