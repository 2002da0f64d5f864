/// @file The colour development dialog of the depot: a random colour for 3000 gold, or a
/// rewarded video that leads to the colour mixing dialog.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "game/dlg/uiDialogBase.h"
#include "gc/SystemMessage.h"

namespace game {

/// Registered as "dlgTrainColorMake", made with one int: the palette that takes the colour.
/// Closing it with its close button saves the player state and the palettes.
class dlgTrainColorMakeImp : public uiDialogBase, public gc::SystemMessage {
 public:
  static constexpr const char* kLayout = "res/UITrainMakeColor.csb";
  static constexpr std::int64_t kRandomPrice = 3000;
  static constexpr const char* kRewardTag = "ColorMake";

  explicit dlgTrainColorMakeImp(va_list args);

  void message(gc::sysAdStatus& msg);
  int getPalette() const { return m_palette; }

 protected:
  ~dlgTrainColorMakeImp() override = default;

 private:
  using Touch = engine::ui::Widget::TouchEventType;
  void touchClose(engine::Ref* sender, Touch type);
  void touchColorRand(engine::Ref* sender, Touch type);
  void touchColorMake(engine::Ref* sender, Touch type);

  int m_palette = 0;
};

}  // namespace game
