/// @file The station's clock and the day lighting.
#include "game/plug/plugTimeImp.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Advances a day fraction by real time and derives the clock minute, the day, night and morning
// calls and the scene's light from it. In each frame onExecute() moves the fraction, handles
// midnight, writes the minute to the player state, compares night with the last known state and
// finally sets the lights. The message handlers change the fraction, speed, day length or light
// table, and the next frame acts on the new values.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugTimeImp>("game::plugBase", "plugTime");
});

constexpr float kMinutesPerDay = 1440.0f;
constexpr float kDegreesToRadians = 0.017453292f;

/// Null before the data manager is up.
GameStatus* currentStatus() { return game::currentGameStatus(); }

template <class Msg>
void broadcast() {
  call::MessageSender<GameMessage>::instance().sendAllDirect(Msg());
}

/// A channel as the light takes it: truncated toward zero, kept within a byte.
std::uint8_t toChannel(float value) {
  // Clamped as an int before narrowing: 300 becomes 255, where a bare cast to a byte would wrap to
  // 44.
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

}  // namespace

// The times must rise strictly from 0 to 1, because lightAt() divides by the gap between
// neighbours.
const std::array<float, plugTimeImp::kKeyCount>& plugTimeImp::keyTimes() {
  // 00:00, 02:00, 05:00, 06:00, 09:00, 12:00, 15:00, 17:00, 18:00, 24:00.
  static const std::array<float, kKeyCount> times = {
      0.0f,        1.0f / 12.0f, 5.0f / 24.0f,  1.0f / 4.0f, 3.0f / 8.0f,
      1.0f / 2.0f, 5.0f / 8.0f,  17.0f / 24.0f, 3.0f / 4.0f, 1.0f};
  return times;
}

// Row i belongs to keyTimes()[i]. The first and last rows are equal, so the light does not jump at
// midnight.
const plugTimeImp::LightTable& plugTimeImp::clearTable() {
  static const LightTable table = {{{0, 0, 0, 30},
                                    {0, 0, 0, 30},
                                    {50, 40, 50, 30},
                                    {150, 130, 150, 40},
                                    {230, 230, 230, 45},
                                    {255, 255, 255, 50},
                                    {200, 200, 200, 40},
                                    {255, 150, 70, 30},
                                    {0, 0, 0, 30},
                                    {0, 0, 0, 30}}};
  return table;
}

// Differs from the clear table in the rows for 09:00 to 17:00, so a change of weather at night
// alters nothing visible.
const plugTimeImp::LightTable& plugTimeImp::rainTable() {
  static const LightTable table = {{{0, 0, 0, 30},
                                    {0, 0, 0, 30},
                                    {50, 40, 50, 30},
                                    {150, 130, 150, 40},
                                    {150, 150, 150, 40},
                                    {150, 150, 150, 40},
                                    {130, 130, 130, 40},
                                    {130, 100, 70, 30},
                                    {0, 0, 0, 30},
                                    {0, 0, 0, 30}}};
  return table;
}

plugTimeImp::LightKey plugTimeImp::lightAt(const LightTable& table, float f) {
  const auto& times = keyTimes();
  // The first segment whose end is not before f; ties go to the lower segment.
  int k = 1;
  while (k < kKeyCount - 1 && f > times[k]) ++k;
  // At 10:30 f is 0.4375, halfway between the keys 0.375 and 0.5, so s = 0.5 and the clear table
  // gives red 242.5 and ambient 47.5. An f outside 0 to 1 falls into an end segment, whose two
  // rows are equal in both tables.
  const float s = (f - times[k - 1]) / (times[k] - times[k - 1]);
  const LightKey& a = table[k - 1];
  const LightKey& b = table[k];
  return {a.red + (b.red - a.red) * s, a.green + (b.green - a.green) * s,
          a.blue + (b.blue - a.blue) * s, a.ambient + (b.ambient - a.ambient) * s};
}

plugTimeImp::plugTimeImp(va_list args) : m_lightTable(clearTable()) {
  va_arg(args, void*);  // the scene
  registMessage<plugTimeImp, msgTimeStart>();
  registMessage<plugTimeImp, msgTimeStop>();
  registMessage<plugTimeImp, msgTimeSpeed>();
  registMessage<plugTimeImp, msgTimeAddDelta>();
  registMessage<plugTimeImp, msgTimeSet>();
  registMessage<plugTimeImp, msgChangeWeather>();
  // Picks up the clock where the player state has it: minute 720 gives 0.5. Without a player state
  // the day begins at 00:00.
  if (const GameStatus* status = currentStatus()) m_dayFraction = status->time / kMinutesPerDay;
}

void plugTimeImp::onExecute(float dt) {
  // At the default length of 1800 seconds and speed 1, 75 seconds add 75 / 1800, which is one game
  // hour.
  m_dayFraction += dt / m_dayLength * m_timeSpeed;

  if (m_dayFraction > 1.0f) {
    // Whatever lies past midnight is dropped, so a long time away makes one day change.
    m_dayFraction = 0.0f;
    // The minute is zeroed before the broadcast, so that receivers of the day change already read
    // 00:00.
    if (GameStatus* status = currentStatus()) status->time = 0.0f;
    broadcast<msgChangeDayCall>();
  }

  // The fraction is read again: a receiver of the day change may have set the clock.
  GameStatus* status = currentStatus();
  if (status) {
    status->time = m_dayFraction * kMinutesPerDay;
    // m_nightState remembers the last call, so each one goes out once per change and not in every
    // frame. It starts at 0, so a game begun at night sends the night call in its first frame.
    if (m_nightState == 0 && status->isNightTime()) {
      m_nightState = 1;
      broadcast<msgNightCall>();
    } else if (m_nightState == 1 && !status->isNightTime()) {
      m_nightState = 0;
      broadcast<msgMorningCall>();
    }
  }

  // Runs with the clock stopped too, so a new weather or a set hour still shows in the next frame.
  updateLights();
}

void plugTimeImp::updateLights() {
  gc::LightManager* lights = gc::LightManager::getReference();
  if (!lights) return;
  const LightKey key = lightAt(m_lightTable, m_dayFraction);
  if (gc::GcDirectionLight* sun = lights->getDirectionLight(1)) {
    // One full turn a day, run backwards: at 00:00 the direction has y = 1 before normalizing, at
    // 06:00 z = -1, and at noon y = -1, straight down apart from the constant slant in x.
    const float a = m_dayFraction * -360.0f * kDegreesToRadians;
    sun->setDirection(engine::Vec3(-0.5f, std::cos(a), std::sin(a)).normalized());
    sun->setColor(engine::Color3B(toChannel(key.red), toChannel(key.green), toChannel(key.blue)));
  }
  if (gc::GcAmbientLight* ambient = lights->getAmbientLight(1)) {
    const std::uint8_t level = toChannel(key.ambient);
    ambient->setColor(engine::Color3B(level, level, level));
  }
}

void plugTimeImp::message(msgTimeStart&) { m_timeSpeed = 1.0f; }

// onExecute() keeps running at speed 0; it adds nothing and writes the same minute again.
void plugTimeImp::message(msgTimeStop&) { m_timeSpeed = 0.0f; }

void plugTimeImp::message(msgTimeSpeed& msg) {
  // A day shorter than a minute would stop the clock dead or run it backwards.
  if (msg.minutes < 1) {
    engine::log(engine::LogLevel::Warning, "day length of %d minutes ignored", msg.minutes);
    return;
  }
  // Real minutes for one game day: 30 gives the default 1800 seconds. It is set before the dialog
  // is made, so the new length holds even if there is no dialog.
  m_dayLength = static_cast<float>(msg.minutes) * 60.0f;

  // The arguments go through a variable argument list, where types are not converted to what the
  // reader expects; hence the explicit void pointer and doubles.
  auto* dialog = dynamic_cast<uiDialogBase*>(zul::NewArgClass<dlgBase>(
      kSpeedDialog, static_cast<void*>(this), static_cast<double>(zul::System::RENDER_WIDTH2),
      static_cast<double>(zul::System::RENDER_HEIGHT2)));
  if (!dialog) return;
  std::ostringstream seconds;
  seconds << m_dayLength;
  std::string text = kSpeedMessage;
  // kSpeedMessage has to contain "[p]": if find() came back empty-handed, replace() would throw.
  // The 3 is the length of that mark.
  text.replace(text.find("[p]"), 3, seconds.str());
  dialog->setMessage(text);
  dialog->setBlackMask(false, 128);
}

void plugTimeImp::message(msgTimeAddDelta& msg) {
  const GameStatus* status = currentStatus();
  const float minute = status ? status->time : m_dayFraction * kMinutesPerDay;
  // At minute 600, 90 seconds of an 1800-second day add 0.05 to 0.4167, which is minute 672. With
  // the clock stopped nothing is added, and a sum above 1 is rolled over by the next onExecute().
  m_dayFraction = minute / kMinutesPerDay + msg.seconds / m_dayLength * m_timeSpeed;
}

// Hour 6 gives 360 / 1440 = 0.25; the player state's minute follows in the next frame.
void plugTimeImp::message(msgTimeSet& msg) { m_dayFraction = msg.hour * 60.0f / kMinutesPerDay; }

// Values other than 0 and 1 keep the present table.
void plugTimeImp::message(msgChangeWeather& msg) {
  if (msg.weather == 1) {
    m_lightTable = rainTable();
  } else if (msg.weather == 0) {
    m_lightTable = clearTable();
  }
}

}  // namespace game
