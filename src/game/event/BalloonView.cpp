/// @file The speech balloon stack and its registration.
#include "game/event/BalloonView.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Stacks speech balloons from the top of the view downwards. pushItem() puts a balloon at the
// front of the list with scale zero, and positionChange() then gives the whole list new targets,
// growing the first and sliding the others. The list order is the stacking order, and its nodes
// are children of the view, so list and children have to change together.
const zul::StaticInit s_init([] {
  gc::EntryCall<engine::Node, BalloonView>("engine::Node", "BalloonView");
});

// Where a balloon starts: close to its speaker's face, the right speaker standing lower.
constexpr float kStartInset = 300.0f;
constexpr float kLeftDrop = 225.0f;
constexpr float kRightDrop = 500.0f;

}  // namespace

BalloonView::BalloonView() { setClippingEnabled(true); }

void BalloonView::pushItem(engine::Node* balloon, gc::PLS_POS pos) {
  if (balloon == nullptr) return;
  const engine::Size& size = getContentSize();
  const bool left = pos == gc::PLS_LEFT;
  const float x = left ? kStartInset : size.width - kStartInset;
  // With a view 1000 high, a left balloon starts at 1000 - 50 - 225 = 725 and any other at 450.
  const float y = size.height - kTopMargin - (left ? kLeftDrop : kRightDrop);
  // The anchor is the middle of the top edge, so a balloon grows downwards and its y is where its
  // top lies. positionChange() relies on this for its spacing and its bottom check.
  balloon->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  balloon->setPosition(engine::Vec2(x, y));
  balloon->setScale(0.0f);
  m_balloons.insert(m_balloons.begin(), BALLOON{balloon, pos});
  addChild(balloon);
  positionChange();
}

void BalloonView::positionChange() {
  const engine::Size& size = getContentSize();
  float y = size.height - kTopMargin;
  float period = kPeriodBase;
  for (size_t i = 0; i < m_balloons.size(); ++i) {
    engine::Node* node = m_balloons[i].node;
    // One balloon gone past the bottom is dropped per pass; the rest move at the next push.
    if (node->getPosition().y < 0.0f) {
      removeChild(node);
      m_balloons.erase(m_balloons.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    const float shift = m_balloons[i].pos == gc::PLS_LEFT ? -kSideShift : kSideShift;
    const engine::Vec2 target(size.width * 0.5f + shift, y);
    // An earlier move may still be running and would pull the node towards its old target.
    node->stopAllActions();
    if (i == 0) {
      // Above the characters' pictures; the older balloons go behind them.
      node->setLocalZOrder(1);
      node->runAction(engine::Ease::backOut(
          engine::Spawn::create({engine::ScaleTo::create(kEnterSeconds, 1.0f),
                                 engine::MoveTo::create(kEnterSeconds, target)})));
    } else {
      node->setLocalZOrder(-1);
      // The growing may have been cut short just above, so an older balloon is set to full size.
      node->setScale(1.0f);
      node->runAction(
          engine::Ease::elasticOut(engine::MoveTo::create(kSlideSeconds, target), period));
    }
    period += kPeriodStep;
    // With a height of 1000 and a first balloon 200 high, the tops lie at 950 and 950 - 250 = 700.
    // The content size ignores scale, so a balloon still growing already takes its full room.
    y -= node->getContentSize().height + kTopMargin;
  }
}

void BalloonView::closeOut(float seconds) {
  for (const BALLOON& balloon : m_balloons) {
    engine::Node* node = balloon.node;
    node->setLocalZOrder(-1);
    node->setScale(1.0f);
    // Stops slides where they are, so the balloons fade in place; one still growing was just set
    // to full size.
    node->stopAllActions();
    node->runAction(engine::FadeOut::create(seconds));
    if (!node->getChildren().empty())
      node->getChildren().front()->runAction(engine::FadeOut::create(seconds));
  }
}

}  // namespace game
