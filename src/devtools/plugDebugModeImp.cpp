/// @file The path-network overlay.
#include "devtools/plugDebugModeImp.h"

#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/three/BillBoard.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/scene/GameManager.h"
#include "gc/GcLight.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Draws the path network over the 3D world: lines for links, an icon and a number for each point,
// and a picture on each point or spot light. Nearly everything hangs under m_root, but the light
// pictures are children of the lights and need their own clean-up. The overlay is a snapshot taken
// in the constructor and is not updated in place. When a station mode message arrives, a posted
// task removes the overlay by name and builds a fresh one.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugDebugModeImp>("game::plugBase", plugDebugModeImp::kName);
});

const engine::Vec3 kFlat(-90.0f, 0.0f, 0.0f);  // lying on the ground, seen from above

// The root's mask was set while it had no children, so each node gets the mask itself on its way
// in.
void addTo(engine::Node* parent, engine::Node* node) {
  node->setCameraMask(plugDebugModeImp::kCameraMask, true);
  parent->addChild(node);
}

/// Every child of the scene's point and spot lights goes.
void clearLights() {
  // This takes away all children of these lights, not just the pictures added by this overlay.
  gc::GcPointLight::LiveList::instance().forEach(
      [](gc::GcPointLight& l) { l.removeAllChildren(); });
  gc::GcSpotLight::LiveList::instance().forEach([](gc::GcSpotLight& l) { l.removeAllChildren(); });
}

}  // namespace

// The caller has to pass exactly one void* as the variadic argument. It is read to consume it, and
// its value is not used.
plugDebugModeImp::plugDebugModeImp(va_list args) {
  GameMessage::registMessage<plugDebugModeImp, msgStationMode>();
  setName(kName);
  (void)va_arg(args, void*);  // the scene
  attachment(this);

  m_root = engine::Node::create();
  m_root->setCameraMask(kCameraMask, true);
  addChild(m_root.get());

  // Without a model manager or the model there is no cursor, and the rest of the overlay is still
  // built.
  gc::ModelManager* models = gc::ModelManager::getReference();
  if (gc::Model* cursor = models ? models->createModel(kCursorModel, 0) : nullptr) {
    cursor->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    cursor->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    cursor->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addTo(m_root.get(), cursor);
    cursor->release();  // the root holds it now
  }

  m_lines = engine::DrawNode3D::create();
  addTo(m_root.get(), m_lines);

  // These steps come last because buildLinks draws into m_lines and buildPoints adds to m_root.
  buildLinks();
  buildPoints();
  buildLightBillboards();
}

// The light pictures are not under m_root, so removing the root would leave them on the lights.
plugDebugModeImp::~plugDebugModeImp() {
  clearLights();
  if (m_root) m_root->removeFromParent();
}

// The door test comes first. With a door use of 5, attribute 5 gives a door icon, lit or not, 3
// gives the action icon and 0 the plain one.
const char* plugDebugModeImp::iconFor(int attribute, int doorUse, bool lit) {
  if (attribute == doorUse) return lit ? kLitDoorIcon : kDoorIcon;
  return attribute != 0 ? kActionIcon : kPlainIcon;
}

// Links are stored per point and may run one way, so each direction is drawn on its own. Heights
// are dropped to 0, which lays the network flat on the ground.
void plugDebugModeImp::buildLinks() {
  GameManager* manager = GameManager::getReference();
  if (!manager) return;
  const zul::PassData& pass = manager->getPassData();
  const int n = pass.getPointNum();
  for (int i = 0; i < n; ++i) {
    const zul::PASS_POINTDATA& a = pass.getPoint(i);
    for (int j = 0; j < a.linkNum; ++j) {
      const int k = pass.getLinkNo(i, j);
      if (k < 0 || k >= n) continue;  // a broken link names no point to draw to
      const zul::PASS_POINTDATA& b = pass.getPoint(k);
      // A link from 2 to 5 is green and in place; the one from 5 to 2 is red and shifted by
      // kTwinShift. A two-way link thus shows as two lines side by side, where an unshifted second
      // line would cover the first.
      if (i < k) {
        m_lines->drawLine(engine::Vec3(a.pos.x, 0.0f, a.pos.z),
                          engine::Vec3(b.pos.x, 0.0f, b.pos.z),
                          engine::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
      } else {
        m_lines->drawLine(engine::Vec3(a.pos.x + kTwinShift, 0.0f, a.pos.z + kTwinShift),
                          engine::Vec3(b.pos.x + kTwinShift, 0.0f, b.pos.z + kTwinShift),
                          engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f));
      }
    }
  }
}

void plugDebugModeImp::buildPoints() {
  GameManager* manager = GameManager::getReference();
  DataManager* data = DataManager::getReference();
  if (!manager) return;
  // Without a data manager the door use falls back to 0.
  const int door = data ? data->getUseID("扉") : 0;
  const zul::PassData& pass = manager->getPassData();
  for (int i = 0; i < pass.getPointNum(); ++i) {
    const zul::PASS_POINTDATA& p = pass.getPoint(i);
    // The light bit is asked for only at door points; the && skips the call for the others.
    const bool lit = p.attribute == door && manager->isPassBitLight(i);
    if (engine::Sprite* icon = engine::Sprite::create(iconFor(p.attribute, door, lit))) {
      // One picture pixel becomes 0.01 units, so an icon 100 pixels wide covers 1 unit of ground.
      icon->setScale(0.01f);
      icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      // The heights stack the layers: lines at 0, icons at 0.1, numbers at 0.2, so a number is not
      // hidden by its icon.
      icon->setPosition3D(engine::Vec3(p.pos.x, 0.1f, p.pos.z));
      icon->setRotation3D(kFlat);
      addTo(m_root.get(), icon);
    }
    // The number is the point's index, the same one the links use. At size 16 and scale 0.02 the
    // type is about 0.32 units high.
    auto* number = engine::ui::Text::create(std::to_string(i), kNumberFont, 16.0f);
    number->setScale(0.02f);
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    number->setPosition3D(engine::Vec3(p.pos.x, 0.2f, p.pos.z));
    number->setRotation3D(kFlat);
    number->setTextColor(engine::Color4B(255, 255, 255, 255));
    number->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    addTo(m_root.get(), number);
  }
}

// Each picture becomes a child of its light with no position of its own, so it sits at the light
// and moves with it.
void plugDebugModeImp::buildLightBillboards() {
  auto put = [](engine::Node& light, const char* file) {
    engine::BillBoard* board = engine::BillBoard::create(file);
    if (!board) return;
    board->setScale(0.01f);
    board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addTo(&light, board);
  };
  gc::GcPointLight::LiveList::instance().forEach(
      [&](gc::GcPointLight& l) { put(l, kPointLightIcon); });
  gc::GcSpotLight::LiveList::instance().forEach(
      [&](gc::GcSpotLight& l) { put(l, kSpotLightIcon); });
}

// The posted task captures nothing, since this object may be gone when it runs, and it looks up
// the current scene only then.
void plugDebugModeImp::message(msgStationMode& /*msg*/) {
  // Replacing the overlay destroys this receiver: not inside its own broadcast.
  engine::MainThreadQueue::instance().post([] {
    gc::SceneManager* scenes = gc::SceneManager::getReference();
    engine::Scene* scene = scenes ? scenes->nowScene() : nullptr;
    if (!scene) return;
    // The old overlay has to go first: its destructor strips the children of all lights and would
    // take the new overlay's pictures with them. Removal by name also means that several posted
    // tasks in a row replace one another's overlay.
    scene->removeChildByName(kName, true);
    // The cast matters because the constructor reads this argument back as void*.
    if (plugBase* overlay = zul::NewArgClass<plugBase>(kName, static_cast<void*>(scene)))
      scene->addChild(overlay);
  });
}

// The touch handlers are empty, so the overlay itself does not react to input.
void plugDebugModeImp::onTouchStart(const engine::Touch&, const engine::Vec2&) {}
void plugDebugModeImp::onTouchDoubleTap() {}
void plugDebugModeImp::onTouchMove(const engine::Touch&, const engine::Vec2&, const engine::Vec2&,
                                   const engine::Vec2&) {}
void plugDebugModeImp::onTouchPinch(float) {}
void plugDebugModeImp::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

}  // namespace game
