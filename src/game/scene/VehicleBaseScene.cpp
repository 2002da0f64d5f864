/// @file The vehicle depot scene.
#include "game/scene/VehicleBaseScene.h"

#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/ObjectData.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/plug/plugBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/ModelManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Builds a fixed yard and lets the player look round it. The constructor hands the scene to the
// game manager and takes its UI node, which onEnter needs for the panel; onEnter then makes the
// plug-ins, starts the per-frame step and builds the yard. The build puts scenery, tracks and
// trains under the manager's 3D node, flies the camera in and locks touch, and a one-shot timer
// unlocks it and sends the first-visit event. A missing item or plug-in is logged and left out; it
// does not stop the rest.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, VehicleBaseScene>("gc::SceneBase", "VehicleBaseScene");
});

constexpr const char* kExecuteKey = "game.VehicleBaseScene.execute";
constexpr const char* kInputWaitKey = "game.VehicleBaseScene.inputWait";

constexpr float kRailY = -0.91f;
constexpr float kGroundY = -1.0f;
constexpr int kPlatformsPerRow = 10;
const engine::Vec3 kNoTurn(0.0f, 0.0f, 0.0f);
const engine::Vec3 kAlongTrack(0.0f, 90.0f, 0.0f);
/// The camera looks at the yard from its far end and may only turn about that point.
const engine::Vec3 kLookAt(-25.0f, 0.0f, 0.0f);

void skipped(const char* what, const char* name) {
  engine::log(engine::LogLevel::Info, "depot: no %s is registered as \"%s\"; going on without it",
              what, name);
}

const OBJ_ITEM* namedItem(DataManager& data, const char* id) {
  const OBJ_ITEM* item = data.getObjItem(id);
  if (!item)
    engine::log(engine::LogLevel::Warning,
                "depot: the master data has no item \"%s\"; it is left out", id);
  return item;
}

// An unknown group and an empty one end alike, in a warning and null, which make passes over. The
// result points into the master data's own list, so the caller must not free it.
const OBJ_ITEM* firstOfGroup(DataManager& data, const char* group) {
  const OBJECT* object = data.getObject(group);
  if (object && !object->items.empty()) return &object->items.front();
  engine::log(engine::LogLevel::Warning,
              "depot: the master data has no item in group \"%s\"; it is left out", group);
  return nullptr;
}

// The objects add themselves to the yard, which owns them; an unregistered program has been
// logged by the registry and the build goes on without it.
void make(const OBJ_ITEM* item, engine::Node* world, const engine::Vec3& at,
          const engine::Vec3& rotation) {
  if (item) (void)NewObjClass(item->program, objItemArgs{item, world, at, rotation});
}

void platformRow(const OBJ_ITEM* platform, engine::Node* world, float z) {
  // Pieces stand 10 apart, from x = -37.5 for i = 0 to x = 52.5 for i = 9. A null platform ends
  // the loop before its first pass.
  for (int i = 0; i < kPlatformsPerRow && platform; ++i)
    make(platform, world, engine::Vec3(i * 10 - 37.5f, kRailY, z), kNoTurn);
}

void display(const char* name, const OBJ_ITEM* train, engine::Node* world, int flag, float z) {
  if (train) (void)NewObjClass(name, objTrainEditArgs{train, world, flag, z, 1.0f});
}

}  // namespace

VehicleBaseScene::VehicleBaseScene() {
  if (GameManager* game = GameManager::getReference()) {
    // Without a game manager m_uiNode stays null, and onEnter then adds no panel.
    game->initScene(this);
    m_uiNode = game->getUINode();
  }
}

void VehicleBaseScene::onEnter() {
  gc::SceneBase::onEnter();
  for (const char* name : kPlugins) {
    // The cast is needed: the scene travels as a variable argument, where nothing converts it to
    // the base class, and the plug-in reads it back as an engine::Scene*.
    if (plugBase* plugin = zul::NewArgClass<plugBase>(name, static_cast<engine::Scene*>(this)))
      addChild(plugin);
    else
      skipped("plug-in", name);
  }
  uiBase* panel = zul::NewArgClass<uiBase>(kPanel, this);
  if (panel && m_uiNode)
    m_uiNode->addChild(panel);
  else
    skipped("panel", kPanel);
  // Runs whether or not a yard gets built, since createVehicleBase may return early.
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  createVehicleBase();
}

void VehicleBaseScene::execute(float dt) {
  onExecute(dt);
  // The class name must stay in front: a plain execute(dt) would call this same method again
  // without end.
  call::ActionReceiver::execute(dt);
  if (gc::ModelManager* models = gc::ModelManager::getReference()) models->execute(dt);
}

void VehicleBaseScene::onExecute(float) {}

void VehicleBaseScene::createVehicleBase() {
  GameManager* game = GameManager::getReference();
  DataManager* data = DataManager::getReference();
  engine::Node* world = game ? game->get3DNode() : nullptr;
  // A null world also covers a null game, so game is used unchecked further down. Leaving here
  // skips the touch lock as well, so touch is not left blocked with no timer to free it.
  if (!world || !data) {
    engine::log(engine::LogLevel::Warning, "depot: no world to build the yard in");
    return;
  }
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(world, engine::Color3B(0, 0, 0));
    lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(100, 50, 20));
  }
  make(namedItem(*data, "車両基地"), world, engine::Vec3(0.0f, kGroundY, 0.0f), kNoTurn);
  const OBJ_ITEM* train = namedItem(*data, kTrainItem);
  const OBJ_ITEM* platform = namedItem(*data, "基地ホーム");
  const OBJ_ITEM* track = firstOfGroup(*data, "線路");

  // The rows at z = 4 and z = 12 put one platform between the tracks at 0 and 8 and one beyond the
  // second track; the tracks at -20 and -30 have none.
  platformRow(platform, world, 4.0f);
  make(track, world, engine::Vec3(0.0f, kRailY, 0.0f), kAlongTrack);
  // Each train is given the z of the track made just before it. Change the two together, or the
  // train no longer stands on its rails.
  display("objTrainEdit", train, world, 0, 0.0f);
  platformRow(platform, world, 12.0f);
  make(track, world, engine::Vec3(0.0f, kRailY, 8.0f), kAlongTrack);
  display("objTrainEdit", train, world, 1, 8.0f);
  make(track, world, engine::Vec3(0.0f, kRailY, -20.0f), kAlongTrack);
  display("objTrainEdit2", train, world, 1, -20.0f);
  make(track, world, engine::Vec3(0.0f, kRailY, -30.0f), kAlongTrack);
  display("objTrainEdit2", train, world, 1, -30.0f);
  // Set once the yard is complete, so that the mask also reaches the objects just added.
  world->setCameraMask(objBase::kCameraMask, true);

  if (CameraManager* camera = CameraManager::getReference()) {
    // The first pose is applied at once and is where the flight begins; the second is reached over
    // kFlyIn seconds. The look point stays the same while the distance goes from 30 to 20 and the
    // rotation from (5, 280) to (20, 300).
    camera->setLookPos(kLookAt.x, kLookAt.y, kLookAt.z);
    camera->setLookLen(30.0f);
    camera->setLookRot(5.0f, 280.0f, 0.0f);
    camera->update();
    camera->setLookPos(kLookAt.x, kLookAt.y, kLookAt.z);
    camera->setLookLen(20.0f);
    camera->setLookRot(20.0f, 300.0f, 0.0f);
    camera->updateAnime(kFlyIn);
    camera->setLimitEnable(true);
    // Equal lower and upper limits pin the look point. The rotation limits below must contain the
    // pose the flight ends in: 20 lies within 1.5 to 80, and 300 within 200 to 340.
    camera->limitLookPos(kLookAt, kLookAt);
    camera->limitLookRot(engine::Vec3(1.5f, 200.0f, 0.0f), engine::Vec3(80.0f, 340.0f, 0.0f));
  }
  // Released in inputWait, the only way this lock ends.
  game->setTouchEnable(false);
  // With 1.9 seconds against the flight's 2.0, touch comes back just before the camera settles.
  scheduleOnce([this](float dt) { inputWait(dt); }, kInputWait, kInputWaitKey);
}

void VehicleBaseScene::inputWait(float) {
  // Touch is given back before the event goes out, so that a receiver which locks it again in
  // answer is not overruled.
  if (GameManager* game = GameManager::getReference()) game->setTouchEnable(true);
  msgEventCall call(kFirstVisitEvent, 1);
  call::MessageSender<GameMessage>::instance().sendAllDirect(call);
}

}  // namespace game
