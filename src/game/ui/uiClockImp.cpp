/// @file The clock panel.
#include "game/ui/uiClockImp.h"

#include <cstdio>

#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Loads the clock layout and writes the game's minute count into its text on each scheduled step.
// That step has its own key and runs beside the base panel's; without a layout it is never
// scheduled.
const zul::StaticInit s_init(
    [] { zul::EntryArgClass<uiBase, uiClockImp>("game::uiBase", "uiClock"); });
}  // namespace

uiClockImp::uiClockImp(va_list args) {
  (void)va_arg(args, void*);
  m_layout = engine::ui::LayoutLoader::instance().load(kLayout);
  if (!m_layout) return;  // the loader has said which file and why
  m_layout->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_layout->setPosition(zul::System::RENDER_WIDTH - kMargin, zul::System::RENDER_HEIGHT - kMargin);
  addChild(m_layout);
  m_time = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_layout, "TX_TIME", true));
  schedule([this](float dt) { step(dt); }, "game::uiClockImp::step");
  // Fills in the time at once, so the layout's own text does not show until the first tick.
  step(0.0f);
}

std::string uiClockImp::clockText(float minute) {
  // 754.9 becomes 754, which gives 754 / 60 = 12 and 754 % 60 = 34, so "12:34".
  const int m = static_cast<int>(minute);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
  return text;
}

void uiClockImp::step(float) {
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  // Without game data the text keeps what it last showed.
  if (m_time && status) m_time->setString(clockText(status->time));
}

}  // namespace game
