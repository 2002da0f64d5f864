/// @file The boot scene: brings up the managers, reads the model lists, master data, sounds and
/// save, then leaves for the language choice on a first run or for the station.
#pragma once

#include <string>

#include "gc/SceneBase.h"

namespace game {

/// Registered as "game::StartScene"; the launch starts it. It shows nothing of its own: all its
/// work runs once, when its entry transition has finished.
class StartScene : public gc::SceneBase {
 public:
  static constexpr const char* kModelLists[] = {
      "model/model.xml",         "model/model_chara.xml",   "model/model_bg.xml",
      "model/model_king.xml",    "model/model_yohu.xml",    "model/model_summer.xml",
      "model/model_meruhen.xml", "model/model_vc.xml",      "model/model_ruins.xml",
      "model/model_2023.xml",    "model/model_2023_02.xml",
  };
  static constexpr const char* kShaderList = "model/shader.xml";
  /// The effects heard most often, loaded before the first scene needs them.
  static constexpr const char* kPreloadSounds[] = {
      "sound/se/attr.mp3",          "sound/se/gold.m4a",    "sound/se/gold2.m4a",
      "sound/se/rain1.m4a",         "sound/se/push.mp3",    "sound/se/talk.mp3",
      "sound/se/phone_calling.mp3", "sound/se/wave_01.mp3", "sound/se/wave_02.mp3",
  };
  /// The backend keys are never built in; they come from these settings of the environment
  /// (empty, and the backend stays unused, when unset).
  static constexpr const char* kApplicationKeySetting = "STATION_NCMB_APPLICATION_KEY";
  static constexpr const char* kClientKeySetting = "STATION_NCMB_CLIENT_KEY";

  /// For development: a registered scene that the boot opens in place of its own next scene,
  /// which stays beneath it in the history to be gone back to. Empty: none.
  static void setSceneAfterBoot(std::string name);
  static const std::string& sceneAfterBoot();

  void onEnterTransitionDidFinish() override;

 private:
  void boot();

  bool m_booted = false;
};

}  // namespace game
