/// @file The colour mixing dialog: the player picks a brightness and a base colour, and a
/// colour is drawn inside the band they span; confirming hands it to the new-colour dialog.
#pragma once

#include <cstdarg>

#include "engine/base/Color.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/SystemMessage.h"
#include "util/CheckBoxGroup.h"

namespace game {

/// Registered as "dlgTrainColorMazeMaze", made with one int: the palette that takes the colour.
/// It changes no saved state itself.
class dlgTrainColorMazeMazeImp : public uiDialogBase, public gc::SystemMessage {
 public:
  static constexpr const char* kLayout = "res/UITrainMazeMazeColor.csb";
  static constexpr int kPanelNum = 6;

  /// The channels redrawn inside the band and the preview gradients, by the key colour.
  struct Band {
    bool red, green, blue;
    int panels;  // how many of PL_S0.. are shown
    engine::Color3B start[kPanelNum];
    engine::Color3B end[kPanelNum];
  };
  /// For the band from bottom to top (top = 255 bright, 127 dark; bottom = top - 127).
  static Band bandOf(const engine::Color3B& key, int top, int bottom);

  explicit dlgTrainColorMazeMazeImp(va_list args);

  void onSelectChange(engine::ui::CheckBox* box);
  const engine::Color4B& getMixedColour() const { return m_mixed; }
  int getPalette() const { return m_palette; }

 protected:
  ~dlgTrainColorMazeMazeImp() override = default;

 private:
  using Touch = engine::ui::Widget::TouchEventType;
  void touchMake(engine::Ref* sender, Touch type);
  void touchClose(engine::Ref* sender, Touch type);

  util::CheckBoxGroup m_colourGroup;
  util::CheckBoxGroup m_brightGroup;
  int m_palette = 0;
  engine::Color4B m_mixed{0, 0, 0, 0};
};

}  // namespace game
