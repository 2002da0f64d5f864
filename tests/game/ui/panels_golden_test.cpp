/// @file What the player sees of the station list, of the depot's HUD with the colour menu open
/// and of a newly made colour with its red, green and blue bars, drawn for real at 1280 x 720 from
/// the game's design size.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Layout.h"
#include "game/DesignSizeGolden.h"
#include "game/data/TextData.h"
#include "game/dlg/dlgBase.h"
#include "game/ui/UiFixture.h"
#include "zul/CoreInit.h"

namespace {

class PanelsGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    data = new stationtest::FakeDataManager();
    status = &data->status;
    system = new stationtest::FakeSystem();
    new stationtest::FakeScenes();
    new stationtest::SoundLog();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    scene = runGameScene(*manager);
  }

  void backdrop(engine::Color3B top, engine::Color3B bottom) { addSky(scene, top, bottom); }
  // Has to run before station(), which takes its name from these texts. The callback keeps its own
  // copy of the table, because texts is gone when this method returns.
  void language(const std::string& code) {
    system->language = code;
    game::TextData texts;
    texts.load("data/txt_data.bin", code);
    ASSERT_FALSE(texts.m_table.empty());
    data->message = [table = texts.m_table](const std::string& id) {
      return game::TextData::message(table, id);
    };
  }
  game::STATION station(const std::string& id, int type) {
    game::STATION s;
    s.index = static_cast<int>(status->stationList.size());
    s.name = data->getMessage(id);
    s.type = type;
    return s;
  }
  template <class... Args>
  void openPanel(const char* name, Args... args) {
    game::uiBase* panel = zul::NewArgClass<game::uiBase>(name, args...);
    ASSERT_NE(panel, nullptr) << name;
    manager->getUINode()->addChild(panel);
  }
  // Steps in sixtieths of a second. The small margin absorbs the rounding of the summed steps, so
  // 1.5 seconds gives 90 frames and not 91.
  static void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) frame(1.0f / 60.0f);
  }

  stationtest::FakeDataManager* data = nullptr;  // the singletons' teardown deletes these
  stationtest::FakeSystem* system = nullptr;
  game::GameStatus* status = nullptr;
  game::GameManager* manager = nullptr;
  engine::Scene* scene = nullptr;
};

TEST_F(PanelsGoldenTest, TheStationListInJapanese) {
  language("ja");
  backdrop(engine::Color3B(110, 180, 240), engine::Color3B(120, 200, 110));
  status->tutorialpos = 99;
  status->stationList = {station("UISC012", 0)};
  game::STATION hill = station("UISC012", 1), sea = station("UISC012", 2);
  hill.name = "やまのうえ駅";
  sea.name = "うみべ駅";
  status->stationList.push_back(hill);
  status->stationList.push_back(sea);
  status->nowstation = 1;
  openPanel("uiStationSelect");
  // The picture is taken only after the panel has come to rest, so it does not depend on a moment
  // within the slide.
  run(1.5f);
  EXPECT_TRUE(enginetest::matchesGolden("station_list_ja", drawFrame(), 8, 1500));
}

TEST_F(PanelsGoldenTest, TheDepotWithItsHudAndTheColourMenuOpenInEnglish) {
  language("en");
  backdrop(engine::Color3B(90, 96, 110), engine::Color3B(170, 160, 140));
  status->stationList = {station("UISC012", 0)};
  status->money = 123456;
  for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n) {
    // Steps the palette from (255, 0, 128) in slot 0 to (31, 224, 128) in slot 7, so a row out of
    // order changes the picture.
    const auto v = static_cast<std::uint8_t>(n * 32);
    status->setPaletteColor(0, n, engine::Color4B(255 - v, v, 128, 255));
  }
  openPanel("uiVehicleBasePanel", static_cast<void*>(scene));
  openPanel("uiPaintPartSelect");
  // Opened last, on top of the HUD and the part menu, as it would be after a tap on a part.
  openPanel("uiPaintColorSelect", 0);
  run(2.0f);
  EXPECT_TRUE(enginetest::matchesGolden("depot_colour_menu_en", drawFrame(), 8, 1500));
}

TEST_F(PanelsGoldenTest, ANewColourWithItsThreeBarsCountedUpInEnglish) {
  language("en");
  backdrop(engine::Color3B(90, 96, 110), engine::Color3B(170, 160, 140));
  // Passed by address, so it has to be a named object that outlives the call.
  const engine::Color4B colour(200, 120, 40, 255);
  ASSERT_NE(
      zul::NewArgClass<game::dlgBase>("dlgTrainGetColor", 1, static_cast<const void*>(&colour)),
      nullptr);
  // Leaves time for the three bars to count up to their final values before the frame is drawn.
  run(6.0f);
  EXPECT_TRUE(enginetest::matchesGolden("new_colour_bars_en", drawFrame(), 8, 1500));
}

}  // namespace
