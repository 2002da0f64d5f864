/// @file The stack view and its registration.
#include "gc/GCStackViewImp.h"

#include <algorithm>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "gc/CallRegistry.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  EntryCall<engine::Node, GCStackViewImp>("engine::Node", "gc::GCStackView");
});

bool fullSize(const engine::Node* node) {
  return node->getScaleX() == 1.0f && node->getScaleY() == 1.0f;
}

}  // namespace

GCStackViewImp::GCStackViewImp() { setClippingEnabled(true); }

void GCStackViewImp::setScrollDir(PLS_POS direction, float spacing) {
  m_direction = direction;
  m_spacing = spacing;
}

void GCStackViewImp::pushItem(engine::Node* node, PLS_POS align) {
  // A node that already has a parent could not join the view, and the stack would hold a node
  // it does not own.
  if (!node || node->getParent()) return;
  float x = 0.0f;
  if (align == PLS_RIGHT) {
    node->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    x = getContentSize().width;
  } else if (align == PLS_CENTER) {
    node->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    x = kCenterX;
  }
  node->setScale(0.0f);
  m_items.insert(m_items.begin(), node);
  addChild(node);
  if (m_direction == PLS_TOP) {
    node->setPosition(x, getContentSize().height - m_spacing);
    relayoutDownward();
  } else {
    node->setPosition(x, 0.0f - node->getContentSize().height);
    relayoutUpward();
  }
}

void GCStackViewImp::getStackNodes(const NodeVisitor& visit) {
  if (!visit) return;
  for (size_t k = 0; k < m_items.size(); ++k) visit(static_cast<int>(k), m_items[k]);
}

void GCStackViewImp::removeChild(engine::Node* child, bool cleanup) {
  m_items.erase(std::remove(m_items.begin(), m_items.end(), child), m_items.end());
  GCStackView::removeChild(child, cleanup);
}

void GCStackViewImp::relayoutDownward() {
  float y = getContentSize().height - m_spacing;
  for (size_t k = 0; k < m_items.size(); ++k) {
    engine::Node* item = m_items[k];
    // One item leaves per pass; the ones after it keep their moves until the next push.
    if (item->getPositionY() < 0.0f) {
      dropItem(k);
      return;
    }
    engine::Vec2 target(getContentSize().width * 0.5f, y);
    if (k == 0) {
      item->stopAllActions();
      // Eased one by one: a spawn holds its parts at their end, which would cut the overshoot.
      item->runAction(engine::Spawn::create(
          {engine::Ease::backOut(engine::ScaleTo::create(kEnterTime, 1.0f)),
           engine::Ease::backOut(engine::MoveTo::create(kEnterTime, target))}));
    } else {
      settle(item, k, target, false);
    }
    y -= item->getContentSize().height + m_spacing;
  }
}

void GCStackViewImp::relayoutUpward() {
  float y = 0.0f;
  for (size_t k = 0; k < m_items.size(); ++k) {
    engine::Node* item = m_items[k];
    if (getContentSize().height < item->getPositionY()) {
      dropItem(k);
      return;
    }
    const float height = item->getContentSize().height;
    y = std::max(y, height);
    settle(item, k, engine::Vec2(item->getPositionX(), y), k == 0);
    y += height + m_spacing;
  }
}

void GCStackViewImp::settle(engine::Node* item, size_t k, const engine::Vec2& target, bool plain) {
  item->stopAllActions();
  engine::ActionInterval* move = engine::MoveTo::create(kMoveTime, target);
  if (!plain)
    move = engine::Ease::elasticOut(move, kPeriodBase + kPeriodStep * static_cast<float>(k));
  item->runAction(move);
  // The push leaves an item at scale 0 and only the downward stack's entrance grows it; the
  // upward stack's newest item, and one whose grow a quick second push cut short, would stay
  // shrunk for good.
  if (!fullSize(item))
    item->runAction(engine::Ease::backOut(engine::ScaleTo::create(kEnterTime, 1.0f)));
}

void GCStackViewImp::dropItem(size_t k) {
  // removeChild takes it out of the stack as well.
  m_items[k]->removeFromParent();
}

}  // namespace gc
