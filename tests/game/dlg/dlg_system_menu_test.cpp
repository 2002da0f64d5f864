/// @file The system menu: what shows in which language, the language list and its button, the
/// sound switch kept across openings, auto-play with its options, the links and the dialogs it
/// opens.
#include "game/dlg/dlgSystemMenuImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgSaveDownloadImp.h"
#include "game/dlg/dlgSaveUploadImp.h"
#include "game/dlg/dlgScrollTextImp.h"
#include "platform/PlatformCall.h"
#include "platform/StaticCall.h"

namespace {

using game::dlgSystemMenuImp;

// The menu is opened on a fake system that holds the language, and a plain node named uiMainPanel
// takes the place of the main panel. The tests tap widgets by name and read the outcome from the
// fakes: the codes set, the loads, the save calls, the mute state and the recorded platform calls.
class DlgSystemMenuTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    system = new stationtest::DialogSystem();
    hud = engine::Node::create();
    hud->setName("uiMainPanel");
    // The node goes under the manager's UI node, which exists only after the base SetUp has run.
    manager->getUINode()->addChild(hud);
  }

  dlgSystemMenuImp* openMenu() {
    auto* menu = open<dlgSystemMenuImp>("dlgSystemMenu", 1700.0f, 1000.0f);
    EXPECT_NE(menu, nullptr);
    run(1.0f);  // the opening flight
    return menu;
  }
  static engine::ui::ListView* languages(dlgSystemMenuImp* menu) {
    // The search goes through the whole layout, and the cast gives null both for a missing node
    // and for one of another kind.
    return dynamic_cast<engine::ui::ListView*>(
        util::findChildByName(menu->getLayout(), "LV_LANG", true));
  }
  void tapEntry(dlgSystemMenuImp* menu, int index) {
    engine::ui::Widget* entry = languages(menu)->getItem(index);
    // In a helper a failed ASSERT leaves only the helper, so the calling test goes on without the
    // tap.
    ASSERT_NE(entry, nullptr);
    const engine::Size& s = entry->getContentSize();
    // The middle of the entry is taken in its own coordinates and converted to world space,
    // because a tap is given in screen terms while the entry sits inside a scrolling list.
    tap(entry->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    frame();
  }
  template <class T>
  T* opened() const {
    // The first match in child order is returned, so a dialog left over from an earlier step would
    // be found in place of a new one. Tests that look twice clear the node in between.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }

  stationtest::DialogSystem* system = nullptr;  // the singletons' teardown deletes it
  engine::Node* hud = nullptr;
};

TEST_F(DlgSystemMenuTest, VersionLanguagesAndTheJapaneseOnlyButtons) {
  for (const char* code : {"ja", "en", "de"}) {
    SCOPED_TRACE(code);
    // The language is set before the menu opens, so each pass checks a menu built for that
    // language.
    system->language = code;
    dlgSystemMenuImp* menu = openMenu();
    const bool ja = std::string(code) == "ja";
    EXPECT_EQ(util::isVisible(menu->getLayout(), "BT_PRIVACYPOLICY"), ja);
    EXPECT_EQ(util::isVisible(menu->getLayout(), "BT_MANUAL"), ja);
    EXPECT_FALSE(util::isVisible(menu->getLayout(), "BT_DEBUG"));
    EXPECT_EQ(util::getWidgetText(menu->getLayout(), "LA_VERSION"), "ver 1.94");
    std::vector<std::string> labels;
    for (engine::ui::Widget* item : languages(menu)->getItems())
      labels.push_back(dynamic_cast<engine::ui::Text*>(item)->getString());
    // The labels and their order are the same in all three languages. The positions matter to the
    // other tests, which pick entries by index: 2 is LANG_KO and 7 is LANG_DE.
    EXPECT_EQ(labels, (std::vector<std::string>{"LANG_JP", "LANG_EN", "LANG_KO", "LANG_ZH",
                                                "LANG_ES", "LANG_ID", "LANG_HI", "LANG_DE"}));
    // Taken out directly, without the closing flight, so the next pass starts with no menu under
    // the node.
    manager->getUINode()->removeChild(menu);
  }
}

TEST_F(DlgSystemMenuTest, APickedLanguageActsOnlyThroughItsButtonAndNothingWithoutOne) {
  dlgSystemMenuImp* menu = openMenu();
  // Nothing has been picked yet, so the button must neither set a code, nor load texts, nor close
  // the menu.
  tapNamed(menu->getLayout(), "BT_LANGCHANGE");
  frame();
  EXPECT_TRUE(system->setCodes.empty());
  EXPECT_EQ(data->loads, 0);
  EXPECT_FALSE(menu->isClosing());

  // The sounds so far are counted first, because the button tapped above may have clicked as well.
  // Only the two picks that follow are measured.
  const int clicks = audio->count("sound/se/push.mp3");
  // Two picks in a row show that the later one replaces the earlier: entry 7 has to turn white
  // again and only entry 2 stays red.
  tapEntry(menu, 7);
  tapEntry(menu, 2);
  EXPECT_EQ(menu->getPickedCode(), "ko");
  EXPECT_EQ(audio->count("sound/se/push.mp3"), clicks + 2);
  const std::vector<engine::ui::Widget*> items = languages(menu)->getItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i]->getColor(),
              i == 2 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255))
        << i;
  EXPECT_TRUE(system->setCodes.empty());  // picking alone changes nothing

  tapNamed(menu->getLayout(), "BT_LANGCHANGE");
  frame();
  // The play since the last save is saved before the change reloads anything.
  EXPECT_EQ(data->saveCalls, std::vector<std::string>{"backgroundSave"});
  EXPECT_EQ(system->setCodes, std::vector<std::string>{"ko"});
  EXPECT_EQ(data->loads, 1);  // the texts of the new language
  EXPECT_TRUE(menu->isClosing());
}

TEST_F(DlgSystemMenuTest, TheSoundSwitchMutesAtOnceAndIsShownAsKept) {
  dlgSystemMenuImp* menu = openMenu();
  EXPECT_TRUE(util::isCheckSelected(menu->getLayout(), "CH_PLAY_SND"));
  tapNamed(menu->getLayout(), "CH_PLAY_SND");
  EXPECT_TRUE(audio->muted);
  // The first menu is destroyed, so the unticked box of the next one can only come from a setting
  // kept outside the menu.
  manager->getUINode()->removeChild(menu);

  menu = openMenu();
  EXPECT_FALSE(util::isCheckSelected(menu->getLayout(), "CH_PLAY_SND"));
  tapNamed(menu->getLayout(), "CH_PLAY_SND");
  EXPECT_FALSE(audio->muted);
}

TEST_F(DlgSystemMenuTest, OpeningEndsAutoPlayAndItsButtonStartsItWithTheTickedOptions) {
  struct Case {
    bool daily, event;
  };
  // The stored options start as the opposite pair: for daily on and event off the status holds
  // daily 0 and event 1. The menu must first show that old choice, and the button must then write
  // both flags the other way round.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.daily) + std::to_string(c.event));
    game::GameStatus& status = data->status;
    status.autoPlay = 1;
    status.autoPlayDaily = c.event;  // the last choice, shown as it was
    status.autoPlayEvent = c.daily;
    // Auto-play hides the panel, so the case starts from that state and expects the mere opening
    // of the menu to show it again.
    hud->setVisible(false);
    dlgSystemMenuImp* menu = openMenu();
    EXPECT_EQ(status.autoPlay, 0);
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(util::isCheckSelected(menu->getLayout(), "CH_DAILY"), c.event);
    EXPECT_EQ(util::isCheckSelected(menu->getLayout(), "CH_EVENT"), c.daily);
    // The ticks are set on the widgets without a tap, so the values that reach the status must be
    // read from the boxes themselves.
    util::setCheckSelected(menu->getLayout(), "CH_DAILY", c.daily);
    util::setCheckSelected(menu->getLayout(), "CH_EVENT", c.event);
    tapNamed(menu->getLayout(), "BT_AUTOPLAY");
    EXPECT_EQ(status.autoPlay, 1);
    EXPECT_EQ(status.autoPlayDaily, c.daily ? 1 : 0);
    EXPECT_EQ(status.autoPlayEvent, c.event ? 1 : 0);
    EXPECT_FALSE(hud->isVisible());
    EXPECT_TRUE(menu->isClosing());
    // The closing flight runs out here, before the next case opens a menu of its own.
    run(1.0f);
  }
}

TEST_F(DlgSystemMenuTest, LinksGoToTheBrowserAndTheOtherButtonsOpenTheirDialogs) {
  engine::JavaBridgeRecorder bridge;
  // The call is registered by method name and signature with an empty result, since it returns
  // nothing. The recorder then keeps the arguments of each call.
  bridge.answer("openBrowser", platform::sig::kStringToVoid, std::monostate{});
  dlgSystemMenuImp* menu = openMenu();
  // All three links are tapped on one menu, so a link has to leave it open.
  for (const char* link : {"BT_APPSTORE", "BT_APPSTORE2", "BT_MANUAL"}) {
    tapNamed(menu->getLayout(), link);
    frame();
  }
  const auto calls = bridge.calls();
  // The count is asserted before the loop indexes into the calls.
  ASSERT_EQ(calls.size(), 3u);
  // The expected addresses come from the game's own functions, so the test checks which button
  // leads to which page and does not repeat the address text.
  const std::string store = platform::storePageUrl();
  const std::string manual = dlgSystemMenuImp::manualUrl();
  const std::string expected[] = {store, store, manual};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].method, "openBrowser");
    ASSERT_EQ(calls[i].args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[i].args[0]), expected[i]) << i;
  }

  tapNamed(menu->getLayout(), "BT_PRIVACYPOLICY");
  frame();
  EXPECT_NE(opened<game::dlgScrollTextImp>(), nullptr);
  EXPECT_FALSE(menu->isClosing());
  // The privacy text opens above a menu that stays open, whereas the two save buttons below close
  // theirs.
  manager->getUINode()->removeChild(opened<game::dlgScrollTextImp>());

  struct Case {
    const char* button;
    bool upload;
  };
  for (const Case& c : {Case{"BT_SAVEUPLOAD", true}, Case{"BT_SAVEDOWNLOAD", false}}) {
    SCOPED_TRACE(c.button);
    menu = openMenu();
    tapNamed(menu->getLayout(), c.button);
    frame();
    EXPECT_TRUE(menu->isClosing());
    if (c.upload)
      EXPECT_NE(opened<game::dlgSaveUploadImp>(), nullptr);
    else
      EXPECT_NE(opened<game::dlgSaveDownloadImp>(), nullptr);
    // Clears the closing menu and the dialog it opened, so that the next case finds only its own.
    manager->getUINode()->removeAllChildren();
    frame();
  }
}

}  // namespace
