/// @file What the player sees of the new-station dialog and the station detail, drawn for real
/// at 1280 x 720 from the game's design size, in Japanese and in English.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "game/DesignSizeGolden.h"
#include "game/data/EStationAttribute.h"
#include "game/data/TextData.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgStationCreateImp.h"
#include "game/dlg/dlgStationDetailImp.h"
#include "zul/CoreInit.h"

namespace {

// Each test opens a dialog over the game scene, lets it come to rest and compares the drawn frame
// with a stored picture, once for each language. SetUp builds the singletons first, then the
// master data, then the one station whose figures fill the bars. The text table is changed between
// passes through the data object, which the master data asks anew for each message. A language
// must therefore be chosen before the dialog that shows it is opened, and the UI node is emptied
// after each picture so that the next one holds a single dialog.
class StationGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    data = new stationtest::DialogData();
    new stationtest::ClickCounter();
    // The manager is created by its registered class name and then fetched through the singleton
    // reference, which is why the pointer is checked before the scene is started with it.
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = runGameScene(*manager);
    addSky(scene);

    // A small country station on its way up.
    type.id = type.name = "ひなびた駅";
    type.maxguest = 600;
    type.maxexp = 3000;
    type.attribute100 = 300;
    type.maxattr = 300;
    type.powGuest = 0.01f;
    type.powItem = 0.03f;
    game::GameStatus::MasterData master;
    // Any type id gets the same type, by the address of a member, so the type lives as long as the
    // fixture that the lambda captures.
    master.stationType = [this](const std::string&) { return &type; };
    master.message = [this](const std::string& id) { return data->getMessage(id); };
    data->status.setMasterData(master);
    data->status.initDefault();
    data->status.tutorialpos = 99;
    game::STATION& st = data->status.stationList[0];
    st.stationTypeID = type.id;
    // Against the type above, 420 of 600 guests fills 70 percent and 1800 of 3000 experience fills
    // 60.
    st.maxGuest = 420;
    st.exp = 1800;
    // With both attribute limits of the type at 300, the maximums fill 80, 50, 30 and 70 percent
    // and the current values 60, 40, 15 and 20. The bars thus differ within each set, and two
    // swapped bars would change the picture. Index 0 is unused.
    const int limits[game::ATTR_NUM] = {0, 240, 150, 90, 210};
    const int now[game::ATTR_NUM] = {0, 180, 120, 45, 60};
    for (int i = 1; i < game::ATTR_NUM; ++i) {
      st.maxAttribute[i] = limits[i];
      st.nowAttribute[i] = now[i];
    }
    data->status.changeStation(0, false);
  }

  void language(const std::string& code) {
    game::TextData texts;
    texts.load("data/txt_data.bin", code);
    ASSERT_FALSE(texts.m_table.empty());
    // The table is copied into the lambda, because texts ends with this function while the lambda
    // goes on answering for the dialogs opened later.
    data->message = [table = texts.m_table](const std::string& id) {
      return game::TextData::message(table, id);
    };
  }
  // 45 frames of a sixtieth make 0.75 seconds, enough for the opening flight to end, so the
  // picture does not depend on a moment in the middle of it.
  static void settle() {
    for (int i = 0; i < 45; ++i) frame(1.0f / 60.0f);
  }
  // Sets the box directly instead of tapping it, so the caller has to tell the dialog about the
  // change itself.
  static void tick(engine::Node* layout, const char* box) {
    auto* check = dynamic_cast<engine::ui::CheckBox*>(util::findChildByName(layout, box, true));
    ASSERT_NE(check, nullptr) << box;
    check->setSelected(true);
  }

  stationtest::DialogData* data = nullptr;  // the singletons' teardown deletes it
  game::GameManager* manager = nullptr;
  game::SYS_STATIONTYPE type;
};

// One pass of a picture test: the language code, the station name shown in it and the name of the
// stored picture.
struct Case {
  const char* code;
  const char* name;
  const char* golden;
};

TEST_F(StationGoldenTest, NewStationWithANameASizeAndATerrainChosen) {
  for (const Case& c : {Case{"ja", "みどり中央駅", "dlg_station_create_ja"},
                        Case{"en", "Midori Central", "dlg_station_create_en"}}) {
    language(c.code);
    auto* dialog = dynamic_cast<game::dlgStationCreateImp*>(
        zul::NewArgClass<game::dlgBase>("dlgStationCreate", 400.0f, 200.0f));
    ASSERT_NE(dialog, nullptr);
    util::setWidgetText(dialog->getLayout(), "TX_NAME", c.name);
    tick(dialog->getLayout(), "CB_M");
    tick(dialog->getLayout(), "CB_MOUNTAIN");
    // One call after both boxes are set brings the dialog up to date with the size and the terrain
    // together.
    dialog->onSelectChange(nullptr);
    settle();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(StationGoldenTest, StationDetailWithItsBars) {
  for (const Case& c : {Case{"ja", "みどり中央駅", "dlg_station_detail_ja"},
                        Case{"en", "Midori Central", "dlg_station_detail_en"}}) {
    language(c.code);
    // The name is written before the dialog is created, so it is there when the dialog first reads
    // the station.
    data->status.getNowStation().name = c.name;
    ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgStationDetail", 400.0f, 1000.0f), nullptr);
    settle();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
  }
}

}  // namespace
