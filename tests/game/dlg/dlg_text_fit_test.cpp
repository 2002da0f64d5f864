/// @file Every text of the game's dialogs in its box, in each of the game's languages: the
/// dialogs opened on the shipped master data and texts as the game opens them, and the message
/// boxes with each message the game puts in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataFixture.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/TextData.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/ncmb/NCMBManager.h"
#include "support/StationTest.h"
#include "support/TextFit.h"
#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace {

/// The ranking service, quiet: the company dialog shows its own page without one.
class QuietRanking : public zul::SingletonImplement<gc::NCMBManager> {
 public:
  void setApplicationKey(const std::string&) override {}
  void setClientKey(const std::string&) override {}
  // The callback is dropped, so whoever asks for a ranking result hears neither success nor
  // failure.
  void resultCallBack(const zul::OneHandle&, ResultCallBack) override {}
  void sendRankingCreate(const Fields&) override {}
  void sendRankingUpdate(const std::string&, const Fields&) override {}
  void sendRankingDelete(const std::string&) override {}
  void sendRankingGet(int, float) override {}
};

// Each language runs as a test of its own, on the real data manager, game manager and shipped
// files. A dialog is opened, settled and audited, and audit gathers the overflowing texts in one
// list. That list is checked once at the end, so a single run reports every text that is too long
// instead of stopping at the first.
class DialogTextFitTest : public stationtest::ZulTest,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr float kWidth = 1920.0f;
  static constexpr float kHeight = 1080.0f;

  void SetUp() override {
    ZulTest::SetUp();
    // Clears whatever scene and view an earlier test left in the shared director before new ones
    // are set.
    director().reset();
    // Files are looked up in two places, the assets of the source tree and those under the build
    // directory.
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    director().setView(engine::NullView::create(kWidth, kHeight));
    zul::System::setRenderSize(kWidth, kHeight);
    auto* system = new stationtest::LanguageOnlySystemManager();
    // The language has to be in place before initLoad, which reads the texts for it.
    system->language = GetParam();
    new stationtest::ClickCounter();
    new QuietRanking();
    zul::NewClass<zul::ManagerImp>("game::DataManager");
    data = game::DataManager::getReference();
    ASSERT_NE(data, nullptr);
    data->initLoad();  // in the language set above
    status = data->gameData();
    ASSERT_NE(status, nullptr);
    // The station dialogs need a current station, and getNowStation is called on this status
    // later.
    ASSERT_FALSE(status->stationList.empty());
    status->tutorialpos = 99;
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    // The frames of zero length let the director take up the scene, and then what the manager
    // added to it, without moving any animation on.
    frame(0.0f);
    manager->initScene(scene);
    frame(0.0f);
  }
  void TearDown() override {
    // Waiting tasks are dropped first, so none can run against objects that the next steps
    // destroy. The scene goes next, while the managers its dialogs use still exist, and the base
    // class takes down the singletons last.
    engine::MainThreadQueue::instance().clear();
    director().reset();
    // The roots belong to a shared object, so they are emptied for the tests that follow.
    engine::FileUtils::instance().setAssetRoots({});
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = 1.0f / 60.0f) { director().mainLoop(dt); }
  /// The dialogs' flights and fills, in a few long steps.
  static void settle() {
    // Six steps of 0.3 seconds give 1.8 seconds in all. Several steps are used because an action
    // that starts when another ends needs a further frame to move on.
    for (int i = 0; i < 6; ++i) frame(0.3f);
  }

  /// Each open dialog's texts that pass their box, and the dialogs closed.
  void audit(const std::string& where) {
    // Every child of the UI node is examined, not just the dialog opened last, so one that opens
    // another has both checked. The children are removed only after the loop, because removing
    // them inside it would change the list being walked.
    for (engine::Node* child : manager->getUINode()->getChildren())
      for (const std::string& line : stationtest::textOverflows(child))
        found.push_back(where + ": " + line);
    manager->getUINode()->removeAllChildren();
    frame(0.0f);
  }

  /// The longest item name in the language, standing in for whatever a box names.
  std::string longestName() {
    std::string longest;
    for (const auto& group : data->getObjectItem())
      for (const game::OBJ_ITEM& item : group.second.items)
        if (engine::splitUtf8(item.name).size() > engine::splitUtf8(longest).size())
          longest = item.name;
    return longest;
  }

  game::DataManager* data = nullptr;  // the singletons' teardown deletes these
  game::GameStatus* status = nullptr;
  game::GameManagerImplement* manager = nullptr;
  std::vector<std::string> found;
};

TEST_P(DialogTextFitTest, EveryDialogTextFitsItsBox) {
  const double cx = kWidth / 2, cy = kHeight / 2;
  // Passed as the leading pointer argument to the forms that take one, where these openings have
  // nothing to give.
  void* none = nullptr;
  // Each opening is a function, so a dialog is made only when its turn comes and the one before it
  // has been audited and removed.
  struct Opening {
    const char* name;
    std::function<game::dlgBase*()> open;
  };
  game::STATION& station = status->getNowStation();
  const std::string placeholder = data->getMessage("UISS000");
  const game::OBJ_ITEM* drawn = nullptr;
  // The loop does not stop at a match, so it ends with the first item of the last group that has
  // any. The pointer leads into the data manager's own table and stays usable while that table is
  // unchanged.
  for (const auto& group : data->getObjectItem())
    if (!group.second.items.empty()) drawn = &group.second.items.front();
  ASSERT_NE(drawn, nullptr);
  const std::vector<Opening> openings = {
      {"dlgSystemMenu",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgSystemMenu", none, cx, cy); }},
      {"dlgResult", [&] { return zul::NewArgClass<game::dlgBase>("dlgResult", none, cx, cy); }},
      {"dlgCompany", [&] { return zul::NewArgClass<game::dlgBase>("dlgCompany", cx, cy); }},
      {"dlgGachaItem",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgGachaItem", none, cx, cy); }},
      {"dlgGetGachaItem new",
       [&] {
         return zul::NewArgClass<game::dlgBase>("dlgGetGachaItem", none, 0.0, 0.0,
                                                static_cast<const void*>(drawn), 0, 0);
       }},
      {"dlgGetGachaItem owned",
       [&] {
         return zul::NewArgClass<game::dlgBase>("dlgGetGachaItem", none, 0.0, 0.0,
                                                static_cast<const void*>(drawn), 1, 1);
       }},
      {"dlgGuestStatus", [&] { return zul::NewArgClass<game::dlgBase>("dlgGuestStatus", cx, cy); }},
      {"dlgMoneyStatus", [&] { return zul::NewArgClass<game::dlgBase>("dlgMoneyStatus", cx, cy); }},
      {"dlgInformation", [&] { return zul::NewArgClass<game::dlgBase>("dlgInformation", cx, cy); }},
      {"dlgSNSShare", [&] { return zul::NewArgClass<game::dlgBase>("dlgSNSShare", ""); }},
      {"dlgSaveUpload", [&] { return zul::NewArgClass<game::dlgBase>("dlgSaveUpload"); }},
      {"dlgSaveDownload", [&] { return zul::NewArgClass<game::dlgBase>("dlgSaveDownload"); }},
      // The privacy note, the one long text the game scrolls.
      {"dlgScrollText",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgScrollText", "PRVT000", "PRVT001"); }},
      {"dlgOk", [&] { return zul::NewArgClass<game::dlgBase>("dlgOk", none, cx, cy); }},
      {"dlgStationCreate",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStationCreate", cx, cy); }},
      {"dlgStationDetail",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStationDetail", cx, cy); }},
      {"dlgStationRemake",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStationRemake", cx, cy, 0); }},
      {"dlgStationUpdate",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStationUpdate", none, cx, cy); }},
      {"dlgStationUpgrade",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStationUpgrade", &station); }},
      {"dlgStringInput",
       [&] { return zul::NewArgClass<game::dlgBase>("dlgStringInput", placeholder.c_str(), ""); }},
      {"dlgTrophyList", [&] { return zul::NewArgClass<game::dlgBase>("dlgTrophyList", cx, cy); }},
  };
  for (const Opening& o : openings) {
    // A dialog that cannot be made is recorded under its name, and the remaining ones are still
    // audited.
    EXPECT_NE(o.open(), nullptr) << o.name;
    settle();
    audit(o.name);
  }

  // The message boxes, with every message of the kinds the game puts in them, each "[p]" the
  // longest item name.
  const std::string name = longestName();
  // This second table serves only to list the message ids. The texts themselves come from the data
  // manager, as they do for the dialogs.
  game::TextData texts;
  texts.load("data/txt_data.bin", GetParam());
  ASSERT_FALSE(texts.m_table.empty());
  std::vector<std::string> ids;
  // With a start position of 0, rfind can match only at the beginning, so this tests a prefix. No
  // kind is the beginning of another, so an id is added at most once.
  for (const auto& entry : texts.m_table)
    for (const char* kind : {"SYS", "ERR", "HELP", "SAVE", "TU"})
      if (entry.first.rfind(kind, 0) == 0) ids.push_back(entry.first);
  // Sorting makes the report come out in the same order whatever order the table is walked in.
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    std::string text = data->getMessage(id);
    // Each pass replaces the first mark and searches again from the start, so a text with two
    // marks takes two passes. The inserted name must not contain the mark itself, or the loop
    // would not end.
    for (auto at = text.find("[p]"); at != std::string::npos; at = text.find("[p]"))
      text.replace(at, 3, name);
    // The yes/no, OK and help boxes share their layout and its text area.
    auto* dialog = dynamic_cast<game::uiDialogBase*>(
        zul::NewArgClass<game::dlgBase>("dlgYesNo", none, cx, cy));
    ASSERT_NE(dialog, nullptr);
    dialog->setMessage(text);
    settle();
    // The id goes into the label, since the same box is opened for each message and its name alone
    // would not tell which text is too long.
    audit("dlgYesNo " + id);
  }

  std::string all;
  for (const std::string& line : found) all += line + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextFitTest,
                         ::testing::Values("ja", "en", "ko", "zh", "es", "id", "hi", "de"));

}  // namespace
