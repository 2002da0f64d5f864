/// @file The tutorial finger.
#include "game/ui/uiFingerImp.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "game/scene/GameManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Splits the finger into an invisible mover, which bounces inside the target, and a picture in the
// UI node, which copies the mover's screen position each frame. The constructor picks the bounce
// from the direction and attaches the panel to its target; onEnter and onExit then add and remove
// the picture with it.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiFingerImp>("game::uiBase", "uiFinger");
});

struct Pointing {
  float rotation;
  engine::Vec2 start, end;
};
}  // namespace

uiFingerImp::uiFingerImp(va_list args) {
  engine::Node* target = va_arg(args, engine::Node*);
  // A char is passed as int through a variable argument list, so it must be read as one.
  const char direction = static_cast<char>(va_arg(args, int));
  if (const auto* offset = va_arg(args, const engine::Vec2*)) m_offset = *offset;
  const engine::Size size = target ? target->getContentSize() : engine::Size();
  const float w = size.width, h = size.height;

  m_picture = engine::ui::ImageView::create(kPicture);
  if (m_picture) {
    // The top-left corner is the point that is placed on the target and the pivot of the rotation.
    m_picture->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    GameManager* manager = GameManager::getReference();
    if (engine::Node* ui = manager ? manager->getUINode() : nullptr) ui->addChild(m_picture.get());
  }
  m_mover = engine::Node::create();
  addChild(m_mover);

  Pointing way{};
  bool known = true;
  switch (direction) {
    case 'D':
      // For a target 200 wide and 80 high the mover goes from (100, 180) down to (100, 80), the
      // middle of the top edge.
      way = {225.0f, {w / 2, h + kReach}, {w / 2, h}};
      break;
    case 'U':
      way = {45.0f, {w / 2, -kReach}, {w / 2, 0.0f}};
      break;
    case 'L':
      way = {-45.0f, {w + kReach, h / 2}, {w, h / 2}};
      break;
    case 'R':
      way = {135.0f, {-kReach, h / 2}, {0.0f, h / 2}};
      break;
    default:
      known = false;
      break;
  }
  if (known) {
    m_end = way.end;
    if (m_picture) m_picture->setRotation(way.rotation);
    m_mover->setPosition(way.start);
    // Place jumps back to the start in no time, so each round is one bounce of kBounceSeconds.
    m_mover->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Ease::bounceOut(engine::MoveTo::create(kBounceSeconds, way.end)),
         engine::Place::create(way.start)})));
  }
  if (target) target->addChild(this);
  onExecute(0.0f);
}

uiFingerImp::~uiFingerImp() {
  // The picture is no child of this panel, so it would stay in the UI node if it were not removed
  // here.
  if (m_picture) m_picture->removeFromParent();
}

void uiFingerImp::onEnter() {
  uiBase::onEnter();
  // The constructor may have added the picture already, and a node must not be added to a second
  // parent.
  if (!m_picture || m_picture->getParent()) return;
  GameManager* manager = GameManager::getReference();
  if (engine::Node* ui = manager ? manager->getUINode() : nullptr) ui->addChild(m_picture.get());
  onExecute(0.0f);
}

void uiFingerImp::onExit() {
  if (m_picture) m_picture->removeFromParent();
  uiBase::onExit();
}

bool uiFingerImp::isShowing() const {
  return m_picture && m_picture->getParent() && m_picture->isVisible();
}

engine::Vec2 uiFingerImp::getLanding() const {
  const engine::Node* target = getParent();
  return (target ? target->convertToWorldSpace(m_end) : m_end) + m_offset;
}

void uiFingerImp::onExecute(float) {
  if (!m_picture || !m_mover) return;
  bool shown = true;
  // The picture does not inherit visibility from the target, so the whole parent chain is checked,
  // and one hidden node hides it.
  for (const engine::Node* n = this; n && shown; n = n->getParent()) shown = n->isVisible();
  m_picture->setVisible(shown);
  const engine::Vec3 at = m_mover->getNodeToWorldTransform().getTranslation();
  m_picture->setPosition(engine::Vec2(at.x, at.y) + m_offset);
}

}  // namespace game
