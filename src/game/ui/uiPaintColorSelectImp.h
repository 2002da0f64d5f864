/// @file The paint colour menu of the depot: the three colour palettes on tabs; a tap on a
/// colour paints the menu's train part at once, and the player's palettes start with a row
/// that makes a new colour.
#pragma once

#include <cstdarg>

#include "engine/base/Color.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiPaintColorSelect", made with one int: the train part its colours paint.
/// The creator adds it to the UI node. Palette 0 holds the preset colours, 1 and 2 the
/// player's; the tab index is the palette index. Every row is built at once.
class uiPaintColorSelectImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kLayout = "res/UIPaintColorList.csb";
  static constexpr const char* kColorRowLayout = "res/UITrainPaintColor.csb";
  static constexpr const char* kBuyRowLayout = "res/UITrainPaintColorBuy.csb";
  static constexpr int kTabNum = 5;

  class UITrainPart : public engine::ui::Layout {
   public:
    UITrainPart(int part, const engine::Color3B& colour);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    const engine::Color3B& getColour() const { return m_colour; }

   private:
    int m_part;
    engine::Color3B m_colour;
  };

  class UIBuyColor : public engine::ui::Layout {
   public:
    UIBuyColor(uiPaintColorSelectImp* owner, int palette);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

   private:
    uiPaintColorSelectImp* m_owner;
    int m_palette;
  };

  explicit uiPaintColorSelectImp(va_list args);

  void setTab(int tab);
  /// Rebuilds the list for the current tab.
  void updatePalette();
  void selectedCheck(engine::Ref* sender, engine::ui::CheckBox::EventType type);
  void onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void inputWait(float dt);
  void message(msgColorBuy& msg);

  int getTab() const { return m_tab; }
  int getPart() const { return m_part; }
  engine::ui::ListView* getList() const { return m_list; }

 protected:
  ~uiPaintColorSelectImp() override = default;

 private:
  void lockInput();

  int m_part = 0;
  int m_tab = 0;
  engine::Node* m_layout = nullptr;        // child
  engine::ui::ListView* m_list = nullptr;  // in the layout
  int m_heldLocks = 0;
};

}  // namespace game
