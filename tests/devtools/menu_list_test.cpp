/// @file The developer menu, the experiment menu and the test language list, opened after the
/// game's own boot as `--scene` opens them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DevSceneFixture.h"
#include "devtools/BasicScene.h"
#include "devtools/LanguageSelectScene.h"
#include "devtools/MenuListScene.h"
#include "devtools/SoundTestScene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/text/Label.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/LanguageSelectScene.h"
#include "gc/SceneManager.h"

namespace {

using devtest::frames;
using devtest::tap;
using devtest::waitFor;

// The captions in list order. The cast is unchecked, so each item of the list has to be a Button;
// another kind of widget here would be undefined behaviour.
std::vector<std::string> titles(engine::ui::ListView* list) {
  std::vector<std::string> all;
  for (engine::ui::Widget* item : list->getItems())
    all.push_back(static_cast<engine::ui::Button*>(item)->getTitleText());
  return all;
}

/// The texts the menu has shown, in the order they came.
std::vector<engine::Label*> messages(engine::Node* scene) {
  // Only the scene's direct children are looked at, and the dynamic_cast passes over those that
  // are not labels, so a label nested deeper would not be counted.
  std::vector<engine::Label*> shown;
  for (engine::Node* child : scene->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) shown.push_back(label);
  return shown;
}

// Reads the whole file in binary, so two results can be compared byte for byte. A file that cannot
// be opened gives an empty string, which is why callers check for emptiness before they trust a
// comparison.
std::string fileText(const std::string& name) {
  std::ifstream in(stationtest::writableDir() + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Asks the manager anew on each call, so no test keeps a reference to the status across a tap, a
// save or a load. The manager must already exist, since the result is dereferenced unchecked.
game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }

class MenuListTest : public devtest::DevSceneTest {
 protected:
  // Starts the game at the menu and waits until it is the running scene. The result can be null,
  // so each test asserts on it before using the list.
  test::MenuListScene* openMenu() {
    launch("test::MenuListScene");
    return waitFor<test::MenuListScene>();
  }
};

TEST_F(MenuListTest, EntriesOpenTheirScenesOverTheMenuWhichComesBack) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(titles(menu->getListView()),
            (std::vector<std::string>{"ゲーム開始", "チュートリアル完了", "セーブデータ消去",
                                      "頂点ムファ", "通信", "サウンド", "言語選択", "録画開始",
                                      "実験メニュー"}));
  engine::ui::Button* scene = devtest::button(menu->getListView(), "サウンド");
  engine::ui::Button* action = devtest::button(menu->getListView(), "録画開始");
  // The font tells the two kinds of entry apart: one that opens a scene carries kFont, one that
  // acts on the spot has no font name. The size is the same for both.
  EXPECT_EQ(scene->getTitleFontName(), test::MenuListScene::kFont);
  EXPECT_EQ(action->getTitleFontName(), "");
  EXPECT_EQ(scene->getTitleFontSize(), 70.0f);
  EXPECT_EQ(action->getTitleFontSize(), 70.0f);

  tap(menu->getListView(), "サウンド");
  ASSERT_NE(waitFor<test::SoundTestScene>(), nullptr);
  ASSERT_TRUE(gc::SceneManager::getReference()->backScene());
  // The pointer is fetched again after coming back, as the scene that returns need not be the
  // object that was left.
  menu = waitFor<test::MenuListScene>();
  ASSERT_NE(menu, nullptr);

  tap(menu->getListView(), "実験メニュー");
  test::MenuListScene2* lab = waitFor<test::MenuListScene2>();
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(titles(lab->getListView()),
            (std::vector<std::string>{"ベーシック", "ポストエフェクト"}));
  tap(lab->getListView(), "ベーシック");
  EXPECT_NE(waitFor<lab::BasicScene>(), nullptr);
  // Back twice: the experiment menu, then the developer menu.
  ASSERT_TRUE(gc::SceneManager::getReference()->backScene());
  ASSERT_NE(waitFor<test::MenuListScene2>(), nullptr);
  ASSERT_TRUE(gc::SceneManager::getReference()->backScene());
  EXPECT_NE(waitFor<test::MenuListScene>(), nullptr);
}

TEST_F(MenuListTest, AFingerSlidOffBeforeTheReleaseDoesNothing) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // One entry of each kind: one that opens a scene, one that only shows a text and one that
  // rewrites the saves. The last argument of tap makes the finger slide off before it is lifted.
  for (const char* entry : {"サウンド", "録画開始", "セーブデータ消去"})
    tap(menu->getListView(), entry, true);
  // Time for a scene change or a text started by mistake to show itself. The same menu object must
  // still be running, with no label added.
  frames(90);
  EXPECT_EQ(devtest::running<test::MenuListScene>(), menu);
  EXPECT_TRUE(messages(menu).empty());
}

TEST_F(MenuListTest, TutorialDoneSavesTheFinishedPositionOverWhatTheFilesHeld) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // The files get position 5 and money 4321, then memory alone gets money 1. If the entry saved
  // memory as it stood, the file would end with 1; ending with 4321 shows that it loads first,
  // sets the position to 99 and then saves.
  status().tutorialpos = 5;
  status().money = 4321;
  game::DataManager::getReference()->gameSave();
  status().money = 1;  // in memory only: thrown away by the load

  tap(menu->getListView(), "チュートリアル完了");
  // Both values are wiped in memory, so the 99 and 4321 expected below can only come from the
  // files.
  status().tutorialpos = 0;
  status().money = 0;
  game::DataManager::getReference()->gameLoad();
  EXPECT_EQ(status().tutorialpos, 99);
  EXPECT_EQ(status().money, 4321);
  ASSERT_EQ(messages(menu).size(), 1u);
  EXPECT_EQ(messages(menu)[0]->getString(), "チュートリアルを完了しました。");
}

TEST_F(MenuListTest, ClearingTheSaveKeepsTheColourFileAndWritesANewGame) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // The palette goes to a file of its own, apart from the game save, and is changed first so that
  // the file has content to lose.
  status().setPaletteColor(1, 0, engine::Color4B(10, 20, 30, 255));
  ASSERT_TRUE(status().saveColorPalette());
  status().tutorialpos = 99;
  status().money = 4321;
  game::DataManager::getReference()->gameSave();
  const std::string colours = fileText("hrut.cpl");
  ASSERT_FALSE(colours.empty());
  // The played save is kept as text, to show below that the entry wrote something else.
  const std::string played = fileText("hrut.sys");

  tap(menu->getListView(), "セーブデータ消去");
  EXPECT_EQ(fileText("hrut.cpl"), colours);
  const std::string fresh = fileText("hrut.sys");
  // Not empty and not the played text: the entry writes a new save instead of only deleting the
  // old one.
  EXPECT_FALSE(fresh.empty());
  EXPECT_NE(fresh, played);
  status().money = 0;
  game::DataManager::getReference()->gameLoad();
  // The played game had position 99 and money 4321, and neither may come back from the file.
  EXPECT_EQ(status().tutorialpos, 0);
  EXPECT_NE(status().money, 4321);
  ASSERT_EQ(messages(menu).size(), 1u);
  EXPECT_EQ(messages(menu)[0]->getString(), "セーブデータ消去しました。");
}

TEST_F(MenuListTest, QuickCaptureTapsShowOverlappingTextsAndNothingElse) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // The ten frames between taps give each text a different start while all of them are still
  // fading, which the opacity comparison below relies on.
  for (int i = 0; i < 3; ++i) {
    tap(menu->getListView(), "録画開始");
    frames(10);
  }
  const std::vector<engine::Label*> shown = messages(menu);
  ASSERT_EQ(shown.size(), 3u);
  for (engine::Label* label : shown) {
    EXPECT_EQ(label->getString(), "キャプチャーを開始しました。");
    // The texts are not stacked or moved aside: each later one lies exactly over the first.
    EXPECT_EQ(label->getPosition(), shown[0]->getPosition());
  }
  // Each fades from its own start: the first is the faintest.
  EXPECT_LT(shown[0]->getOpacity(), shown[2]->getOpacity());
  // Long enough for the last fade to end as well. The labels fetched earlier are still read after
  // this, so they must stay children of the menu.
  frames(200);
  EXPECT_EQ(messages(menu).size(), 3u) << "faded out, but kept";
  EXPECT_EQ(shown[2]->getOpacity(), 0);
  EXPECT_EQ(devtest::running<test::MenuListScene>(), menu);
}

TEST_F(MenuListTest, ALanguageIsKeptTheDataReloadedAndTheMenuComesBack) {
  test::MenuListScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  tap(menu->getListView(), "言語選択");
  test::LanguageSelectScene* languages = waitFor<test::LanguageSelectScene>();
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(titles(languages->getListView()),
            (std::vector<std::string>{"日本語(ja)", "英語(en)", "中国語(zh)", "韓国語(ko)",
                                      "ロシア語(ru)", "ドイツ語(de)", "インドネシア語(id)",
                                      "ヒンディー語(hi)"}));

  tap(languages->getListView(), "ドイツ語(de)");
  // The return wins over the rest scene that the language change asked for.
  menu = waitFor<test::MenuListScene>();
  ASSERT_NE(menu, nullptr);
  // The stored value is the code in brackets in the tapped title, not the title itself.
  EXPECT_EQ(engine::SettingsStore::instance().getString("languageCode"), "de");
  EXPECT_EQ(game::DataManager::getReference()->getMessage("BG_踏切"), "Bahnübergang");

  // Russian has no texts: the table falls back, and the code is kept all the same.
  tap(menu->getListView(), "言語選択");
  // The language scene was left when the first choice was made, so the old pointer is replaced
  // before its list is used.
  languages = waitFor<test::LanguageSelectScene>();
  ASSERT_NE(languages, nullptr);
  tap(languages->getListView(), "ロシア語(ru)");
  ASSERT_NE(waitFor<test::MenuListScene>(), nullptr);
  EXPECT_EQ(engine::SettingsStore::instance().getString("languageCode"), "ru");
  EXPECT_FALSE(game::DataManager::getReference()->getMessage("BG_踏切").empty());
  // A text that is neither empty nor the German one shows that the data was loaded again for this
  // choice, not left over from the one before.
  EXPECT_NE(game::DataManager::getReference()->getMessage("BG_踏切"), "Bahnübergang");
}

}  // namespace
