/// @file The developer's status overlay.
#include "devtools/dlgDebugStatusImp.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "game/data/DataManager.h"
#include "game/data/EStationAttribute.h"
#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Keeps one text widget filled with debugging figures. On each frame onExecute asks pageText for
// the current page and replaces the whole text, so a page holds no state of its own. A tap changes
// just the page number, and the new page appears with the next onExecute. The page functions
// append to one string through line, which does the formatting.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgDebugStatusImp>("game::dlgBase", dlgDebugStatusImp::kName);
});

/// Appends one printf-style line, cut to the line buffer when longer.
__attribute__((format(printf, 2, 3))) void line(std::string& out, const char* format, ...) {
  // vsnprintf returns the length the full text would have had, even when it was cut. With 15000
  // bytes of room and a result of 20000, 14999 characters are appended, without the closing null.
  // A negative result means a formatting error and appends nothing.
  char buffer[dlgDebugStatusImp::kLineBuffer];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n > 0)
    out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// A missing station type or an empty station list is replaced by a default-built object, so the
// page still prints all its lines. getNowStation is called only when the list has an entry.
void stationPage(std::string& out, GameStatus& status) {
  const SYS_STATIONTYPE* type = status.getNowSysStationType();
  const SYS_STATIONTYPE none;
  const SYS_STATIONTYPE& t = type ? *type : none;
  const STATION none2;
  const STATION& s = status.stationList.empty() ? none2 : status.getNowStation();
  line(out, "駅固定情報\n");
  line(out, "最大利用客数 %d\n", t.maxguest);
  line(out, "最大経験値   %d\n", t.maxexp);
  line(out, "最大属性値   %d\n", t.maxattr);
  line(out, "\n現在ステータス\n");
  line(out, "アイテム最大利用客数 %d\n", s.maxGuest);
  line(out, "今日の利用客 %% %.2f\n", static_cast<double>(s.degreePercent));
  line(out, "今日の利用客数 %d\n", s.oneDayGuest);
  line(out, "\n現在属性値\n");
  // The ratio is infinite, or not a number, for a type whose attribute100 is 0.
  auto cap = [&](int a) {
    // The cap is the station's maximum scaled by the type's ratio: 50 with a ratio of 1.5 passes
    // 75.0 to truncInt.
    return truncInt(static_cast<float>(s.maxAttribute[a]) * t.attributeRatio);
  };
  line(out, "住居 %d/%d\n", s.nowAttribute[ATTR_HOUSE], cap(ATTR_HOUSE));
  line(out, "仕事 %d/%d\n", s.nowAttribute[ATTR_WORK], cap(ATTR_WORK));
  line(out, "遊び %d/%d\n", s.nowAttribute[ATTR_PLAY], cap(ATTR_PLAY));
  line(out, "旅行 %d/%d\n", s.nowAttribute[ATTR_TRAVEL], cap(ATTR_TRAVEL));
}

// The totals are gathered anew from the live facility list at each call, so they follow placing
// and removal without any bookkeeping.
void facilityPage(std::string& out, GameStatus& status) {
  int count[ATTR_NUM] = {}, sum[ATTR_NUM] = {};
  int price = 0, cost = 0;
  objPutBase::List::instance().forEach([&](objPutBase& facility) {
    const OBJ_ITEM& item = facility.getSTATION_OBJ().item;
    // An attribute outside the arrays is counted under ATTR_NONE, as it would otherwise index past
    // their ends. That group has no line on the page, but its price and cost still enter the
    // totals.
    const int k = item.attribute >= 0 && item.attribute < ATTR_NUM ? item.attribute : ATTR_NONE;
    count[k] += 1;
    sum[k] += item.workVal3;
    price += static_cast<int>(status.getItemPrice(item));
    cost += item.cost;
  });
  line(out, "リアルタイム属性値\n");
  line(out, "住居 %d個 %d\n", count[ATTR_HOUSE], sum[ATTR_HOUSE]);
  line(out, "仕事 %d個 %d\n", count[ATTR_WORK], sum[ATTR_WORK]);
  line(out, "遊び %d個 %d\n", count[ATTR_PLAY], sum[ATTR_PLAY]);
  line(out, "旅行 %d個 %d\n", count[ATTR_TRAVEL], sum[ATTR_TRAVEL]);
  line(out, "合計金額     %d\n", price);
  line(out, "合計ツルハシ %d\n", cost);
}

void costPage(std::string& out, GameStatus& status) {
  line(out, "コスト情報\n");
  // Called with 0 for the sake of its return value, which is the figure printed.
  line(out, "最大コスト %lld\n", static_cast<long long>(status.addMaxCost(0)));
}

GameStatus* currentStatus() { return game::currentGameStatus(); }

}  // namespace

// The dialog attaches itself to the UI node; without a game manager or that node it is built but
// has no parent.
dlgDebugStatusImp::dlgDebugStatusImp(va_list /*args*/) {
  setName(kName);
  m_text = engine::ui::Text::create("", kFont, kFontSize);
  // With the anchor at the text's top-left corner, longer pages grow downwards from a fixed first
  // line.
  m_text->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  m_text->setPosition(engine::Vec2(0.0f, zul::System::RENDER_HEIGHT - kBelowTop));
  m_text->setTextColor(engine::Color4B(255, 255, 255, 200));
  m_text->enableOutline(engine::Color4B(0, 0, 0, 200), 2);
  m_text->addTouchEventListener(
      [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { onTouch(s, t); });
  m_text->setTouchEnabled(true);
  addChild(m_text);
  if (GameManager* manager = GameManager::getReference())
    if (engine::Node* ui = manager->getUINode()) ui->addChild(this, kZOrder);
}

void dlgDebugStatusImp::onTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  // The remainder wraps the page: 0, 1, 2, then (2 + 1) % 3 = 0.
  if (manager && manager->isTouchEnd(sender, type)) m_page = (m_page + 1) % kPages;
}

// While there is no player state the last text stays on the screen.
void dlgDebugStatusImp::onExecute(float /*dt*/) {
  if (GameStatus* status = currentStatus()) m_text->setString(pageText(m_page, *status));
}

// A page number outside 0 to 2 gives an empty string.
std::string dlgDebugStatusImp::pageText(int page, GameStatus& status) {
  std::string out;
  if (page == 0) stationPage(out, status);
  if (page == 1) facilityPage(out, status);
  if (page == 2) costPage(out, status);
  return out;
}

}  // namespace game
