/// @file The developer's station-type switcher.
#include "devtools/uiBGDebugImp.h"

#include <sstream>

#include "devtools/DevList.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Lists the station-type records as buttons and, when one is pressed, passes a throwaway station
// record to GameStatus::dailyBGUpdate. Each button carries a pointer to its record as user data,
// so the touch handler reads the choice from the sender and the panel keeps no selection of its
// own. The class is entered here under its name, which is how the debug panel makes it.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiBGDebugImp>("game::uiBase", uiBGDebugImp::kName);
});

/// The first "[p]" of text replaced by the value as a default stream writes it.
template <class T>
void fill(std::string& text, const T& value) {
  // Since one marker goes per call, successive calls fill a text from left to right: "[p] [p]"
  // filled with 7 reads "7 [p]". A text with no marker left stays as it is.
  const std::size_t at = text.find("[p]");
  if (at == std::string::npos) return;
  std::ostringstream out;
  out << value;
  text.replace(at, 3, out.str());
}

}  // namespace

uiBGDebugImp::uiBGDebugImp(va_list /*args*/) {
  setBlackMask(true, 128);
  m_list = devtools::makeList(*this, kItemsMargin);
  DataManager* data = DataManager::getReference();
  if (!data) return;
  // The loop variable has to stay a reference, because its address is stored in the row; the
  // address of a copy would dangle after the step.
  for (const SYS_STATIONTYPE& type : data->getSysStation()) addMenu(rowLabel(type), &type);
}

std::string uiBGDebugImp::rowLabel(const SYS_STATIONTYPE& type) {
  std::string text = kLabel;
  // These nine calls follow the nine markers of kLabel in order. Swapping two would put a figure
  // behind the wrong heading, and leaving one out would show a literal "[p]" at the end.
  fill(text, type.id);
  fill(text, type.supportSize);
  fill(text, type.supportTerrain);
  fill(text, type.attribute[ATTR_HOUSE]);
  fill(text, type.attribute[ATTR_WORK]);
  fill(text, type.attribute[ATTR_PLAY]);
  fill(text, type.attribute[ATTR_TRAVEL]);
  fill(text, type.range);
  fill(text, type.items.size());
  return text;
}

void uiBGDebugImp::addMenu(const std::string& label, const SYS_STATIONTYPE* type) {
  engine::ui::Button* button = devtools::makeRow(label, kTitleSize);
  // The record lives in the data manager's table for the whole run.
  button->setUserData(const_cast<SYS_STATIONTYPE*>(type));
  button->addTouchEventListener(
      [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { onChoose(s, t); });
  m_list->pushBackCustomItem(button);
}

void uiBGDebugImp::onChoose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  // A sender that is not a button gives null here, and the panel then closes without a preview.
  auto* button = dynamic_cast<engine::ui::Button*>(sender);
  const auto* chosen =
      button ? static_cast<const SYS_STATIONTYPE*>(button->getUserData()) : nullptr;
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (chosen && status) preview(*status, *chosen);
  close();
}

void uiBGDebugImp::preview(GameStatus& status, const SYS_STATIONTYPE& type) {
  if (status.stationList.empty()) return;
  const STATION& now = status.getNowStation();
  // Only this local record is written; the current station is read through a const reference.
  STATION trial;
  trial.index = now.index;
  trial.type = now.type;
  trial.homeSize = now.homeSize;
  trial.homeNum = now.homeNum;
  trial.stationTypeID = type.id;
  for (int a = 0; a < ATTR_NUM; ++a)
    trial.nowAttribute[a] = type.attribute[static_cast<std::size_t>(a)];
  status.dailyBGUpdate(trial);
}

}  // namespace game
