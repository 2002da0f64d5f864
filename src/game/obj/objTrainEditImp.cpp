/// @file The depot's standing trains.
#include "game/obj/objTrainEditImp.h"

#include <cstdint>

#include "engine/base/Color.h"
#include "game/data/ObjectData.h"
#include "game/obj/TrainCars.h"
#include "game/obj/objTrainDraw.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds the two depot displays from painted cars and gives each car its lamps. Both constructors
// run the shared build, which creates the cars from head to tail; createTrain hangs each one
// behind the last and calls the subclass's addLamps, which creates the lights and binds their
// numbers to the car. After that, the frame step only copies the matrix control's place to the
// node.
const zul::StaticInit s_init([] {
  EntryObjClass<objTrainEditImp, objTrainEditArgs>("objTrainEdit");
  EntryObjClass<objTrainEditImp2, objTrainEditArgs>("objTrainEdit2");
});

constexpr const char* kDepotShader = "TRAIN_EDIT";
const engine::Color3B kLampColor(255, 200, 150);
const engine::Color3B kSpotColor(255, 255, 255);
constexpr float kLampHeight = 4.0f;
constexpr float kLampRange = 6.0f;
constexpr float kLongLampRange = 9.0f;

constexpr uint32_t kPointByte = 0x00FF0000u;
constexpr int kPointShift = 16;
constexpr uint32_t kSpotByte = 0xFF000000u;
constexpr int kSpotShift = 24;

uint32_t withByte(uint32_t mask, uint32_t field, int shift, int number) {
  // Clears the field, then writes the number inside it: mask 0x00050001 with point number 3
  // becomes 0x00030001. The second mask keeps a number above 255 from spilling into the
  // neighbouring byte.
  return (mask & ~field) | ((static_cast<uint32_t>(number) << shift) & field);
}

}  // namespace

// Must be called from the subclass constructors, not the base one: it reaches addLamps, which is
// pure virtual until the subclass part is under construction.
void objTrainEditBase::build(const objTrainEditArgs& args) {
  m_parent = args.parent;
  m_flag = args.flag;
  m_trackZ = args.trackZ;
  m_lampSpread = args.lampSpread;
  attachTo(args.parent);
  // Copied before the cars are made, since createTrain reads the item from here.
  if (args.item) m_stationObj.item = *args.item;

  m_trackX = kTrackX;
  for (int i = 0; i < kCarCount; ++i) createTrain(i, i == kCarCount - 1);

  m_control.addPlug(&m_move);
  setCameraMask(kCameraMask, true);
  for (gc::Model* car : m_cars) car->setOpacity(255);

  m_trackX -= kTrackShift;
  // The control's z becomes 55.3 - 30 = 25.3, which onExecute copies to the node's x, while the
  // track's z travels in the control's x.
  m_control.setPos(m_trackZ, 0.0f, m_trackX);
}

void objTrainEditBase::createTrain(int index, bool last) {
  gc::Model* car = traincar::makeCar(m_stationObj.item, traincar::variant(index, last),
                                     [](const gc::MODEL& description, int variant) -> gc::Model* {
                                       gc::MODEL depot = description;
                                       // The description is shared and const, so the shader is
                                       // swapped on a copy and only the depot cars use it.
                                       depot.shader = kDepotShader;
                                       auto* painted = new objTrainEditDraw();
                                       if (painted->create(depot, variant)) return painted;
                                       painted->release();
                                       return nullptr;
                                     });
  // A car that cannot be built is left out, and the next one hangs behind the last car that was.
  if (!car) return;

  gc::Model* previous = m_cars.empty() ? nullptr : m_cars.back();
  traincar::hang(*car, *this, previous, kHeadZ);
  car->release();
  m_cars.push_back(car);
  const float zOwn = traincar::meshBox(*car).min.z;
  // The first car has none before it and falls back to its own length.
  const float zPrev = previous ? traincar::meshBox(*previous).min.z : zOwn;
  addLamps(*car, index, last, zOwn, zPrev);
}

void objTrainEditBase::bindLamps(gc::Model& car, int point, int spot) {
  // Starts from the present mask, so the bits outside the two bytes survive.
  uint32_t mask = car.getLightMask();
  if (point) mask = withByte(mask, kPointByte, kPointShift, point);
  if (spot) mask = withByte(mask, kSpotByte, kSpotShift, spot);
  car.setLightMask(mask);
}

void objTrainEditBase::onExecute(float dt) {
  call::ActionReceiver::execute(dt);
  m_control.update(dt);
  const zul::math::Vector3& at = *m_control.getPos();
  setPositionX(at.z);
  setPositionZ(at.x);
}

// ---- "objTrainEdit" ----

objTrainEditImp::objTrainEditImp(const objTrainEditArgs& args) {
  registActions<objTrainEditImp, ACT_Stop>();
  changeAction<ACT_Stop>();
  build(args);
}

void objTrainEditImp::action(ACT_Stop&, call::ActionStart) {}
void objTrainEditImp::action(ACT_Stop&, call::ActionLoop) {}
void objTrainEditImp::action(ACT_Stop&, call::ActionEnd) {}

void objTrainEditImp::addLamps(gc::Model& car, int index, bool last, float zOwn, float zPrev) {
  gc::LightManager* lights = gc::LightManager::getReference();
  if (!lights) return;
  const float s = getLampSpread();
  // With spread 1 and zPrev -12 a middle car gets its point lamp at (-3, 4, -6) and its spot at
  // (-3, 0, -6). The head car's point lamp moves to z 0 and the last car's to z -12, both at x -2
  // with the shorter range.
  engine::Vec3 point(-3.0f * s, kLampHeight, 0.5f * zPrev);
  float range = kLongLampRange;
  engine::Vec3 spot(-3.0f * s, 0.0f, 0.5f * zPrev);
  if (index == 0) {
    point = engine::Vec3(-2.0f * s, kLampHeight, 0.0f);
    range = kLampRange;
    spot.z = 0.5f * zOwn;
  } else if (last) {
    point = engine::Vec3(-2.0f * s, kLampHeight, zPrev);
    range = kLampRange;
  }
  const int pointNo = lights->addPoint(&car, kLampHitType, point, kLampColor, range);
  const int spotNo =
      lights->addSpot(&car, kLampHitType, spot, engine::Vec3(), kSpotColor, 0.0f, 0.0f, kLampRange);
  bindLamps(car, pointNo, spotNo);
}

// ---- "objTrainEdit2" ----

objTrainEditImp2::objTrainEditImp2(const objTrainEditArgs& args) { build(args); }

void objTrainEditImp2::addLamps(gc::Model& car, int index, bool, float zOwn, float zPrev) {
  gc::LightManager* lights = gc::LightManager::getReference();
  if (!lights) return;
  const engine::Vec3 point(0.0f, kLampHeight, 0.5f * (index == 0 ? zOwn : zPrev));
  // The 0 stands for no spot lamp, so the mask's spot byte is left alone.
  bindLamps(car, lights->addPoint(&car, kLampHitType, point, kLampColor, kLampRange), 0);
}

}  // namespace game
