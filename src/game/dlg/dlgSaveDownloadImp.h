/// @file The cloud backup restore: a backup number (and the user id) fetched from the server
/// with a signed request, the save files replaced by the backup's, and the program ended so
/// that the next start loads the restored game.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgSaveDownload"), arguments ignored; opens from the screen centre. While it
/// lives the clock stands still and going to the background saves nothing; after a restore
/// neither comes back, so nothing in memory is written over the restored files before the end.
class dlgSaveDownloadImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UISaveDownload.csb";
  static constexpr const char* kPath = "train/save_download2.rb?id=";
  /// The setting that holds the text the server expects in front of the backup number when it
  /// checks a request's signature; unset, the number is signed alone.
  static constexpr const char* kSignatureSetting = "STATION_BACKUP_SIGNATURE_PREFIX";

  /// The request signature of a backup number as typed, in decimal.
  static std::string signature(const std::string& number);

  explicit dlgSaveDownloadImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void userInput(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void numberInput(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void download(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  /// BT_OK only while a backup number is typed.
  void renewal();

  bool isRestored() const { return m_restored; }

 protected:
  ~dlgSaveDownloadImp() override;

 private:
  void onAnswer(int code, const char* data, int length);
  void setButtons(bool enabled);
  void openInput(const std::string& placeholder, const char* target);

  bool m_waiting = false;   // a request is out
  bool m_restored = false;  // the saves on disk are the backup's now
};

}  // namespace game
