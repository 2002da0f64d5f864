/// @file The car chain and view test of the trains.
#include "game/obj/TrainCars.h"

#include <set>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/three/Sprite3D.h"
#include "game/data/ObjectData.h"
#include "game/obj/MissingPart.h"
#include "game/scene/GameManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"

namespace game {
namespace traincar {
namespace {
constexpr const char* kPaintedShader = "TRAIN";

// Door places: the first door's distance behind the front of its car, the gap between the
// doors of a car, and how far the next car's front lies behind this one's.
constexpr float kHeadDoor = 1.5f;
constexpr float kLastDoor = 2.2f;
constexpr float kMiddleDoor = 2.5f;
constexpr float kDoorGap = 3.1f;
constexpr float kHeadLength = 10.4f;
constexpr float kCarLength = 11.5f;
constexpr int kDoorsPerCar = 3;
}  // namespace

int variant(int index, bool last) {
  if (index == 0) return 0;
  return last ? 2 : 1;
}

engine::AABB meshBox(const gc::Model& car) {
  if (car.getMeshCount() == 0) return engine::AABB(engine::Vec3(), engine::Vec3());
  return car.getMeshByIndex(0)->getAABB();
}

gc::Model* makeCar(const OBJ_ITEM& item, int variant, PaintedCarMaker painted) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  const gc::MODEL* description = models ? models->getModel(item.model) : nullptr;
  // A model without a description also goes this way. plainCar reports its own failures, so only a
  // failed painted car has to be reported here.
  if (!description || description->shader != kPaintedShader) return plainCar(item, variant);
  gc::Model* car = painted(*description, variant);
  if (!car) reportMissingCar(item);
  return car;
}

// With front 0 and three cars the doors lie at -1.5, -4.6, -7.7, then -12.9, -16.0, -19.1, then
// -24.1, -27.2, -30.3. The head test comes first, so a single car uses the head's distance; no
// cars give an empty list.
std::vector<float> doorPositions(float front, int cars) {
  std::vector<float> doors;
  for (int k = 0; k < cars; ++k) {
    float d = front - kMiddleDoor;
    if (k == 0)
      d = front - kHeadDoor;
    else if (k == cars - 1)
      d = front - kLastDoor;
    for (int j = 0; j < kDoorsPerCar; ++j) doors.push_back(d - kDoorGap * static_cast<float>(j));
    // Moves front to the next car's front: from 0 to -10.4 behind the head, then to -21.9 behind
    // the second car.
    front -= k == 0 ? kHeadLength : kCarLength;
  }
  return doors;
}

void hang(gc::Model& car, engine::Node& train, gc::Model* previous, float headZ) {
  if (!previous) {
    car.setPosition3D(engine::Vec3(0.0f, kHeadY, headZ));
    car.setRotation3D(engine::Vec3(0.0f, kHeadTurn, 0.0f));
    car.setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    train.addChild(&car);
    return;
  }
  // The position is in the previous car's space, where the mesh's minimum z is its rear end. Being
  // its child, the car inherits the head's turn and height, so its own rotation stays zero and
  // moving the head moves the whole chain. Behind a car without a mesh the offset is 0.
  car.setPosition3D(engine::Vec3(0.0f, 0.0f, meshBox(*previous).min.z));
  car.setRotation3D(engine::Vec3());
  previous->addChild(&car);
}

gc::Model* plainCar(const OBJ_ITEM& item, int variant) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  gc::Model* car = models ? models->createModel(item.model, variant) : nullptr;
  if (!car) reportMissingCar(item);
  return car;
}

void reportMissingCar(const OBJ_ITEM& item) {
  // Keyed by model, not by item: when two trains share a missing model, only the first one's id is
  // logged.
  static std::set<std::string> reported;
  if (!reported.insert(item.model).second) return;
  logMissingPart("train " + item.id, item.model, "the train runs without the cars of that model");
}

bool isOutOfView(const engine::Sprite3D& train) {
  GameManager* manager = GameManager::getReference();
  const engine::Camera* camera = manager ? manager->get3DCamera() : nullptr;
  if (!camera) return false;
  // The cars hang inside one another, so the box has to be gathered through all children to reach
  // the last car.
  const engine::AABB box = train.getAABBRecursively();
  return box.isEmpty() || !camera->isVisibleInFrustum(box);
}

}  // namespace traincar
}  // namespace game
