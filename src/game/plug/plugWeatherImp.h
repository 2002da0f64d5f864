/// @file Rain over the station: a field of falling streaks drawn as lines along the whole
/// station, and the rain sound looping while it rains.
#pragma once

#include <array>
#include <cstdarg>

#include "engine/base/Mat4.h"
#include "engine/three/DrawNode3D.h"
#include "game/plug/plugBase.h"
#include "zul/Rand2.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "plugWeather"; made with the station scene as its one (unused) argument. The
/// streaks hang under the game manager's 3D node for the life of the scene, hidden in clear
/// weather.
class plugWeatherImp : public plugBase, public GameMessage {
 public:
  static constexpr const char* kRainSound = "sound/se/rain1.m4a";
  static constexpr int kStreakCount = 40;
  /// The height of one field of streaks, which the lower field falls in half a second.
  static constexpr float kFieldHeight = 20.0f;
  static constexpr float kFallSeconds = 0.5f;
  /// Where the streaks fall; tests seed it.
  static zul::Rand2& random();

  /// One field of streaks. Each frame it draws its lines seven times, turned and moved along
  /// the station, so one small square of rain covers every platform.
  class DrawRain : public engine::DrawNode3D {
   public:
    static constexpr int kPasses = 7;
    static constexpr float kPassStep = 20.0f;

    static DrawRain* create();

    /// A streak that fades out towards its upper end.
    void addStreak(const engine::Vec3& from, const engine::Vec3& to);
    /// The transforms of the seven passes for the node's transform: each turns a further
    /// k quarter turns about y, and its x translation is set to 20 k.
    static std::array<engine::Mat4, kPasses> passTransforms(const engine::Mat4& transform);

    DrawRain() = default;

   protected:
    ~DrawRain() override = default;
    void onDraw(const engine::Mat4& transform, uint32_t flags) override;
    /// One draw of the whole line buffer with that transform.
    void drawVertex(const engine::Mat4& matrix);
  };

  explicit plugWeatherImp(va_list args);

  void message(msgChangeDayCall& msg);
  void message(msgChangeWeather& msg);

  DrawRain* getLowerRain() const { return m_lowerRain.get(); }
  DrawRain* getUpperRain() const { return m_upperRain; }
  unsigned int getRainSoundId() const { return m_rainSoundId; }

 protected:
  ~plugWeatherImp() override;

 private:
  // Both belong to the 3D node; the plug-in only points at them while the scene lives.
  engine::RefPtr<DrawRain> m_lowerRain;
  DrawRain* m_upperRain = nullptr;  // a child of the lower field
  unsigned int m_rainSoundId = 0;
};

}  // namespace game
