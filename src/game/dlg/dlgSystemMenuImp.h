/// @file The system menu: version, display language, sound, auto-play with its two options,
/// the cloud backup, the store page, and (in Japanese) the privacy policy and the manual.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgSystemMenu") with (creator pointer, x, y): the pointer is not used, (x, y)
/// is the opening point. Opening the menu ends auto-play and shows the HUD again. The clock
/// runs on while it is open.
class dlgSystemMenuImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UISystemMenu.csb";
  static constexpr float kVersion = 1.94f;
  /// The setting that holds the online manual's address.
  static constexpr const char* kManualSetting = "STATION_MANUAL_URL";
  static constexpr const char* kDefaultManualUrl = "https://station-game.invalid/manual/";

  /// The manual's address: the setting when set, else the built-in default.
  static std::string manualUrl();

  explicit dlgSystemMenuImp(va_list args);

  void onClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onPrivacyPolicy(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onAppStore(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onManual(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onSaveUpload(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onSaveDownload(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onAutoPlay(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  /// Applies the picked language; with none picked yet the tap changes nothing.
  void onLangChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onTypeSelect(engine::Ref* sender, engine::ui::ListView::EventType type);
  void addLang(engine::ui::ListView* list, const std::string& label, const std::string& code);

  const std::string& getPickedCode() const { return m_code; }

 protected:
  ~dlgSystemMenuImp() override = default;

 private:
  void openBackup(const char* name);

  std::string m_code;
};

}  // namespace game
