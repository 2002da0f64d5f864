/// @file The tutorial's lessons: each one a step machine that waits on the player, the talks and
/// the help pages, and ends by saving the position that resumes at the next lesson.
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/event/plugOpeningImp.h"
#include "game/scene/CameraManager.h"
#include "game/ui/uiStationSelectImp.h"
#include "gc/AudioManager.h"
#include "platform/SystemManager.h"
#include "zul/System.h"

namespace game {
namespace {

using engine::Vec2;
const Vec2 kAbove20(0.0f, 20.0f);
const Vec2 kAbove30(0.0f, 30.0f);
const Vec2 kBelow15(0.0f, -15.0f);
constexpr float kPanReach = 5.0f;
constexpr float kPinchReach = 5.0f;
constexpr float kTurnReach = 1.0f;
constexpr float kPause = 2.0f;

CameraManager* camera() { return CameraManager::getReference(); }

GameStatus* status() {
  DataManager* data = DataManager::getReference();
  return data ? data->gameData() : nullptr;
}

/// The guest-status lesson is written for these languages only.
bool guestLessonLanguage() {
  gc::SystemManager* system = gc::SystemManager::getReference();
  return system && (system->isJapanCode() || system->getLanguageCode() == "ko");
}

/// How many of the buttons, in the order they are taught, a lesson's start shows.
int taughtBefore(int lesson) {
  static const int kCounts[] = {0, 0, 0, 0, 5, 5, 6, 7, 7, 8, 10, 11, 11};
  return kCounts[lesson];
}

}  // namespace

// ---- First talk

void plugOpeningImp::action(ACT_SCENE2&, call::ActionStart) {
  releaseTouch();
  playTalk("エピローグ");
}

void plugOpeningImp::action(ACT_SCENE2&, call::ActionLoop) {
  if (!talkOver()) return;
  saveLessonEnd(1);
  changeAction<ACT_SCENE3>();
}

// ---- The HUD

void plugOpeningImp::action(ACT_SCENE3&, call::ActionStart) {
  introduce(Container::BottomLeft, "BT_LOGO", false);
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE3& act, call::ActionLoop) {
  switch (act.step) {
    case 0:
      showHelp("TU00");
      break;
    case 1:
      if (!helpOver()) return;
      break;
    case 2:
      playTalk("チュートリアル1");
      break;
    case 3:
      if (!talkOver()) return;
      break;
    case 4:
      introduce(Container::TopLeft, "BT_NAME", true);
      break;
    case 5:
      showHelp("TU01", true);
      break;
    case 6:
      if (!helpOver()) return;
      pointAt(Container::TopLeft, "BT_NAME", 'U', kAbove20);
      break;
    case 7:
      if (!found("dlgStationDetail")) return;
      hidePointers();
      act.step = 8;
      [[fallthrough]];
    case 8:
      if (!dialogOpened("dlgStationDetail")) return;
      showHelp("TU02");
      break;
    case 9:
      if (!helpOver()) return;
      break;
    case 10:
      showHelp("TU03");
      break;
    case 11:
      // The detail closes by its X; the finger goes with the dialog.
      if (!helpOver()) return;
      pointAt(find("dlgStationDetail"), "BT_X", 'D', kBelow15, false);
      break;
    case 12:
      if (!gone("dlgStationDetail")) return;
      showHelp("TU04", true);
      pointAt(Container::TopLeft, "BT_PEOPLE", 'U', kAbove30);
      introduce(Container::TopLeft, "BT_PEOPLE", true);
      break;
    case 13:
      if (!helpOver()) return;
      showHelp("TU05", true);
      pointAt(Container::TopLeft, "BT_GOLD", 'U', kAbove30);
      introduce(Container::TopLeft, "BT_GOLD", true);
      break;
    case 14:
      if (!helpOver()) return;
      showHelp("TU06", true);
      pointAt(Container::TopRight, "BT_CLOCK_TOP", 'U', kAbove30);
      introduce(Container::TopRight, "BT_CLOCK_TOP", true);
      break;
    case 15:
      if (!helpOver()) return;
      hidePointers();
      saveLessonEnd(2);
      changeAction<ACT_SCENE4>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- Talk

void plugOpeningImp::action(ACT_SCENE4&, call::ActionStart) {
  showTaught(taughtBefore(4));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE4& act, call::ActionLoop) {
  if (act.step == 0) {
    playTalk("チュートリアル2");
    act.step = 1;
    return;
  }
  if (act.step != 1 || !talkOver()) return;
  saveLessonEnd(3);
  changeAction<ACT_SCENE5>();
  act.step = 2;
}

// ---- The camera

void plugOpeningImp::action(ACT_SCENE5&, call::ActionStart) {
  showTaught(taughtBefore(5));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE5& act, call::ActionLoop) {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  const float w2 = zul::System::RENDER_WIDTH2, h2 = zul::System::RENDER_HEIGHT2;
  CameraManager* cam = camera();
  switch (act.step) {
    case 0:
      if (!helpOver()) return;
      playTalk("チュートリアル3-1");
      break;
    case 1:
      if (!talkOver()) return;
      demonstrate(m_fingerImage, Vec2(0.6f * w, 0.4f * h), Vec2(-0.2f * w, 0.2f * h));
      if (cam) m_savedLookPos = cam->getLookPos();
      break;
    case 2:
      if (!cam || (cam->getLookPos() - m_savedLookPos).length() <= kPanReach) return;
      hidePointers();
      act.elapsed = 0;
      break;
    case 3:
      if (act.elapsed <= kPause) return;
      break;
    case 4:
      if (!helpOver()) return;
      playTalk("チュートリアル3-2");
      break;
    case 5:
      if (!talkOver()) return;
      setFingerZoome();
      if (cam) m_savedLookLen = cam->getLookLen();
      break;
    case 6:
      if (!cam || std::abs(cam->getLookLen() - m_savedLookLen) <= kPinchReach) return;
      hidePointers();
      act.elapsed = 0;
      break;
    case 7:
      if (act.elapsed <= kPause) return;
      break;
    case 8:
      if (!helpOver()) return;
      playTalk("チュートリアル3-3");
      break;
    case 9:
      if (!talkOver()) return;
      introduce(Container::BottomRight, "BT_LOOK", false);
      if (cam) m_savedLookRot = cam->getLookRot();
      pointAt(Container::BottomRight, "BT_LOOK", 'D', kBelow15);
      break;
    case 10:
      if (!status() || status()->cameraDrag != 0) return;
      hidePointers();
      demonstrate(m_fingerImage, Vec2(w2 + 200.0f, h2), Vec2(-400.0f, 0.0f));
      break;
    case 11:
      if (!cam || (cam->getLookRot() - m_savedLookRot).length() <= kTurnReach) return;
      hidePointers();
      act.elapsed = 0;
      break;
    case 12:
      if (act.elapsed <= kPause) return;
      showHelp("TU16");
      break;
    case 13:
      if (!helpOver()) return;
      playTalk("チュートリアル3-4");
      break;
    case 14:
      if (!talkOver()) return;
      break;
    case 15:
      saveLessonEnd(4);
      changeAction<ACT_SCENE6>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- The edit mode and the first purchase

void plugOpeningImp::action(ACT_SCENE6&, call::ActionStart) {
  showTaught(taughtBefore(6));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE6& act, call::ActionLoop) {
  switch (act.step) {
    case 0:
      if (!helpOver()) return;
      playTalk("チュートリアル4-1");
      introduce(Container::BottomRight, "BT_EDIT", false);
      break;
    case 1:
      if (!talkOver()) return;
      pointAt(Container::BottomRight, "BT_EDIT", 'D', kBelow15);
      break;
    case 2:
      if (!shown("EditPanel")) return;
      hidePointers();
      act.step = 3;
      [[fallthrough]];
    case 3:
      if (!idle("uiItemTypeList")) return;
      break;
    case 4:
      playTalk("チュートリアル4-2");
      break;
    case 5:
      if (!talkOver()) return;
      break;
    case 6:
      if (placedFacilities() < 1) return;
      break;
    case 7:
      playTalk("チュートリアル4-3");
      break;
    case 8:
      if (!talkOver()) return;
      break;
    case 9:
      if (!foundHidden("EditPanel")) return pointAtEditExit();
      hidePointers();
      saveLessonEnd(5);
      changeAction<ACT_SCENE7>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- Talk

void plugOpeningImp::action(ACT_SCENE7&, call::ActionStart) {
  showTaught(taughtBefore(7));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE7& act, call::ActionLoop) {
  switch (act.step) {
    case 0:
      playTalk("チュートリアル5-1");
      break;
    case 1:
      if (!talkOver()) return;
      break;
    case 2:
      playTalk("チュートリアル5-2");
      break;
    case 3:
      if (!talkOver()) return;
      break;
    case 4:
      saveLessonEnd(6);
      changeAction<ACT_SCENE8>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- The item draw

void plugOpeningImp::action(ACT_SCENE8&, call::ActionStart) {
  showTaught(taughtBefore(8));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE8& act, call::ActionLoop) {
  static const char* const kDrawn = "街灯L1_1";
  switch (act.step) {
    case 0:
      playTalk("チュートリアル6-1");
      introduce(Container::BottomRight, "BT_GACHA", false);
      pointAt(Container::BottomRight, "BT_GACHA", 'D', kBelow15);
      break;
    case 1:
      if (!talkOver()) return;
      break;
    case 2:
      if (!found("dlgGachaItem")) return;
      hidePointers();
      act.step = 3;
      [[fallthrough]];
    case 3:
      if (!dialogOpened("dlgGachaItem")) return;
      break;
    case 4:
      playTalk("チュートリアル6-2");
      break;
    case 5:
      if (!talkOver()) return;
      break;
    case 6:
      if (!found(kDrawn)) return;
      hidePointers();
      break;
    case 7:
      playTalk("チュートリアル6-3");
      break;
    case 8:
      if (!talkOver()) return;
      act.step = 9;
      [[fallthrough]];
    case 9:
      if (!gone(kDrawn)) return;
      break;
    case 10:
      if (!found(kDrawn)) return;
      hidePointers();
      break;
    case 11:
      playTalk("チュートリアル6-4");
      break;
    case 12:
      if (!talkOver()) return;
      break;
    case 13:
      if (!gone("dlgGachaItem")) return;
      break;
    case 14:
      playTalk("チュートリアル6-5");
      break;
    case 15:
      if (!talkOver()) return;
      break;
    case 16:
      saveLessonEnd(7);
      changeAction<ACT_SCENE9>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- Arranging, removing and turning

void plugOpeningImp::action(ACT_SCENE9&, call::ActionStart) {
  showTaught(taughtBefore(9));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE9& act, call::ActionLoop) {
  switch (act.step) {
    case 0:
      if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopMusic();
      setClock(16.0f);
      playTalk("チュートリアル7-1");
      break;
    case 1:
      if (!talkOver()) return;
      pointAt(Container::BottomRight, "BT_EDIT", 'D', kBelow15);
      break;
    case 2:
      if (!shown("EditPanel")) return;
      hidePointers();
      act.step = 3;
      [[fallthrough]];
    case 3:
      if (!idle("uiItemTypeList")) return;
      break;
    case 4:
      playTalk("チュートリアル7-2");
      break;
    case 5:
      if (!talkOver()) return;
      break;
    case 6:
      if (placedFacilities() < 2) return;
      break;
    case 7:
      pointAt(Container::TopLeft, "BT_COST", 'U', kAbove20);
      playTalk("チュートリアル7-3");
      break;
    case 8:
      if (!talkOver()) return;
      hidePointers();
      break;
    case 9:
      introduce(Container::Edit, "BT_DUST", true);
      pointAt(Container::Edit, "BT_DUST", 'U', kAbove20);
      playTalk("チュートリアル7-4");
      break;
    case 10:
      if (!talkOver()) return;
      hidePointers();
      break;
    case 11:
      introduce(Container::Edit, "BT_ROT", true);
      pointAt(Container::Edit, "BT_ROT", 'U', kAbove20);
      playTalk("チュートリアル7-5");
      break;
    case 12:
      if (!talkOver()) return;
      hidePointers();
      break;
    case 13:
      if (!foundHidden("EditPanel")) return pointAtEditExit();
      hidePointers();
      break;
    case 14:
      playTalk("チュートリアル7-6");
      break;
    case 15:
      if (!talkOver()) return;
      saveLessonEnd(8);
      changeAction<ACT_SCENE10>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- Night, the station list and the money

void plugOpeningImp::action(ACT_SCENE10&, call::ActionStart) {
  showTaught(taughtBefore(10));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE10& act, call::ActionLoop) {
  switch (act.step) {
    case 0:
      playTalk("チュートリアル8-1");
      break;
    case 1:
      if (!talkOver()) return;
      break;
    case 2:
      playTalk("チュートリアル8-2");
      break;
    case 3:
      if (!talkOver()) return;
      break;
    case 4:
      setClock(23.0f);
      playTalk("チュートリアル8-3");
      break;
    case 5:
      if (!talkOver()) return;
      introduce(Container::BottomRight, "BT_STATION_CHANGE", false);
      pointAt(Container::BottomRight, "BT_STATION_CHANGE", 'D', kBelow15);
      break;
    case 6:
      if (!shown("uiStationSelect")) return;
      hidePointers();
      break;
    case 7:
      playTalk("チュートリアル8-4");
      break;
    case 8:
      if (!talkOver()) return;
      pointAt(find(uiStationSelectImp::kNewRowName), "BT_ST_NAME", 'D', kBelow15);
      break;
    case 9:
      if (!shown("dlgStationCreate")) return;
      hidePointers();
      break;
    case 10:
      playTalk("チュートリアル8-5");
      break;
    case 11:
      if (!talkOver()) return;
      // From above: from below, the hand would lie on the dialog's "Change" and seem to point
      // at it.
      pointAt(find("dlgStationCreate"), "BT_X", 'D', kBelow15, false);
      break;
    case 12:
      if (!gone("dlgStationCreate")) return;
      pointAt(find("uiStationSelect"), "BT_RETURN", 'D', kBelow15, false);
      break;
    case 13:
      if (!gone("uiStationSelect")) return;
      break;
    case 14:
      playTalk("チュートリアル8-6");
      break;
    case 15:
      if (!talkOver()) return;
      pointAt(Container::TopLeft, "BT_GOLD", 'U', kAbove30);
      break;
    case 16:
      if (!shown("dlgMoneyStatus")) return;
      hidePointers();
      break;
    case 17:
      playTalk("チュートリアル8-7");
      break;
    case 18:
      if (!talkOver()) return;
      pointAt(find("dlgMoneyStatus"), "BT_X", 'D', kBelow15, false);
      break;
    case 19:
      if (!gone("dlgMoneyStatus")) return;
      break;
    case 20:
      saveLessonEnd(9);
      changeAction<ACT_SCENE11>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- The end of a day

void plugOpeningImp::action(ACT_SCENE11&, call::ActionStart) {
  showTaught(taughtBefore(11));
  releaseTouch();
  // Past midnight: the clock runs the day change at its next frame, stopped or not.
  setClock(25.0f);
}

void plugOpeningImp::action(ACT_SCENE11& act, call::ActionLoop) {
  if (act.step >= 3 && act.step <= 8 && !guestLessonLanguage()) act.step = 9;
  switch (act.step) {
    case 0:
      if (!shown("dlgResult")) return;
      break;
    case 1:
      if (!gone("dlgResult")) return;
      break;
    case 2:
      if (!guestLessonLanguage()) {
        act.step = 9;
        return action(act, call::ActionLoop());
      }
      break;
    case 3:
      playTalk("チュートリアル9-1");
      break;
    case 4:
      if (!talkOver()) return;
      pointAt(Container::TopLeft, "BT_PEOPLE", 'U', kAbove30);
      break;
    case 5:
      if (!shown("dlgGuestStatus")) return;
      hidePointers();
      break;
    case 6:
      playTalk("チュートリアル9-2");
      break;
    case 7:
      if (!talkOver()) return;
      pointAt(find("dlgGuestStatus"), "BT_X", 'D', kBelow15, false);
      break;
    case 8:
      if (!gone("dlgGuestStatus")) return;
      break;
    case 9:
      playTalk("チュートリアル9-3");
      break;
    case 10:
      if (!talkOver()) return;
      break;
    case 11:
      saveLessonEnd(10);
      changeAction<ACT_SCENE12>();
      break;
    default:
      return;
  }
  ++act.step;
}

// ---- Send-off

void plugOpeningImp::action(ACT_SCENE12&, call::ActionStart) {
  showTaught(taughtBefore(12));
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE12& act, call::ActionLoop) {
  GameStatus* st = status();
  switch (act.step) {
    case 0:
      showHelp("TU30");
      break;
    case 1:
      if (!helpOver()) return;
      showHelp("TU31");
      break;
    case 2:
      if (!helpOver()) return;
      showHelp("TU33");
      if (st) st->money += 12000;
      break;
    case 3:
      if (!helpOver()) return;
      showHelp("TU32");
      if (st) st->money += 10000;
      break;
    case 4:
      if (!helpOver()) return;
      playTalk("チュートリアル9-4");
      break;
    case 5:
      if (!talkOver()) return;
      break;
    case 6:
      saveLessonEnd(11);
      changeAction<ACT_END>();
      break;
    default:
      return;
  }
  ++act.step;
}

}  // namespace game
