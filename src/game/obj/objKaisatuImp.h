/// @file The ticket gate, where boarding passengers enter the station, and its ruined form,
/// whose lamp glows and flickers through the night.
#pragma once

#include <cstdint>
#include <vector>

#include "game/obj/Lamp.h"
#include "game/obj/objKaisatuAcc.h"
#include "game/scene/GameMessage.h"
#include "zul/Rand2.h"

namespace game {

/// Registered as "objKaisatu" (record convention). A gate stands only at the left end of the
/// station, at its right end or along its back edge, and cannot be turned.
///
/// It knows, for the day and for the night, which of its own path points reach a train door
/// and which doors each of them reaches; by night only lit doors count. The lists are made by
/// dataUpdate() once the path network stands and stay empty until then.
class objKaisatuImp : public objKaisatuAcc, public GameMessage {
 public:
  using Points = std::vector<std::uint16_t>;
  using DoorLists = std::vector<Points>;

  static constexpr const char* kGroundModel = "改札地面";
  static constexpr const char* kGuestGroup = "お客さん";
  static constexpr const char* kDoorUse = "扉";
  /// Boarding groups are drawn among the first nine passengers of the group; the tenth is the
  /// one who comes after a telephone call.
  static constexpr int kGuestKinds = 9;
  static constexpr int kTelephoneGuest = 9;
  static constexpr int kBoarding = 1;

  explicit objKaisatuImp(const objRecordArgs& args);

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  /// Rebuilds the day and night lists from the doors nearest along x, as many as the item's
  /// capacity (prgVal1) allows.
  void dataUpdate() override;
  /// Snaps to the nearest allowed place, whatever z was asked: the left end (facing +x), the
  /// right end (facing -x) or the back edge.
  void setPutPosition(engine::Vec3 position) override;
  bool isRotMove() override { return false; }

  bool isDoor() override { return m_dayDoor || m_nightDoor; }
  bool isNowTimeUse() override { return m_day ? m_dayDoor : m_nightDoor; }
  int popGuest(int n) override;
  int popTelGuest(int n) override;

  bool isDay() const { return m_day; }
  const Points& getDayPoints() const { return m_dayPoints; }
  const DoorLists& getDayDoors() const { return m_dayDoors; }
  const Points& getNightPoints() const { return m_nightPoints; }
  const DoorLists& getNightDoors() const { return m_nightDoors; }

  /// The gates' own generator, shared by all of them; seed it to repeat a run.
  static zul::Rand2& random();

 protected:
  ~objKaisatuImp() override = default;

 private:
  /// A gate point of this hour's lists and one of its doors, drawn in that order; false when
  /// the gate reaches no door now.
  bool drawDoor(std::uint16_t& point, std::uint16_t& door);
  /// Makes a boarding group of n of the class named by classItem's program, from record, at the
  /// point, bound for the door.
  void release(const OBJ_ITEM& classItem, const OBJ_ITEM& record, std::uint16_t point,
               std::uint16_t door, int n);

  bool m_day = false;
  bool m_dayDoor = false;
  Points m_dayPoints;
  DoorLists m_dayDoors;
  bool m_nightDoor = false;
  Points m_nightPoints;
  DoorLists m_nightDoors;
};

/// Registered as "objKaisaturRuins". Its sprites glow in its own light's colour, and every 4
/// to 6 seconds of night a burst of flicker switches the whole lamp on and off at random; the
/// doors are those of a plain gate.
class objKaisaturRuinsImp : public objKaisatuImp {
 public:
  static constexpr const char* kFlickerKey = "objKaisaturRuinsImp::onCallFunc";

  explicit objKaisaturRuinsImp(const objRecordArgs& args);

  /// Counts the night down to the next burst; stands still by day.
  void onExecute(float dt) override { m_bursts.step(dt); }
  /// One flicker of a burst; dt is the time since it was scheduled.
  void onCallFunc(float dt) { m_bursts.flicker(dt); }

  float getBurstTimer() const { return m_bursts.getTimer(); }
  float getBurstRemaining() const { return m_bursts.getRemaining(); }

 protected:
  ~objKaisaturRuinsImp() override = default;

 private:
  lamp::FlickerBursts m_bursts;
};

}  // namespace game
