/// @file The company screen: the notice on opening, ranking results (accepted, ignored,
/// malformed, appended, after closing), money texts, station values, renaming and the depot.
#include "game/dlg/dlgCompanyImp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgStringInputImp.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/SceneManager.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/SystemManager.h"

namespace {

// Stands in for the ranking server so that a test decides when an answer arrives and what it
// holds. The dialog registers its callback here on opening, and the test then plays the server's
// part by calling answer().
class FakeBackend : public zul::SingletonImplement<gc::NCMBManager> {
 public:
  std::string applicationKey, clientKey;
  zul::OneHandle owner;
  // One slot, overwritten by each registration together with owner, so answers go to the dialog
  // that registered last.
  ResultCallBack callBack;

  void setApplicationKey(const std::string& key) override { applicationKey = key; }
  void setClientKey(const std::string& key) override { clientKey = key; }
  void resultCallBack(const zul::OneHandle& handle, ResultCallBack cb) override {
    owner = handle;
    callBack = std::move(cb);
  }
  // The four send methods reach no network and share one counter. A single check of requests
  // therefore proves that opening the screen neither reads nor writes the ranking.
  void sendRankingCreate(const Fields&) override { ++requests; }
  void sendRankingUpdate(const std::string&, const Fields&) override { ++requests; }
  void sendRankingDelete(const std::string&) override { ++requests; }
  void sendRankingGet(int, float) override { ++requests; }
  /// Delivers an answer as the client does: only while the owner reads alive.
  void answer(const std::string& type, int code, const char* json) {
    // The parse result is passed on unexamined. Text that does not parse, such as the empty
    // string, leaves a null document, and the dialog has to cope with that itself. The document
    // lives just for this call, so rows must copy what they keep from it.
    rapidjson::Document document;
    document.Parse(json);
    if (callBack && owner.isAlive()) callBack(type, code, document);
  }
  int requests = 0;
};

class FakeSystem : public zul::SingletonImplement<gc::SystemManager> {
 public:
  // Drives both isJapanCode() and getLanguageCode(), so the two cannot contradict each other when
  // a test switches the language.
  bool japanese = true;
  void purgeCachedData() override {}
  bool isStartComplete() override { return true; }
  void sendPost(const std::string&, const std::vector<std::string>&) override {}
  void sendPost(const std::string&, const std::vector<std::string>&, const zul::OneHandle&,
                PostCallBack) override {}
  void sendPlayStatus(bool, const std::string&) override {}
  void sendtTimeCheck() override {}
  bool isTimeCheckClear() override { return true; }
  void sendtVersionCheck() override {}
  bool isNewVersion(float) override { return false; }
  bool isJapanCode() override { return japanese; }
  std::string getLanguageCode() override { return japanese ? "ja" : "en"; }
  void setLanguageCode(const std::string&) override {}
};

class FakeScenes : public zul::SingletonImplement<gc::SceneManager> {
 public:
  std::vector<std::string> changes;
  void startScene(std::string) override {}
  bool changeScene(std::string scene, std::string transition, float seconds) override {
    // std::to_string writes six decimals, so a transition of a quarter second is recorded as
    // "0.250000". Expected strings must be spelled that way.
    changes.push_back(scene + " " + transition + " " + std::to_string(seconds));
    return true;
  }
  bool nextScene(std::string, std::string, float) override { return false; }
  bool nextAddScene(std::string, std::string, float) override { return false; }
  bool backScene() override { return false; }
  engine::Scene* nowScene() override { return nullptr; }
};

// Three records chosen to differ in how they are shown: an ordinary listed company, the player's
// own record (its objectId matches the "me" set in SetUp), and one with Listing 0, whose name the
// table replaces by a message.
constexpr const char* kPage = R"({"results": [
  {"objectId": "a1", "Company": "Alpha", "Listing": 1, "Asset": 1234567, "Version": 3},
  {"objectId": "me", "Company": "Mine", "Listing": 2, "Asset": 1000},
  {"objectId": "c3", "Company": "Gamma", "Listing": 0, "Asset": 999}]})";

class DlgCompanyTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    ::setenv("STATION_NCMB_APPLICATION_KEY", "app-key", 1);
    ::setenv("STATION_NCMB_CLIENT_KEY", "client-key", 1);
    DialogTest::SetUp();
    backend = new FakeBackend();
    system = new FakeSystem();
    scenes = new FakeScenes();
    // Messages become their own id with the placeholder left visible. "<UIGS005:2>" then shows
    // that a value was filled in, while "<UIGS006:[p]>" shows a text used without one.
    data->message = [](const std::string& id) { return "<" + id + ":[p]>"; };
    st().NCMB_objectId = "me";
    st().assetPrice = 5000;
    st().CompanyName = "";
    game::STATION first;
    first.name = "みどり駅";
    // These numbers make the first station worth 750: the base is 1 + 100 x 5 = 501, the factor 2
    // - 501/1000 = 1.499, and the product 750.999 is cut to 750. The second station, left at its
    // defaults, comes to 0.
    first.logPeople0 = 1000;
    game::STATION_OBJ lamp;
    lamp.item.price = 100;
    lamp.item.workVal5 = 5;
    first.obj = {lamp};
    game::STATION second;
    second.name = "あおば駅";
    st().stationList = {first, second};
  }
  // The environment belongs to the whole process, so the keys are removed again; otherwise later
  // tests in the same run would see them.
  void TearDown() override {
    DialogTest::TearDown();
    ::unsetenv("STATION_NCMB_APPLICATION_KEY");
    ::unsetenv("STATION_NCMB_CLIENT_KEY");
  }
  game::GameStatus& st() { return data->status; }
  game::dlgCompanyImp* openCompany() {
    // The arguments travel as C varargs, where nothing converts an int to a double. The
    // coordinates are therefore written 100.0 and not 100.
    auto* made = dynamic_cast<game::dlgCompanyImp*>(
        zul::NewArgClass<game::dlgBase>("dlgCompany", 100.0, 100.0));
    EXPECT_NE(made, nullptr);
    // Longer than the opening flight, so the layout is at rest and taps by position hit the
    // widgets they aim at.
    run(0.6f);
    return made;
  }
  // The company screen is not a uiDialogBase itself and so is not in this list. The pointers are
  // borrowed from the scene tree and die once a closed box has been removed, so fetch them anew
  // after a frame.
  std::vector<game::uiDialogBase*> notices() {
    std::vector<game::uiDialogBase*> found;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::uiDialogBase*>(child)) found.push_back(box);
    return found;
  }
  static std::string cellText(engine::ui::TableView* table, int i, const char* name) {
    engine::Node* cell = table->cellAtIndex(i);
    // A row without a live cell gives a readable text instead of a null dereference, so a failed
    // comparison names the missing row.
    return cell ? util::getWidgetText(cell, name) : "(no cell " + std::to_string(i) + ")";
  }

  FakeBackend* backend = nullptr;  // the singletons' teardown deletes these
  FakeSystem* system = nullptr;
  FakeScenes* scenes = nullptr;
};

TEST_F(DlgCompanyTest, OpeningHandsOverTheKeysAndSaysTheRankingRestsWithoutAskingForIt) {
  game::dlgCompanyImp* company = openCompany();
  EXPECT_EQ(backend->applicationKey, "app-key");
  EXPECT_EQ(backend->clientKey, "client-key");
  // Opening registers for answers but asks for none, which is why the table below is still empty
  // and untouchable.
  EXPECT_EQ(backend->requests, 0);
  std::vector<game::uiDialogBase*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(util::getWidgetText(boxes[0]->getLayout(), "TX_MSG"), "<ERR011:[p]>");
  EXPECT_EQ(company->getRankingTable()->getShownCellCount(), 0u);
  EXPECT_FALSE(company->getRankingTable()->isTouchEnabled());
  EXPECT_TRUE(company->getStationTable()->isTouchEnabled());
  EXPECT_FALSE(util::isEnable(company->getLayout(), "BT_ST_REMAKE"));
  EXPECT_FALSE(util::isEnable(company->getLayout(), "BT_ST_TRAIN"));
  // Until a result comes the layout's own texts stay.
  EXPECT_EQ(util::getWidgetText(company->getLayout(), "TX_MY_RANK"), "<UIGS006:[p]>");
}

TEST_F(DlgCompanyTest, RankingResultsFillThePageAndOnlyAcceptedOnesCount) {
  game::dlgCompanyImp* company = openCompany();
  // Both answers carry a perfectly good page. The first is refused for its code and the second for
  // its type, so neither the content nor one of the two conditions alone is enough.
  backend->answer("RankingGet", 404, kPage);
  backend->answer("RankingUpdate", 200, kPage);
  EXPECT_TRUE(company->getRankingSource().getRows().empty());

  backend->answer("RankingGet", 200, kPage);
  frame();
  engine::ui::TableView* table = company->getRankingTable();
  ASSERT_EQ(company->getRankingSource().getRows().size(), 3u);
  EXPECT_TRUE(table->isTouchEnabled());
  // The rank is kept as a zero-based row index and shown with one added: "me" is at index 1 and
  // the text reads 2.
  EXPECT_EQ(company->getOwnRank(), 1);
  EXPECT_EQ(util::getWidgetText(company->getLayout(), "TX_MY_RANK"), "<UIGS005:2>");
  EXPECT_EQ(util::getWidgetText(company->getLayout(), "TX_MY_MONEY"), "5,000万円");
  struct Row {
    const char* rank;
    const char* name;
    engine::Color4B colour;
    const char* money;
  };
  // The own row differs in colour. The third record's real name, "Gamma", must not appear, because
  // a company with Listing 0 is shown under the UICO006 message; its money is still shown.
  const Row rows[] = {{"<UIGS005:1>", "Alpha", {0, 200, 0, 255}, "1,234,567万円"},
                      {"<UIGS005:2>", "Mine", {200, 200, 0, 255}, "1,000万円"},
                      {"<UIGS005:3>", "<UICO006:[p]>", {0, 200, 0, 255}, "999万円"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cellText(table, i, "TX_RANK"), rows[i].rank);
    EXPECT_EQ(cellText(table, i, "TX_NAME"), rows[i].name);
    EXPECT_EQ(cellText(table, i, "TX_MONEY"), rows[i].money);
    EXPECT_EQ(util::getTextColor(table->cellAtIndex(i), "TX_NAME"), rows[i].colour) << i;
  }

  // A second page comes after the first, even with the same records.
  backend->answer("RankingGet", 200, kPage);
  EXPECT_EQ(company->getRankingSource().getRows().size(), 6u);
  // The own record now stands at indexes 1 and 4. The first match wins, so appending a page does
  // not push the player's rank down.
  EXPECT_EQ(company->getOwnRank(), 1);
}

TEST_F(DlgCompanyTest, AMalformedResultShowsWhatItCanAndNeverFails) {
  game::dlgCompanyImp* company = openCompany();
  // No record carries this id, so the rank text has to stay at its layout message throughout.
  st().NCMB_objectId = "nobody";
  // Each text breaks a different step of the reading: no document at all, a root that is not an
  // object, "results" as a number, "results" as an object, and no "results". Nothing may be
  // appended by any of them, so the rows stay empty through the loop.
  for (const char* json :
       {"", "[]", R"({"results": 5})", R"({"results": {"a": 1}})", R"({"other": []})"}) {
    backend->answer("RankingGet", 200, json);
    EXPECT_TRUE(company->getRankingSource().getRows().empty()) << json;
    EXPECT_EQ(util::getWidgetText(company->getLayout(), "TX_MY_RANK"), "<UIGS006:[p]>") << json;
  }
  // Entries that are not objects are skipped, so four entries give two rows. Inside an object a
  // field of the wrong type falls back to empty or zero without spoiling its neighbours: Listing 3
  // survives beside a numeric Company. 1e30 does not fit the asset field and reads 0, while 9.5 is
  // cut to 9.
  backend->answer("RankingGet", 200,
                  R"({"results": [7, "x", {"Company": 12, "Asset": "lots", "Listing": 3},
                                  {"Company": "Big", "Asset": 1e30, "Listing": 9.5}]})");
  const auto& rows = company->getRankingSource().getRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Company, "");
  EXPECT_EQ(rows[0].Asset, 0);
  EXPECT_EQ(rows[0].Listing, 3);
  EXPECT_EQ(rows[1].Company, "Big");
  EXPECT_EQ(rows[1].Asset, 0);
  EXPECT_EQ(rows[1].Listing, 9);
}

TEST_F(DlgCompanyTest, NumbersBeyondTheirFieldReadAsZero) {
  game::dlgCompanyImp* company = openCompany();
  st().NCMB_objectId = "nobody";
  struct Case {
    const char* listing;
    const char* asset;
    std::int32_t wantListing;
    std::int64_t wantAsset;
  };
  // Out of range means zero, neither wrapped nor clamped. 4294967297 is 2^32 + 1 and would wrap to
  // 1 in 32 bits; 18446744073709551615 would turn into -1 in a signed 64-bit field. The largest
  // values that fit, 2147483647 and 9223372036854775807, must come through unchanged.
  const Case cases[] = {
      {"4294967297", "9223372036854775807", 0, 9223372036854775807},
      {"2147483648", "18446744073709551615", 0, 0},
      {"-2147483649", "-5", 0, -5},
      {"1e12", "1e19", 0, 0},
      {"-1e12", "-1e300", 0, 0},
      {"2147483647", "12", 2147483647, 12},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"results": [{"Company": "A", "Listing": )") +
                             c.listing + R"(, "Asset": )" + c.asset + "}]}";
    backend->answer("RankingGet", 200, json.c_str());
    // Answers accumulate across the cases, so the row under test is the last one.
    const auto& rows = company->getRankingSource().getRows();
    ASSERT_FALSE(rows.empty()) << c.listing;
    EXPECT_EQ(rows.back().Listing, c.wantListing) << c.listing;
    EXPECT_EQ(rows.back().Asset, c.wantAsset) << c.asset;
  }
}

TEST_F(DlgCompanyTest, AResultAfterTheDialogHasGoneIsDropped) {
  game::dlgCompanyImp* company = openCompany();
  zul::OneHandle alive = company->handle();
  manager->getUINode()->removeAllChildren();
  // Removal from the tree must kill the handle at once, without a frame in between. The backend
  // asks just this handle before calling, so a dialog that registered some longer-lived owner
  // would be called after its destruction.
  ASSERT_FALSE(alive.isAlive());
  backend->answer("RankingGet", 200, kPage);  // the sanitizers would catch a use of the dead
}

TEST_F(DlgCompanyTest, MoneyTextsGroupDigitsInTheFormOfTheLanguage) {
  struct Case {
    std::int64_t value;
    const char* ja;
    const char* en;
  };
  // The values sit on both sides of the first separator, 999 and 1000, and include one with two
  // separators. The amount is the same in both languages; only the unit and its side change, and
  // the language is read anew at each call.
  for (const Case& c :
       {Case{0, "0万円", "$0"}, Case{999, "999万円", "$999"}, Case{1000, "1,000万円", "$1,000"},
        Case{1234567, "1,234,567万円", "$1,234,567"}}) {
    system->japanese = true;
    EXPECT_EQ(game::dlgCompanyImp::moneyText(c.value), c.ja);
    system->japanese = false;
    EXPECT_EQ(game::dlgCompanyImp::moneyText(c.value), c.en);
  }
}

TEST_F(DlgCompanyTest, AStationIsWorthItsItemsLessTheFewerGuestsItDraws) {
  struct Case {
    std::int64_t price;
    int workVal5, guests;
    std::int64_t value;
  };
  // With no guests there is nothing to divide by, so that case has to take the smallest factor,
  // 0.1, instead of the ratio. The other rows cover the ratio, its lower limit and the point where
  // base and guests are equal.
  const Case cases[] = {
      {0, 0, 0, 0},           // base 1, no guests: 1 x 0.1
      {0, 0, 4, 1},           // base 1: 2 - 1/4
      {100, 5, 1000, 750},    // base 501: 501 x 1.499 = 750.999, truncated
      {100, 5, 250, 50},      // base twice the guests or more: 501 x 0.1
      {1000, 3, 3001, 3001},  // base 3001: factor 1
  };
  for (const Case& c : cases) {
    game::STATION station;
    station.logPeople0 = c.guests;
    game::STATION_OBJ placed;
    placed.item.price = c.price;
    placed.item.workVal5 = c.workVal5;
    station.obj = {placed};
    EXPECT_EQ(game::tableStation::stationValue(station), c.value) << c.price << " " << c.guests;
  }
}

TEST_F(DlgCompanyTest, TheStationPageListsEachStationWithItsValueAndRebuildButton) {
  game::dlgCompanyImp* company = openCompany();
  engine::ui::TableView* table = company->getStationTable();
  ASSERT_EQ(table->getShownCellCount(), 2u);
  EXPECT_EQ(cellText(table, 0, "TX_NAME"), "みどり駅");
  EXPECT_EQ(cellText(table, 0, "TX_MONEY"), "750万円");
  EXPECT_EQ(cellText(table, 1, "TX_NAME"), "あおば駅");
  EXPECT_EQ(cellText(table, 1, "TX_MONEY"), "0万円");
  // The button's tag equals the row's index, so the second station's button carries 1.
  EXPECT_EQ(util::findChildByName(table->cellAtIndex(1), "BT_EDIT", true)->getTag(), 1);
}

TEST_F(DlgCompanyTest, NamingTheCompanyListsItAndOpensTheStationPageAtOnce) {
  game::dlgCompanyImp* company = openCompany();
  // The notice's mask swallows taps meant for the screen below, so it has to go first. A close
  // takes effect after its caller has returned, hence the frame.
  for (game::uiDialogBase* box : notices()) box->close();
  frame();
  auto rename = [&](const std::string& name) {
    tapNamed(company->getLayout(), "BT_CHANGE");
    auto* input =
        dynamic_cast<game::dlgStringInputImp*>(manager->getUINode()->getChildren().back());
    ASSERT_NE(input, nullptr);
    input->getEditBox()->setText(name);
    input->editBoxReturn(input->getEditBox());
    run(0.1f);
  };
  rename("");
  EXPECT_EQ(st().listing, 0);
  EXPECT_FALSE(util::isEnable(company->getLayout(), "BT_ST_REMAKE"));

  rename("みどり鉄道");
  EXPECT_EQ(st().CompanyName, "みどり鉄道");
  EXPECT_EQ(st().listing, 1);
  EXPECT_EQ(util::getWidgetText(company->getLayout(), "TX_COMPNAME"), "みどり鉄道");
  EXPECT_TRUE(util::isEnable(company->getLayout(), "BT_ST_REMAKE"));
  // A fresh status filled from storage shows that the name and the listing were written out, not
  // just changed in memory.
  game::GameStatus saved;
  saved.loadAll();
  EXPECT_EQ(saved.CompanyName, "みどり鉄道");
  EXPECT_EQ(saved.listing, 1);

  // 3 is neither the unlisted 0 nor the 1 of a first naming, so any overwriting by the second
  // rename would show.
  st().listing = 3;
  rename("あおば鉄道");
  EXPECT_EQ(st().listing, 3);  // only the first naming lists the company
}

TEST_F(DlgCompanyTest, TheDepotOpensOnceTheStoryHasGivenIt) {
  // Set before the dialog is opened, since the button is expected to be enabled as soon as the
  // screen stands. Without this flag the same button is disabled.
  st().setSystemflag("コマチ", 1);
  game::dlgCompanyImp* company = openCompany();
  for (game::uiDialogBase* box : notices()) box->close();
  frame();
  ASSERT_TRUE(util::isEnable(company->getLayout(), "BT_ST_TRAIN"));
  tapNamed(company->getLayout(), "BT_ST_TRAIN");
  EXPECT_EQ(scenes->changes,
            std::vector<std::string>{"game::VehicleBaseChangeScene FadeBlack 0.250000"});
}

}  // namespace
