/// @file The system menu.
#include "game/dlg/dlgSystemMenuImp.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "platform/SystemManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds the menu from its layout, sets its boxes from the game status and the audio manager, and
// turns button taps into actions. The sound box acts as soon as it changes, whereas the two
// auto-play options are read only when auto-play is started and a language only takes effect on
// its change button. For the language, a tapped list entry leaves its code in m_code and
// onLangChange() applies it later. Opening the menu and onAutoPlay() are opposites: one clears the
// auto-play flag and shows the HUD, the other sets the flag and hides it.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgSystemMenuImp>("game::dlgBase", "dlgSystemMenu");
});

constexpr const char* kClickSound = "sound/se/push.mp3";
constexpr float kClickVolume = 0.6f;
constexpr const char* kHud = "uiMainPanel";

// The label is a message key, so the names shown follow the current language; the code is what
// setLanguageCode() receives. The list shows the entries in this order.
const struct {
  const char* label;
  const char* code;
} kLanguages[] = {{"LANG_JP", "ja"}, {"LANG_EN", "en"}, {"LANG_KO", "ko"}, {"LANG_ZH", "zh"},
                  {"LANG_ES", "es"}, {"LANG_ID", "id"}, {"LANG_HI", "hi"}, {"LANG_DE", "de"}};

// The game manager decides whether a touch counts as a finished tap; without a manager no button
// reacts.
bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

GameStatus* status() { return game::currentGameStatus(); }

// Without a system manager the answer is no, which hides the privacy policy and the manual.
bool isJapanese() {
  gc::SystemManager* system = gc::SystemManager::getReference();
  return system && system->isJapanCode();
}
}  // namespace

std::string dlgSystemMenuImp::manualUrl() {
  const char* configured = std::getenv(kManualSetting);
  // A setting that exists but is empty counts as not set.
  return (configured && *configured) ? configured : kDefaultManualUrl;
}

dlgSystemMenuImp::dlgSystemMenuImp(va_list args) {
  (void)va_arg(args, void*);  // the HUD that opened it, which the menu does not call back
  // A float passed through variable arguments arrives as a double and must be read as one. The
  // pointer before it has to be read first even though it is unused, or x and y would be taken
  // from the wrong places.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();
  util::setVisible(layout, "BT_DEBUG", false);
  char version[32];
  // The float 1.94 is not exact, but two decimals print it as "ver 1.94".
  std::snprintf(version, sizeof version, "ver %.2f", static_cast<double>(kVersion));
  util::setWidgetText(layout, "LA_VERSION", version);

  // Ties a button name to a member function. The inner listener holds its own copy of the handler,
  // so it stays valid after this local helper is gone.
  auto on = [this, layout](const char* name,
                           void (dlgSystemMenuImp::*handler)(engine::Ref*,
                                                             engine::ui::Widget::TouchEventType)) {
    util::setTouchEventListener(
        layout, name, [this, handler](engine::Ref* s, auto t) { (this->*handler)(s, t); });
  };
  on("BT_X", &dlgSystemMenuImp::onClose);
  on("BT_PRIVACYPOLICY", &dlgSystemMenuImp::onPrivacyPolicy);
  // The listener is attached in every language; only the button's visibility depends on it.
  util::setVisible(layout, "BT_PRIVACYPOLICY", isJapanese());
  on("BT_APPSTORE", &dlgSystemMenuImp::onAppStore);
  on("BT_APPSTORE2", &dlgSystemMenuImp::onAppStore);
  on("BT_MANUAL", &dlgSystemMenuImp::onManual);
  util::setVisible(layout, "BT_MANUAL", isJapanese());
  on("BT_SAVEUPLOAD", &dlgSystemMenuImp::onSaveUpload);
  on("BT_SAVEDOWNLOAD", &dlgSystemMenuImp::onSaveDownload);
  on("BT_AUTOPLAY", &dlgSystemMenuImp::onAutoPlay);
  on("BT_LANGCHANGE", &dlgSystemMenuImp::onLangChange);

  if (engine::Node* ui = uiNode()) {
    ui->addChild(this);
    util::setVisible(ui, kHud, true);
  }
  GameStatus* game = status();
  // Only the running flag is cleared. The daily and event options keep their values and are shown
  // in the two boxes below.
  if (game) game->autoPlay = 0;
  util::setCheckSelected(layout, "CH_DAILY", game && game->autoPlayDaily);
  util::setCheckSelected(layout, "CH_EVENT", game && game->autoPlayEvent);

  gc::AudioManager* audio = gc::AudioManager::getReference();
  // The box means "sound on", the reverse of the mute flag, so the listener below mutes when it is
  // unselected.
  util::setCheckSelected(layout, "CH_PLAY_SND", audio && !audio->isMute());
  if (auto* sound =
          dynamic_cast<engine::ui::CheckBox*>(util::findChildByName(layout, "CH_PLAY_SND", true))) {
    sound->addEventListener([](engine::Ref*, engine::ui::CheckBox::EventType type) {
      if (gc::AudioManager* mixer = gc::AudioManager::getReference())
        mixer->setMute(type == engine::ui::CheckBox::EventType::UNSELECTED);
    });
  }

  if (auto* list =
          dynamic_cast<engine::ui::ListView*>(util::findChildByName(layout, "LV_LANG", true))) {
    // Two listeners share one tap on the list: this one plays the sound and recolours the entries,
    // while each entry's own listener from addLang() stores the code.
    list->addEventListener(engine::ui::ListView::EventCallback(
        [this](engine::Ref* s, engine::ui::ListView::EventType t) { onTypeSelect(s, t); }));
    for (const auto& language : kLanguages) addLang(list, message(language.label), language.code);
  }
}

void dlgSystemMenuImp::addLang(engine::ui::ListView* list, const std::string& label,
                               const std::string& code) {
  engine::ui::Text* entry = engine::ui::Text::create(label, "res/ui/font_main.otf", 30);
  entry->setTextColor(engine::Color4B(255, 255, 255, 255));
  entry->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  entry->setTouchEnabled(true);
  // The automatic size is switched off before the fixed one is set. The row is then 500 wide for
  // every language, which makes centring visible and lets a tap beside a short name count.
  entry->ignoreContentAdaptWithSize(false);
  entry->setContentSize(engine::Size(500, entry->getVirtualRendererSize().height));
  entry->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
  // The code is captured by value, because the parameter refers to a temporary string that is gone
  // when addLang() returns.
  entry->addTouchEventListener([this, code](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) m_code = code;
  });
  list->pushBackCustomItem(entry);
}

void dlgSystemMenuImp::onTypeSelect(engine::Ref* sender, engine::ui::ListView::EventType type) {
  if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
  auto* list = dynamic_cast<engine::ui::ListView*>(sender);
  if (!list) return;
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playSound(kClickSound, false, kClickVolume);
  // All entries go back to white first, so that only the latest pick stays red.
  for (engine::ui::Widget* item : list->getItems()) item->setColor(engine::Color3B(255, 255, 255));
  if (engine::ui::Widget* picked = list->getItem(list->getCurSelectedIndex()))
    picked->setColor(engine::Color3B(255, 0, 0));
}

void dlgSystemMenuImp::onClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) closeAnime();
}

void dlgSystemMenuImp::onPrivacyPolicy(engine::Ref* sender,
                                       engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type))
    (void)zul::NewArgClass<dlgBase>("dlgScrollText", "PRVT000", "PRVT001");
}

void dlgSystemMenuImp::onAppStore(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) (void)zul::NewClass<zul::ClassBase>("OpenRevue");
}

void dlgSystemMenuImp::onManual(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!completedTap(sender, type)) return;
  // The string is held in a local so that the pointer passed on stays valid through the call; a
  // std::string itself cannot go through variable arguments.
  const std::string url = manualUrl();
  (void)zul::NewArgClass<zul::ClassArgBase>("OpenBrowser", url.c_str());
}

// The backup dialog is made before this menu starts to close, and both backup buttons share this
// order.
void dlgSystemMenuImp::openBackup(const char* name) {
  (void)zul::NewArgClass<dlgBase>(name);
  closeAnime();
}

void dlgSystemMenuImp::onSaveUpload(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) openBackup("dlgSaveUpload");
}

void dlgSystemMenuImp::onSaveDownload(engine::Ref* sender,
                                      engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) openBackup("dlgSaveDownload");
}

void dlgSystemMenuImp::onAutoPlay(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!completedTap(sender, type)) return;
  if (GameStatus* game = status()) {
    game->autoPlay = 1;
    // This is where the option boxes are read back. Closing the menu with BT_X instead leaves the
    // stored options as they were.
    game->autoPlayDaily = util::isCheckSelected(getLayout(), "CH_DAILY") ? 1 : 0;
    game->autoPlayEvent = util::isCheckSelected(getLayout(), "CH_EVENT") ? 1 : 0;
  }
  if (engine::Node* ui = uiNode()) util::setVisible(ui, kHud, false);
  closeAnime();
}

void dlgSystemMenuImp::onLangChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!completedTap(sender, type)) return;
  // An empty code would be stored as the language and leave every text without one.
  if (m_code.empty()) return;
  // What was played since the last save is kept: the change reloads the tables and, at the
  // station start, the game from its files.
  if (DataManager* data = DataManager::getReference()) data->backgroundSave();
  if (gc::SystemManager* system = gc::SystemManager::getReference())
    system->setLanguageCode(m_code);
  // Loading comes after the language code is set, or the tables would be read again for the old
  // language.
  if (DataManager* data = DataManager::getReference()) data->load();
  closeAnime();
}

}  // namespace game
