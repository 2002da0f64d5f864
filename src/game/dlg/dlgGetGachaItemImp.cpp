/// @file One item won in the item draw.
#include "game/dlg/dlgGetGachaItemImp.h"

#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Shows one drawn item and also holds the rule for handing it over. The draw calls the static
// grant() for all its items first and saves; only later is a dialog made for each of them, told
// through its arguments whether the item was a duplicate. The constructor builds the whole
// display, and closing it by a tap is what lets the waiting draw go on to its next item.
// duplicateBonus() serves both the granting and the display, which keeps the two figures equal.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgGetGachaItemImp>("game::dlgBase", "dlgGetGachaItem");
});

GameStatus* status() { return game::currentGameStatus(); }

/// The first "[p]" replaced; a text without one is left as it is.
std::string fill(std::string text, const std::string& value) {
  // The 3 is the length of "[p]". For example, "x[p]" with "200" becomes "x200".
  const auto at = text.find("[p]");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void popMessage(const std::string& text) {
  if (GameManager* manager = GameManager::getReference()) manager->openPopMessage(text);
}

engine::Node* child(engine::Node* layout, const char* name) {
  return util::findChildByName(layout, name, true);
}
}  // namespace

// A two-star duplicate gives 2 from a paid draw and 2 * 100 = 200 from the free one.
std::int64_t dlgGetGachaItemImp::duplicateBonus(const OBJ_ITEM& item, bool free) {
  return static_cast<std::int64_t>(item.star) * (free ? kFreeBonusFactor : 1);
}

bool dlgGetGachaItemImp::grant(const OBJ_ITEM& item, bool free) {
  GameStatus* st = status();
  if (!st) return false;
  // Must be asked before getItem() below, or a new item would already count as owned and bring
  // capacity as well.
  const bool owned = st->isGetItem(item.id);
  if (owned) st->addMaxCost(duplicateBonus(item, free));
  st->getItem(item.id);
  return !owned;
}

dlgGetGachaItemImp::dlgGetGachaItemImp(va_list args) {
  (void)va_arg(args, void*);  // the draw dialog
  (void)va_arg(args, double);
  (void)va_arg(args, double);
  // The three arguments before this are read only to move the list on to the item. A null item
  // leaves m_item at its defaults.
  if (const auto* item = static_cast<const OBJ_ITEM*>(va_arg(args, const void*))) m_item = *item;
  m_free = va_arg(args, int) != 0;
  m_owned = va_arg(args, int) != 0;
  // The tutorial waits for the shown item by this name.
  setName(m_item.id);

  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  engine::Node* layout = getLayout();
  util::setImage(layout, "IM_ITEM", "img/item/" + m_item.img);
  util::setWidgetText(layout, "LA_NAME", m_item.name);
  // The draw's loop watches this dialog's handle, so closing here brings up the next reveal or
  // ends the draw.
  util::setTouchEventListener(layout, "IM_BASE", [this](engine::Ref* sender, auto type) {
    GameManager* manager = GameManager::getReference();
    if (manager && manager->isTouchEnd(sender, type)) close();
  });

  if (layout) {
    engine::Node* base = child(layout, "IM_BASE");
    // Stars run rightwards in steps of 40 from 50 inside the plate's left edge, taking the plate
    // as centred on the layout's origin. For a width of 600 they stand at -250, -210 and -170.
    const float w = base ? base->getContentSize().width : 0.0f;
    for (int i = 0; i < m_item.star; ++i) {
      engine::Sprite* star = engine::Sprite::create(kStar);
      // Every star uses the same picture, so if one cannot be made the rest are not tried.
      if (!star) break;
      star->setPosition(engine::Vec2(40.0f * i - w / 2 + 50.0f, 150.0f));
      layout->addChild(star);
    }
  }

  const bool owned = m_owned;
  engine::Node* pickaxe = layout ? child(layout, "SP_PICKAXE") : nullptr;
  engine::Node* badge = layout ? child(layout, "SP_NEW") : nullptr;
  // The two badges exclude each other: the pickaxe marks a duplicate, the other a new item.
  if (pickaxe) pickaxe->setVisible(owned);
  if (badge) badge->setVisible(!owned);
  if (owned) {
    const std::string n = std::to_string(duplicateBonus(m_item, m_free));
    if (pickaxe) {
      pickaxe->runAction(
          engine::RepeatForever::create(engine::Ease::backOut(engine::Sequence::create(
              {engine::ScaleTo::create(1.0f, 1.0f), engine::ScaleTo::create(1.0f, 1.3f)}))));
      // As a child of the pickaxe the amount grows and shrinks with its pulse.
      engine::Label* times = engine::Label::createWithTTF(fill("x[p]", n), kFont, 20.0f);
      if (times) {
        times->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        times->setTextColor(engine::Color4B(255, 255, 255, 255));
        times->enableOutline(engine::Color4B(0, 0, 0, 200), 2);
        pickaxe->addChild(times);
      }
    }
    popMessage(fill(message("POP004"), n));
  } else {
    if (badge) {
      // The jump's target is the badge's own position, so it hops on the spot, twice a second and
      // 30 high, while its scale goes between 1 and 2.
      const engine::Vec2 at = badge->getPosition();
      badge->runAction(engine::RepeatForever::create(engine::Ease::backOut(engine::Sequence::create(
          {engine::Spawn::create(
               {engine::JumpTo::create(1.0f, at, 30.0f, 2), engine::ScaleTo::create(1.0f, 1.0f)}),
           engine::Spawn::create({engine::JumpTo::create(1.0f, at, 30.0f, 2),
                                  engine::ScaleTo::create(1.0f, 2.0f)})}))));
    }
    popMessage(fill(message("POP003"), m_item.name));
  }

  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

}  // namespace game
