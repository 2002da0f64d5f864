/// @file The station's clock: runs the game day by real time, rolls it over at midnight, calls
/// night and morning, and lights the scene from a colour table over the day.
#pragma once

#include <array>
#include <cstdarg>

#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "plugTime"; made with the station scene as its one (unused) argument.
///
/// The clock minute lives in the player state; the plug-in keeps only the day fraction (0 is
/// 00:00, 1 is 24:00) and writes the minute from it every frame.
class plugTimeImp : public plugBase, public GameMessage {
 public:
  /// Red, green and blue of the directional light and the ambient level, each 0 to 255.
  struct LightKey {
    float red;
    float green;
    float blue;
    float ambient;
  };
  static constexpr int kKeyCount = 10;
  using LightTable = std::array<LightKey, kKeyCount>;

  static constexpr float kDefaultDayLength = 1800.0f;
  static constexpr const char* kSpeedDialog = "dlgOk";
  static constexpr const char* kSpeedMessage = "一日の長さが[p]秒になりました。";

  /// The day fraction at which each key of a table holds.
  static const std::array<float, kKeyCount>& keyTimes();
  static const LightTable& clearTable();
  static const LightTable& rainTable();
  /// The table's light at a day fraction, each channel interpolated in float.
  static LightKey lightAt(const LightTable& table, float dayFraction);

  explicit plugTimeImp(va_list args);

  void onExecute(float dt) override;

  void message(msgTimeStart& msg);
  void message(msgTimeStop& msg);
  void message(msgTimeSpeed& msg);
  void message(msgTimeAddDelta& msg);
  void message(msgTimeSet& msg);
  void message(msgChangeWeather& msg);

  float getDayLength() const { return m_dayLength; }
  float getTimeSpeed() const { return m_timeSpeed; }
  float getDayFraction() const { return m_dayFraction; }
  bool isNight() const { return m_nightState != 0; }

 protected:
  ~plugTimeImp() override = default;

 private:
  void updateLights();

  float m_dayLength = kDefaultDayLength;
  float m_timeSpeed = 1.0f;
  float m_dayFraction = 0.0f;
  int m_nightState = 0;
  LightTable m_lightTable;
};

}  // namespace game
