/// @file What the developer list panels share.
#include "devtools/DevList.h"

#include "devtools/DevMenu.h"
#include "game/ui/uiBase.h"

namespace game {
namespace devtools {

engine::ui::ListView* makeList(uiBase& panel, float margin) {
  engine::ui::ListView* list = engine::ui::ListView::create();
  ::devtools::styleBlackList(*list, margin);
  panel.addChild(list);
  return list;
}

engine::ui::Button* makeRow(const std::string& title, float fontSize) {
  return ::devtools::titleButton(title, "", fontSize);
}

}  // namespace devtools
}  // namespace game
