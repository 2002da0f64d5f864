/// @file The developer menu and the experiment menu.
#include "devtools/MenuListScene.h"

#include "devtools/DevMenu.h"
#include "engine/action/ColorActions.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "util/FontSprite.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

// Registers both menus by name and fills them with title buttons in their constructors. An entry
// is either a scene name, which sceneButton turns into a request to the scene manager, or a
// callback that works on the saved data or shows a message. Both menus share sceneButton and the
// black list from the developer helpers, and their entries appear in the order in which they are
// added.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, MenuListScene>("gc::SceneBase", "test::MenuListScene");
  gc::EntryCall<gc::SceneBase, MenuListScene2>("gc::SceneBase", "test::MenuListScene2");
});

/// A button that asks for the scene named in its user data; an unregistered name leaves the
/// menu as it is.
engine::ui::Button* sceneButton(const std::string& label, const char* scene) {
  engine::ui::Button* button =
      devtools::titleButton(label, MenuListScene::kFont, MenuListScene::kTitleSize);
  // Just the pointer is stored and it is read back on release, so the string must still exist
  // then; the literals passed by the menus do.
  button->setUserData(const_cast<char*>(scene));
  // The button owns this listener, so the plain pointer to it is good whenever the listener runs.
  button->addTouchEventListener([button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // A tap sends several events; acting on the release alone asks for the scene once.
    if (!devtools::isRelease(type)) return;
    if (gc::SceneManager* scenes = gc::SceneManager::getReference())
      (void)scenes->nextScene(static_cast<const char*>(button->getUserData()), "FadeBlack", 1.0f);
  });
  return button;
}

}  // namespace

MenuListScene::MenuListScene() {
  // The list must exist before the first addMenu, which pushes its button into it.
  listView = devtools::addBlackList(this, kItemsMargin);
  addMenu("ゲーム開始", "game::StationSceneStart");
  addMenu("チュートリアル完了", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!devtools::isRelease(type)) return;
    if (game::DataManager* data = game::DataManager::getReference()) {
      // What is in memory is thrown away: only the position changes against the files.
      data->gameLoad();
      // Set after the load, which would overwrite it, and before the save, which writes it out.
      data->gameData()->tutorialpos = kTutorialDone;
      data->gameSave();
    }
    popMessage("チュートリアルを完了しました。");
  });
  addMenu("セーブデータ消去", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!devtools::isRelease(type)) return;
    if (game::DataManager* data = game::DataManager::getReference()) {
      data->gameClear();
      // The save has to follow the clearing, so that the files take over the emptied state.
      data->gameSave();
    }
    popMessage("セーブデータ消去しました。");
  });
  addMenu("頂点ムファ", "mufa::MufaMainScene");
  addMenu("通信", "test::NCMBTestScene");
  addMenu("サウンド", "test::SoundTestScene");
  addMenu("言語選択", "test::LanguageSelectScene");
  addMenu("録画開始", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!devtools::isRelease(type)) return;
    popMessage("キャプチャーを開始しました。");
    // No platform call of that name exists on any platform yet, so this asks for nothing.
    (void)zul::NewClass<zul::ClassBase>("OsCaptureStart");
  });
  addMenu("実験メニュー", "test::MenuListScene2");
}

void MenuListScene::addMenu(const std::string& label, const char* scene) {
  engine::ui::Button* button = sceneButton(label, scene);
  // Built on the first call and shared by later ones; it maps a character in a title to the
  // picture shown in its place.
  static const util::MojiMap kIcons = {{"♥", "2665.png"}, {"♣", "2663.png"}};
  util::setLabelMojiIcon(button->getTitleRenderer(), kIcons);
  listView->pushBackCustomItem(button);
}

void MenuListScene::addMenu(const std::string& label, TouchCallback callback) {
  engine::ui::Button* button = devtools::titleButton(label, "", kTitleSize);
  // The callback is handed over unfiltered, so it has to check for the release itself, as those in
  // the constructor do.
  button->addTouchEventListener(std::move(callback));
  listView->pushBackCustomItem(button);
}

void MenuListScene::popMessage(const std::string& text) {
  engine::Label* label = engine::Label::createWithSystemFont(text, "", kMessageSize);
  if (!label) return;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2 - 65.0f);
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  // Added after the list, so the message is drawn on top of it.
  addChild(label);
  label->runAction(engine::FadeOut::create(kMessageSeconds));
}

MenuListScene2::MenuListScene2() {
  listView = devtools::addBlackList(this, MenuListScene::kItemsMargin);
  addMenu("ベーシック", "lab::BasicScene");
  addMenu("ポストエフェクト", "lab::PostEffectScene");
}

void MenuListScene2::addMenu(const std::string& label, const char* scene) {
  // Unlike the first menu's entries, these titles get no icon replacement.
  listView->pushBackCustomItem(sceneButton(label, scene));
}

}  // namespace test
