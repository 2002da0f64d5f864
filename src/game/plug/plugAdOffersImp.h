/// @file The rewarded-video offers: short-lived plug-ins that play a sponsor's talk, ask whether
/// the player will watch a video and, on yes, start it with the reward's tag. The reward itself
/// comes with the video's end and is granted by whoever owns that tag.
#pragma once

#include <cstdarg>
#include <string>

#include "game/plug/plugBase.h"
#include "gc/SystemMessage.h"
#include "zul/Action.h"
#include "zul/OneHandle.h"

namespace game {

/// What every offer does in its steps. Each step runs once per frame; the action's step field
/// says where it stands.
class plugAdOfferBase : public plugBase {
 public:
  static constexpr const char* kQuestion = "SYS002";

 protected:
  plugAdOfferBase() = default;
  ~plugAdOfferBase() override = default;

  /// The offer talk, the question, then closing once the question has gone. On yes the video
  /// starts with the tag.
  void offerStep(call::Action& act, const std::string& talk, const std::string& tag);
  /// The failure talk, then closing.
  void failureStep(call::Action& act, const std::string& talk);
  /// Steps 0 and 1 of every flow: starts the talk, then waits for its end; true in the step
  /// that finds it ended (the action is then at step 2).
  bool talkStep(call::Action& act, const std::string& talk);
  /// Joins the game manager's UI node, which owns the offer from then on.
  void joinUINode();
  /// Asks the platform whether a video can be shown; the answer comes as gc::sysAdStatus.
  static void checkReadiness();

  zul::OneHandle m_talkHandle;
  zul::OneHandle m_dialogHandle;
};

/// The offers that wait for the readiness answer before they say anything. Until the first
/// gc::sysAdStatus arrives they hold one touch lock.
class plugAdWaitingOffer : public plugAdOfferBase, public gc::SystemMessage {
 public:
  void message(gc::sysAdStatus& msg);

 protected:
  plugAdWaitingOffer() = default;
  ~plugAdWaitingOffer() override = default;

  /// The readiness check and its lock; run by the offer's constructor once its actions are set.
  void startWaiting();
  /// The first status, whatever it is: the offer picks its next action.
  virtual void onFirstStatus(const std::string& status) = 0;

 private:
  bool m_waiting = false;
};

/// "plugAdTimeSkip", no argument: the bedtime talk of the day, then the question for the video
/// that skips the clock to the morning. It starts the readiness check so that the check picks
/// the network, but never waits for it.
class plugAdTimeSkipImp : public plugAdOfferBase {
 public:
  struct ACT_Talk : call::Action {
    ACT_Talk() : Action("ACT_Talk") {}
  };
  static constexpr const char* kTag = "TimeSkip5";
  static constexpr const char* kTalkTemplate = "就寝[p]";

  explicit plugAdTimeSkipImp(va_list args);

  void action(ACT_Talk& act, call::ActionLoop);

 protected:
  ~plugAdTimeSkipImp() override = default;

 private:
  std::string m_talkName;  // chosen by the day at the first step
};

/// "plugAdGachaFree", no argument: the free item draw's sponsor.
class plugAdGachaFreeImp : public plugAdWaitingOffer {
 public:
  struct ACT_Talk : call::Action {
    ACT_Talk() : Action("ACT_Talk") {}
  };
  struct ACT_Talk_NG : call::Action {
    ACT_Talk_NG() : Action("ACT_Talk_NG") {}
  };
  static constexpr const char* kTag = "GachaFree3";
  static constexpr const char* kOfferTalk = "研究スポンサー1";
  static constexpr const char* kFailureTalk = "研究スポンサー2";

  explicit plugAdGachaFreeImp(va_list args);

  void action(ACT_Talk& act, call::ActionLoop);
  void action(ACT_Talk_NG& act, call::ActionLoop);

 protected:
  ~plugAdGachaFreeImp() override = default;
  void onFirstStatus(const std::string& status) override;
};

/// "plugAdColorMake", no argument: the sponsor of a new train colour.
class plugAdColorMakeImp : public plugAdWaitingOffer {
 public:
  struct ACT_Talk : call::Action {
    ACT_Talk() : Action("ACT_Talk") {}
  };
  struct ACT_Talk_NG : call::Action {
    ACT_Talk_NG() : Action("ACT_Talk_NG") {}
  };
  static constexpr const char* kTag = "ColorMake";
  static constexpr const char* kOfferTalk = "色開発スポンサー1";
  static constexpr const char* kFailureTalk = "色開発スポンサー2";

  explicit plugAdColorMakeImp(va_list args);

  void action(ACT_Talk& act, call::ActionLoop);
  void action(ACT_Talk_NG& act, call::ActionLoop);

 protected:
  ~plugAdColorMakeImp() override = default;
  void onFirstStatus(const std::string& status) override;
};

/// "plugAdStationEx", with the rebuild dialog's sponsor count n (int): the sponsor's own
/// introduction ("拡張スポンサー" n + 1) plays whatever the answer, then the offer or the
/// apology.
class plugAdStationExImp : public plugAdWaitingOffer {
 public:
  struct ACT_Talk : call::Action {
    ACT_Talk() : Action("ACT_Talk") {}
  };
  struct ACT_Talk_OK : call::Action {
    ACT_Talk_OK() : Action("ACT_Talk_OK") {}
  };
  struct ACT_Talk_NG : call::Action {
    ACT_Talk_NG() : Action("ACT_Talk_NG") {}
  };
  static constexpr const char* kTag = "StationEx";
  static constexpr const char* kOfferTalk = "拡張スポンサOK";
  static constexpr const char* kFailureTalk = "拡張スポンサNG";

  explicit plugAdStationExImp(va_list args);

  void action(ACT_Talk& act, call::ActionLoop);
  void action(ACT_Talk& act, call::ActionEnd);
  void action(ACT_Talk_OK& act, call::ActionLoop);
  void action(ACT_Talk_NG& act, call::ActionLoop);

  const std::string& getSponsorTalk() const { return m_sponsorTalk; }

 protected:
  ~plugAdStationExImp() override = default;
  void onFirstStatus(const std::string& status) override;

 private:
  bool m_ready = false;
  std::string m_sponsorTalk;
};

}  // namespace game
