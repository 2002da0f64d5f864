/// @file The developer's talk player.
#include "devtools/uiTalkDebugImp.h"

#include <vector>

#include "devtools/DevList.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/TalkScene.h"
#include "game/plug/plugBase.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Shows one button per talk scene and, when one is pressed, starts that scene through
// plugTalkEvent and removes the panel. The button's title doubles as the key: the constructor
// writes the scene's name there and onPlay reads it back.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiTalkDebugImp>("game::uiBase", uiTalkDebugImp::kName);
});

}  // namespace

uiTalkDebugImp::uiTalkDebugImp(va_list /*args*/) {
  setBlackMask(true, 128);
  m_list = devtools::makeList(*this, kItemsMargin);
  DataManager* data = DataManager::getReference();
  if (!data) return;
  const std::vector<TALK_SCE> scenes = data->getTalkSceneList();
  for (const TALK_SCE& scene : scenes) addMenu(scene.name, "");
}

void uiTalkDebugImp::addMenu(const std::string& title, const char* userData) {
  engine::ui::Button* button = devtools::makeRow(title, kTitleSize);
  // The pointer is stored as given, so its text must outlive the button; the constructor passes a
  // string literal, which does. onPlay does not read it.
  button->setUserData(const_cast<char*>(userData));
  button->addTouchEventListener(
      [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { onPlay(s, t); });
  m_list->pushBackCustomItem(button);
}

void uiTalkDebugImp::onPlay(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<engine::ui::Button*>(sender);
  if (!button) return;
  // A title shortened or decorated for display would no longer name the scene to play.
  const std::string name = button->getTitleText();
  (void)zul::NewArgClass<plugBase>("plugTalkEvent", name.c_str());  // it puts itself on screen
  retain();  // the callback still runs inside the panel
  removeFromParent();
  autorelease();
}

}  // namespace game
