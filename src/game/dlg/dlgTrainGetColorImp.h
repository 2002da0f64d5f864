/// @file The new-colour dialog: the colour counts up channel by channel, and a tap on one of
/// the palette's eight slots stores it there.
#pragma once

#include <cstdarg>

#include "engine/base/Color.h"
#include "engine/ui/Layout.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/NodeBase.h"
#include "zul/Action.h"

namespace game {

/// Registered as "dlgTrainGetColor", made with an int (the palette) and a pointer to the
/// colour (engine::Color4B, copied at once). Every stored slot is announced with
/// game::msgColorBuy and written to storage straight away.
class dlgTrainGetColorImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIGetColor.csb";
  static constexpr const char* kSlotLayout = "res/UITrainPaintColor.csb";

  /// The steps of the count-up.
  enum Step { kWait, kRed, kGreen, kBlue, kTitle, kDone };

  struct ACT_Start : call::Action {
    ACT_Start() : Action("ACT_Start") {}
  };

  class UIColorStock : public gc::NodeBase<engine::ui::Layout> {
   public:
    UIColorStock(dlgTrainGetColorImp* owner, int palette, int slot, const engine::Color4B& colour);
    void update();
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    const engine::Color4B& getColour() const { return m_colour; }

   private:
    dlgTrainGetColorImp* m_owner;  // an ancestor: the row never outlives it
    int m_palette;
    engine::Color4B m_colour;
    int m_slot;
  };

  explicit dlgTrainGetColorImp(va_list args);

  void onExecute(float) override {}
  void colorUpdate();

  void action(ACT_Start& act, call::ActionStart);
  void action(ACT_Start& act, call::ActionLoop);
  void action(ACT_Start& act, call::ActionEnd);

  const engine::Color4B& getNewColour() const { return m_new; }
  const engine::Color4B& getShownColour() const { return m_shown; }
  int getPalette() const { return m_palette; }

 protected:
  ~dlgTrainGetColorImp() override = default;

 private:
  /// One channel's count: true once it has reached its target.
  bool countUp(std::uint8_t& shown, std::uint8_t target, call::Action& act);

  int m_palette = 0;
  engine::Color4B m_new{0, 0, 0, 0};
  engine::Color4B m_shown{0, 0, 0, 0};
  float m_progress = 0.0f;
};

}  // namespace game
