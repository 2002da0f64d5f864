/// @file What the player sees of the dialogs, drawn for real at 1280 x 720 from the game's
/// design size: a yes/no box with an inline icon and a help box, the day result with its totals
/// counted up and the system menu, each in Japanese and in English, and the text input with a
/// Japanese name typed.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "game/DesignSizeGolden.h"
#include "game/data/TextData.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgCompanyImp.h"
#include "game/dlg/dlgGetGachaItemImp.h"
#include "game/dlg/dlgResultImp.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/ncmb/NCMBManager.h"
#include "util/TextUtil.h"
#include "zul/CoreInit.h"

namespace {

/// Keeps the result handler so that the test can feed it a ranking page.
class RankingSource : public zul::SingletonImplement<gc::NCMBManager> {
 public:
  // Empty until a dialog registers its handler, so the company test checks it before calling it.
  ResultCallBack callBack;
  void setApplicationKey(const std::string&) override {}
  void setClientKey(const std::string&) override {}
  // The handle is dropped, so nothing here ties the handler to its owner's life: feed it a page
  // only while the dialog is still open.
  void resultCallBack(const zul::OneHandle&, ResultCallBack cb) override {
    callBack = std::move(cb);
  }
  // The requests go nowhere, so no answer arrives on its own and the picture depends only on the
  // page that the test passes in.
  void sendRankingCreate(const Fields&) override {}
  void sendRankingUpdate(const std::string&, const Fields&) override {}
  void sendRankingDelete(const std::string&) override {}
  void sendRankingGet(int, float) override {}
};

// Each test puts its data in place, opens a dialog by its registered name, advances a fixed number
// of equal frames and compares the drawn frame with a stored picture. Whatever a dialog reads
// while it is built must be set before it is opened.
class DialogGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    data = new stationtest::DialogData();
    data->moji["\xF0\x9F\x92\xB0"] = "gold.png";  // 💰, as the system table has it
    new stationtest::ClickCounter();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = game::GameManager::getReference();
    // A fatal failure during SetUp makes gtest skip the test body, so the tests use manager
    // without checking it again.
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = runGameScene(*manager);
    backdrop(scene);
  }

  /// Something behind the dialogs, so that their mask shows.
  static void backdrop(engine::Scene* scene) {
    addSky(scene);
    auto* logo = engine::ui::ImageView::create("img/2d/logo.png");
    ASSERT_NE(logo, nullptr);
    logo->setPosition(engine::Vec2(480, 300));
    // The negative order keeps the logo behind siblings of order 0 and above.
    scene->addChild(logo, -9);
  }

  // Switches the lookup for what is opened afterwards, so call it before making the dialog.
  void language(const std::string& code) {
    game::TextData texts;
    texts.load("data/txt_data.bin", code);
    ASSERT_FALSE(texts.m_table.empty());
    // The lambda owns a copy of the table, because texts itself is gone when this function
    // returns.
    data->message = [table = texts.m_table](const std::string& id) {
      return game::TextData::message(table, id);
    };
  }
  std::string message(const std::string& id) { return data->getMessage(id); }

  /// The first "[p]" replaced, as the callers do.
  static std::string fill(const std::string& text, const std::string& value) {
    // Nested calls fill one placeholder after another: in "[p] for [p]" the inner call takes the
    // first and the outer call the one that is left. A text without a placeholder comes back
    // unchanged.
    std::string out = text;
    auto at = out.find("[p]");
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
  }

  void box(const char* name, const std::string& text) {
    // Dialog constructors read their arguments from a va_list, where the compiler checks no types.
    // Each argument must therefore have the type that the dialog reads, which is why the null is
    // cast to a pointer; floats travel as doubles.
    auto* dialog = dynamic_cast<game::uiDialogBase*>(
        zul::NewArgClass<game::dlgBase>(name, static_cast<void*>(nullptr), 1500.0f, 150.0f));
    ASSERT_NE(dialog, nullptr);
    dialog->setMessage(text);
  }
  static void settle() {
    // 45 frames of 1/60 s are 0.75 s of dialog time. The fixed step leaves moving parts at the
    // same place in each run, however fast the machine is.
    for (int i = 0; i < 45; ++i) frame(1.0f / 60.0f);
  }

  stationtest::DialogData* data = nullptr;  // the singletons' teardown deletes it
  game::GameManager* manager = nullptr;
};

TEST_F(DialogGoldenTest, YesNoBoxWithAnIconInJapaneseAndEnglish) {
  struct Case {
    const char* code;
    const char* golden;
  };
  for (const Case& c : {Case{"ja", "dlg_yes_no_ja"}, Case{"en", "dlg_yes_no_en"}}) {
    language(c.code);
    // The inner fill puts the bench's name into the first placeholder, and the outer one puts
    // "1,200" into the next.
    box("dlgYesNo",
        fill(fill(message("SYS000"), message("ITEM_bench01")), util::toCommaFormat(1200)));
    settle();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    // Empties the screen, so that the next language's picture does not have this box in it as
    // well.
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(DialogGoldenTest, HelpBoxInJapaneseAndEnglish) {
  struct Case {
    const char* code;
    const char* golden;
  };
  for (const Case& c : {Case{"ja", "dlg_help_ja"}, Case{"en", "dlg_help_en"}}) {
    language(c.code);
    box("dlgHelp", message("HELP000"));
    settle();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(DialogGoldenTest, TextInputWithAJapaneseNameTyped) {
  language("ja");
  // Held in a variable so that the pointer handed to the dialog stays valid for the whole test.
  std::string placeholder = message("UISS000");
  ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgStringInput", placeholder.c_str(), ""), nullptr);
  // The dialog focuses its field as it opens, so the name can be typed without a tap first.
  ASSERT_NE(engine::ui::TextField::getFocused(), nullptr);
  engine::ui::TextField::getFocused()->insertText(
      "\xE3\x81\xBF\xE3\x81\xA9\xE3\x82\x8A\xE4\xB8\xAD\xE5\xA4\xAE\xE9\xA7\x85");  // みどり中央駅
  settle();
  EXPECT_TRUE(enginetest::matchesGolden("dlg_string_input_ja", drawFrame(), 8, 1500));
}

TEST_F(DialogGoldenTest, CompanyScreenWithARankingPage) {
  language("ja");
  new stationtest::DialogSystem();  // Japanese, the language of the money texts
  // Must exist before the dialog is made, since the dialog hands its handler to whichever ranking
  // source is there.
  auto* ranking = new RankingSource();
  game::GameStatus& st = data->status;
  st.CompanyName = "みどり鉄道";
  st.listing = 1;
  // The same id as the page's third entry, whose name, listing and asset also match, so the page
  // contains the player's own company.
  st.NCMB_objectId = "me";
  st.assetPrice = 48200;
  ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgCompany", 1500.0, 150.0), nullptr);
  // A frame of no length lets pending work run without moving any animation on.
  frame(0.0f);
  // The notice that the ranking rests goes; then a page arrives.
  for (engine::Node* child : manager->getUINode()->getChildren())
    if (auto* box = dynamic_cast<game::uiDialogBase*>(child)) box->close();
  // The entries come in falling order of asset, and the last has an empty name and listing 0, so a
  // row without a name is drawn too.
  rapidjson::Document page;
  page.Parse(R"({"results": [
    {"objectId": "a", "Company": "あおば急行", "Listing": 3, "Asset": 1234567},
    {"objectId": "b", "Company": "Sunrise Lines", "Listing": 2, "Asset": 350000},
    {"objectId": "me", "Company": "みどり鉄道", "Listing": 1, "Asset": 48200},
    {"objectId": "c", "Company": "", "Listing": 0, "Asset": 999}]})");
  ASSERT_TRUE(ranking->callBack);
  ranking->callBack("RankingGet", 200, page);
  settle();
  EXPECT_TRUE(enginetest::matchesGolden("dlg_company_ranking_ja", drawFrame(), 8, 1500));
}

TEST_F(DialogGoldenTest, DrawRevealOfANewItemAndOfADuplicate) {
  language("ja");
  struct Case {
    bool owned;
    const char* golden;
  };
  for (const Case& c :
       {Case{false, "dlg_draw_reveal_new_ja"}, Case{true, "dlg_draw_reveal_duplicate_ja"}}) {
    // The dialog receives the address of this local, so it has to stay in scope while the frames
    // run and the picture is taken.
    game::OBJ_ITEM item;
    item.id = "街灯L1_1";
    item.name = message("ITEM_gaitou01");
    item.img = "gaitou01.png";
    item.star = 3;
    ASSERT_NE(
        zul::NewArgClass<game::dlgBase>("dlgGetGachaItem", static_cast<void*>(nullptr), 0.0, 0.0,
                                        static_cast<const void*>(&item), 0, c.owned ? 1 : 0),
        nullptr);
    // Half a second in: the badge mid-hop, the pop message on its way in.
    for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.golden;
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(DialogGoldenTest, DayResultWithItsTotalsInJapaneseAndEnglish) {
  struct Case {
    const char* code;
    const char* golden;
  };
  const char* const names[] = {
      "\xE3\x81\xBF\xE3\x81\xA9\xE3\x82\x8A\xE4\xB8\xAD\xE5\xA4\xAE\xE9\xA7\x85",
      "Harbour Street"};  // みどり中央駅
  // Used for guests and income alike, so both totals run in step. Towards 1280 the first step is
  // 1280 / 30 + 1 = 43, and the steps shrink as the gap closes, down to 1 once it is below 30.
  // After settle()'s 45 frames the count would still be running, hence the 300 frames below.
  const int guests[] = {1280, 342};
  // Added once, ahead of the language loop, so both pictures show the same two stations.
  for (int i = 0; i < 2; ++i) {
    game::STATION station;
    station.index = i;
    station.name = names[i];
    station.lastDayGuest = guests[i];
    station.lastDayIncome = guests[i];
    data->status.stationList.push_back(station);
  }
  for (const Case& c : {Case{"ja", "dlg_result_ja"}, Case{"en", "dlg_result_en"}}) {
    language(c.code);
    ASSERT_NE(
        zul::NewArgClass<game::dlgBase>("dlgResult", static_cast<void*>(nullptr), 960.0f, 540.0f),
        nullptr);
    // The first station's page, its figures counted into the totals.
    for (int i = 0; i < 300; ++i) frame(1.0f / 60.0f);
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(DialogGoldenTest, SystemMenuInJapaneseAndEnglish) {
  struct Case {
    const char* code;
    const char* golden;
  };
  auto* system = new stationtest::DialogSystem();
  for (const Case& c : {Case{"ja", "dlg_system_menu_ja"}, Case{"en", "dlg_system_menu_en"}}) {
    language(c.code);
    // The message table and the system data each hold the language, so both are switched before
    // the menu is built.
    system->language = c.code;
    ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgSystemMenu", static_cast<void*>(nullptr), 1700.0f,
                                              1000.0f),
              nullptr);
    settle();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
  }
}

}  // namespace
