/// @file The train dispatch: when a train comes to the station and how many passengers it
/// brings, and the empty test trains before dawn.
#pragma once

#include <cstdarg>
#include <string>

#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"

namespace game {

/// Registered as "plugTrainControl"; made with the station scene as its one (unused) argument.
///
/// From 05:00 on, at a station that plans guests, one train at a time: when a waiting crowd
/// holds more than 8 passengers (looked at each time more than a game minute has passed) or
/// more than 60 game minutes after the last departure. Before 05:00, while a train of the
/// player still has test days, a test train 10 game minutes after the test runs begin and then
/// every 60 minutes; every start of the test runs uses up one test day.
class plugTrainControlImp : public plugBase, public gc::SystemMessage, public GameMessage {
 public:
  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
    /// Some train still has test days.
    int testRun = 0;
  };
  struct ACT_Execute : call::Action {
    ACT_Execute() : Action("ACT_Execute") {}
    /// The clock minute of the last look at the crowds.
    float lastCheck = 0.0f;
  };
  /// A train is under way; waits for its departure.
  struct ACT_TrainGo : call::Action {
    ACT_TrainGo() : Action("ACT_TrainGo") {}
  };
  struct ACT_TestOperation : call::Action {
    ACT_TestOperation() : Action("ACT_TestOperation") {}
    /// Game minutes from the last test train to the next.
    float interval = 0.0f;
  };

  static constexpr const char* kTrain = "objTrain";
  static constexpr const char* kTestTrain = "objTrainOperation";
  static constexpr float kServiceStart = 300.0f;
  static constexpr int kCrowdFull = 9;
  static constexpr float kTrainInterval = 60.0f;
  static constexpr float kFirstTest = 10.0f;
  static constexpr float kTestInterval = 60.0f;
  /// What a test train is given.
  static constexpr int kTestValue = 200;
  static constexpr double kAwayRestart = 10.0;

  explicit plugTrainControlImp(va_list args);

  /// Nothing happens while a scene change runs.
  void execute(float dt) override;

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init& act, call::ActionLoop);
  void action(ACT_Init& act, call::ActionEnd);
  void action(ACT_Execute& act, call::ActionStart);
  void action(ACT_Execute& act, call::ActionLoop);
  void action(ACT_Execute& act, call::ActionEnd);
  void action(ACT_TrainGo& act, call::ActionStart);
  void action(ACT_TrainGo& act, call::ActionLoop);
  void action(ACT_TrainGo& act, call::ActionEnd);
  void action(ACT_TestOperation& act, call::ActionStart);
  void action(ACT_TestOperation& act, call::ActionLoop);
  void action(ACT_TestOperation& act, call::ActionEnd);

  void message(gc::sysTimeGoes& msg);
  void message(msgStationMode& msg);
  void message(msgEditMode& msg);
  void message(msgChangeDayCall& msg);
  void message(msgTrainDeparture& msg);

  float getLastTrainMinute() const { return m_lastTrain; }
  const std::string& getTestTrainId() const { return m_testTrainId; }

 protected:
  ~plugTrainControlImp() override = default;

 private:
  float m_lastTrain = 0.0f;
  std::string m_testTrainId;
};

}  // namespace game
