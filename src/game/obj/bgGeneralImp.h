/// @file A piece of background scenery: stands in the row behind or in front of the station,
/// lights its lamps at night and bounces when tapped.
#pragma once

#include "engine/base/Vec.h"
#include "game/obj/objBGBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "bgGeneral", made from a placement record. Made without a parent it only
/// measures where it would stand and hears no message.
class bgGeneralImp : public objBGBase, public GameMessage {
 public:
  /// The row behind the station ends 8 units behind its front line; the row in front starts 6
  /// units before it. A piece put at z <= -2.5 belongs to the back row.
  static constexpr float kBackRowEdge = -8.0f;
  static constexpr float kFrontRowEdge = 6.0f;
  static constexpr float kBackRowFrom = -2.5f;
  /// Scenery stands a little below the station's ground.
  static constexpr float kGroundY = -0.91f;

  explicit bgGeneralImp(const objRecordArgs& args);

  /// A bounce, and the lamps flipped by hand until the clock's next night or morning call.
  void onTouch() override;
  /// Keeps x on the half-unit grid and moves the piece along z until its edge facing the
  /// station lies on its row's line.
  void setPutPosition(engine::Vec3 position) override;

  bool isNight() const { return m_night; }

  void message(msgChangeDayCall& msg);
  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~bgGeneralImp() override = default;

 private:
  void setLamps(bool on);

  bool m_night = false;
};

}  // namespace game
