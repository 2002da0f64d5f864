/// @file The cloud backup upload: the player's user id, and one upload of the save files as
/// an archive, answered with the backup number under which the server keeps it.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"
#include "platform/ApiMessage.h"

namespace gc {
class ApiRequest;
}

namespace game {

/// Made by name ("dlgSaveUpload"), arguments ignored; opens from the screen centre. While it
/// lives the clock stands still and going to the background saves nothing, so the archive and
/// the game in memory stay the same. An answer that comes after the dialog is gone is dropped.
class dlgSaveUploadImp : public uiDialogBase, public gc::ApiMessage {
 public:
  static constexpr const char* kLayout = "res/UISaveUpload.csb";
  static constexpr const char* kPath = "train/save_upload3.rb";

  explicit dlgSaveUploadImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void userInput(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void upload(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  /// A failed upload that the request hands to no callback (no answer, or not 2xx).
  void message(gc::msgApiError& msg);
  using dlgBase::message;

 protected:
  ~dlgSaveUploadImp() override;

 private:
  void onAnswer(int code, const std::string& body);
  /// Shows the failure and lets the player try again.
  void failed(int code, const char* messageId);

  gc::ApiRequest* m_request = nullptr;  // the upload in flight; it releases itself
};

}  // namespace game
