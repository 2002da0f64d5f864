/// @file The text input: a darkened, touch-blocking mask with one edit box in the middle of the
/// screen whose keyboard opens at once; the return key hands the text to the callback.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/EditBox.h"
#include "game/dlg/dlgInputBase.h"

namespace game {

/// Made by name ("dlgStringInput") with (placeholder, initial text), both const char*. The
/// text is at most 20 characters, counted as characters (a Japanese name is cut between
/// them), and is passed on as typed, empty or not. The edit box belongs to the running scene,
/// not to the dialog, and leaves it with the dialog.
class dlgStringInputImp : public dlgInputBase, public engine::ui::EditBoxDelegate {
 public:
  static constexpr const char* kBackground = "res/ui/inputback.png";
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kFontSize = 40.0f;
  static constexpr float kWidth = 700.0f;
  static constexpr float kHeight = 100.0f;
  static constexpr int kMaxLength = 20;

  explicit dlgStringInputImp(va_list args);

  void setReturn(std::function<void(std::string)> onText) override;

  void editBoxEditingDidBegin(engine::ui::EditBox* /*editBox*/) override {}
  void editBoxEditingDidEnd(engine::ui::EditBox* /*editBox*/) override {}
  void editBoxTextChanged(engine::ui::EditBox* /*editBox*/, const std::string& /*text*/) override {}
  /// The text goes to the callback while the dialog is still shown; then it closes at once.
  void editBoxReturn(engine::ui::EditBox* editBox) override;

  engine::ui::EditBox* getEditBox() const { return m_editBox.get(); }

 protected:
  ~dlgStringInputImp() override;

 private:
  std::function<void(std::string)> m_onText;
  engine::RefPtr<engine::ui::EditBox> m_editBox;
};

}  // namespace game
