/// @file The platform door.
#include "game/obj/objHomeDoorImp.h"

#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "game/data/ObjectData.h"
#include "game/obj/MissingPart.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds a door from its record, hangs two panel models on it as children and moves them when
// trains come and go. Each message first changes the look through showColor() and then starts a
// slide of both panels. The panels get opposite x offsets, so they part from and return towards
// the door's centre.
const zul::StaticInit s_init([] { EntryObjClass<objHomeDoorImp, objRecordArgs>("objHomeDoor"); });

constexpr int kClosedColor = 0;
constexpr int kOpenColor = 1;
constexpr float kSlideEase = 2.0f;
}  // namespace

objHomeDoorImp::objHomeDoorImp(const objRecordArgs& args) {
  registMessage<objHomeDoorImp, msgTrainArrival>();
  registMessage<objHomeDoorImp, msgTrainDeparture>();
  create(args);
  showColor(kClosedColor);
  m_panelA = makePanel(kClosedX, 0.0f);
  m_panelB = makePanel(-kClosedX, 180.0f);
  if (!m_panelA)
    logMissingPart("platform door \"" + m_stationObj.item.id + "\"", kPanelModel,
                   "the door stands without its panels");
}

gc::Model* objHomeDoorImp::makePanel(float x, float turn) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  gc::Model* panel = models ? models->createModel(kPanelModel, 0) : nullptr;
  if (!panel) return nullptr;
  panel->setRotation3D(engine::Vec3(0.0f, turn, 0.0f));
  panel->setPosition3D(engine::Vec3(x, 0.0f, 0.0f));
  panel->setCameraMask(kCameraMask, true);
  addChild(panel);
  // The parent holds the panel from here on, so the creation reference is dropped and the returned
  // pointer is borrowed.
  panel->release();
  return panel;
}

void objHomeDoorImp::showColor(int index) {
  const auto& colors = getModelData().colors;
  // With one listed colour, index 1 fails this test: the sprites keep their tint but are still
  // shown.
  const bool listed = index >= 0 && static_cast<size_t>(index) < colors.size();
  for (engine::Node* child : getChildren()) {
    if (child->getTag() != gc::Model::SPRITE_TAG) continue;
    if (listed) {
      const engine::Color4B& c = colors[static_cast<size_t>(index)];
      child->setColor(engine::Color3B(c.r, c.g, c.b));
    }
    child->setVisible(true);
  }
  setMdlColor(index);
}

void objHomeDoorImp::slide(gc::Model* panel, float x) {
  if (!panel) return;
  // The target is absolute, not a step: on arrival panel A goes to 1.0 and panel B to -1.0.
  panel->runAction(engine::Ease::out(
      engine::MoveTo::create(kSlideSeconds, engine::Vec3(x, 0.0f, 0.0f)), kSlideEase));
}

void objHomeDoorImp::message(msgTrainArrival&) {
  showColor(kOpenColor);
  slide(m_panelA, kOpenX);
  slide(m_panelB, -kOpenX);
}

void objHomeDoorImp::message(msgTrainDeparture&) {
  showColor(kClosedColor);
  slide(m_panelA, kClosedX);
  slide(m_panelB, -kClosedX);
}

}  // namespace game
