/// @file The language choice of the very first start.
#include "game/scene/LanguageSelectScene.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/data/DataManager.h"
#include "game/scene/SceneCaches.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "platform/SystemManager.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, LanguageSelectScene>("gc::SceneBase", "game::LanguageSelectScene");
});

std::string& preAnswer() {
  static std::string code;
  return code;
}

bool isListed(const std::string& code) {
  for (const LanguageSelectScene::Language& language : LanguageSelectScene::kLanguages)
    if (code == language.code) return true;
  return false;
}

void setLanguage(const std::string& code) {
  if (gc::SystemManager* system = gc::SystemManager::getReference()) system->setLanguageCode(code);
  if (DataManager* data = DataManager::getReference()) data->load();
}

}  // namespace

bool LanguageSelectScene::setPreAnswer(const std::string& code) {
  if (!code.empty() && !isListed(code)) return false;
  preAnswer() = code;
  return true;
}

const std::string& LanguageSelectScene::getPreAnswer() { return preAnswer(); }

LanguageSelectScene::LanguageSelectScene() {
  const engine::Size screen(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT);
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(screen);
  addChild(layout);

  // Asks for the rest scene as every language change does; the change to this very scene,
  // still under way, is requested after it and wins.
  setLanguage(kUnchosen);
  gc::SceneBase::onEnter();
  purgeSceneCaches();

  m_listView = engine::ui::ListView::create();
  m_listView->setTouchEnabled(true);
  m_listView->setBounceEnabled(false);
  m_listView->setContentSize(screen);
  m_listView->setItemsMargin(kItemsMargin);
  m_listView->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
  m_listView->setCentredWhenShort(true);
  addChild(m_listView);
  for (const Language& language : kLanguages) addMenu(language.label, language.code);
}

void LanguageSelectScene::addMenu(const std::string& label, const std::string& code) {
  engine::ui::Button* button = engine::ui::Button::create();
  button->setTitleFontName(kFont);
  button->setTitleFontSize(kFontSize);
  button->setTitleText(label);
  button->addTouchEventListener(
      [this, code](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) choose(code);
      });
  m_listView->pushBackCustomItem(button);
}

void LanguageSelectScene::choose(const std::string& code) {
  // A second tap before the scene has gone would start a second station over the first, which
  // is already building its world in the game manager's nodes.
  if (m_chosen) return;
  m_chosen = true;
  setLanguage(code);
  gc::SceneBase::onEnter();
  purgeSceneCaches();
  // Supersedes the rest scene the language change asked for: the station start begins the game.
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    scenes->changeScene("game::StationSceneStart", "FadeBlack", 0.25f);
}

void LanguageSelectScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  const std::string code = preAnswer();
  if (code.empty()) return;
  engine::log(engine::LogLevel::Info, "language \"%s\" chosen in advance", code.c_str());
  // Out of the transition's callback, as a tap would come; the scene is kept until then.
  engine::RefPtr<LanguageSelectScene> self(this);
  engine::MainThreadQueue::instance().post([self, code] { self->choose(code); });
}

}  // namespace game
