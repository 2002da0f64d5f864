/// @file The test language list.
#include "devtools/LanguageSelectScene.h"

#include <cstdio>

#include "devtools/DevMenu.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/data/DataManager.h"
#include "game/scene/SceneCaches.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "platform/SystemManager.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, LanguageSelectScene>("gc::SceneBase", "test::LanguageSelectScene");
});

}  // namespace

LanguageSelectScene::LanguageSelectScene() {
  const engine::Size screen(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT);
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(screen);
  addChild(layout);

  listView = engine::ui::ListView::create();
  listView->setTouchEnabled(true);
  listView->setBounceEnabled(false);
  listView->setContentSize(screen);
  listView->setItemsMargin(kItemsMargin);
  listView->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
  addChild(listView);
  for (const Language& language : kLanguages) addMenu(language.label, language.code);
}

void LanguageSelectScene::addMenu(const std::string& label, const std::string& code) {
  char title[128];
  std::snprintf(title, sizeof title, "%s(%s)", label.c_str(), code.c_str());
  engine::ui::Button* button = devtools::titleButton(title, kFont, kFontSize);
  button->addTouchEventListener([code](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!devtools::isRelease(type)) return;
    // Asks for the rest scene, which the return below supersedes in the same frame.
    if (gc::SystemManager* system = gc::SystemManager::getReference())
      system->setLanguageCode(code);
    if (game::DataManager* data = game::DataManager::getReference()) data->load();
    // The caches only: the font rasteriser stays up, since the labels still on screen hold
    // faces of it.
    game::purgeSceneCaches();
    if (gc::SceneManager* scenes = gc::SceneManager::getReference()) (void)scenes->backScene();
  });
  listView->pushBackCustomItem(button);
}

}  // namespace test
