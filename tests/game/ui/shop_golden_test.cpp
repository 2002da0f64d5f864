/// @file What the player sees of the edit mode, drawn for real at 1280 x 720 from the game's
/// design size with the shipped master data in Japanese: the toolbar with the shop's
/// categories and a selected object's pop-up, the gate items, a gate's detail, and the station
/// update part way.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "game/DesignSizeGolden.h"
#include "game/data/DataFixture.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgStationUpdateImp.h"
#include "game/scene/GameManagerImplement.h"
#include "game/ui/ShopFixture.h"
#include "game/ui/uiBase.h"
#include "game/ui/uiEditPanelImp.h"
#include "game/ui/uiItemListImp.h"
#include "support/TextFit.h"
#include "util/WidgetUtil.h"
#include "zul/CoreInit.h"

namespace {

class ShopGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    system = new stationtest::LanguageOnlySystemManager();
    scenes = new stationtest::FakeScenes();
    new stationtest::SoundLog();
    zul::NewClass<zul::ManagerImp>("game::DataManager");
    data = game::DataManager::getReference();
    ASSERT_NE(data, nullptr);
    data->initLoad();
    status = data->gameData();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = runScene();
    scenes->scene = scene;
    frame(0.0f);
    manager->initScene(scene);
    backdrop(scene);
    game::EntryObjClass<stationtest::ShopPiece, game::objRecordArgs>("objShopPiece");
  }
  void TearDown() override {
    // A held worker is let go here, whatever way the test ended.
    workerGo.store(true);
    if (manager) manager->finishPassUpdate();
    DesignSizeGoldenTest::TearDown();
  }

  /// A sky over a platform, standing in for the station behind the panels.
  static void backdrop(engine::Scene* scene) {
    addSky(scene);
    auto* platform = engine::ui::Layout::create();
    platform->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    platform->setBackGroundColor(engine::Color3B(170, 160, 150));
    platform->setContentSize(engine::Size(1920, 420));
    scene->addChild(platform, -9);
  }

  void tap(engine::Vec2 at) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, 1080 - at.y));
    for (auto code : {engine::EventTouch::Code::Began, engine::EventTouch::Code::Ended}) {
      engine::EventTouch event(code, {&finger});
      director().getEventDispatcher().dispatchTouchEvent(event);
    }
  }
  static engine::Vec2 middleOf(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) frame(1.0f / 60.0f);
  }

  /// The edit panel in the edit mode, the gates bought once and the first shop row new.
  game::uiEditPanelImp* editMode() {
    status->money = 12500;
    status->getItem("無人かいさつ1x1");
    auto* panel = dynamic_cast<game::uiEditPanelImp*>(
        zul::NewArgClass<game::uiBase>("uiEditPanel", static_cast<void*>(nullptr)));
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    manager->getUINode()->addChild(panel);
    run(0.5f);  // every category row is in
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgEditMode());
    run(1.2f);
    return panel;
  }
  engine::Node* row(game::uiEditPanelImp* panel, const char* name) {
    return util::findChildByName(panel, name, true);
  }

  stationtest::LanguageOnlySystemManager* system = nullptr;
  stationtest::FakeScenes* scenes = nullptr;
  game::DataManager* data = nullptr;
  game::GameStatus* status = nullptr;
  game::GameManagerImplement* manager = nullptr;
  std::atomic<bool> workerGo{false};  ///< lets a held pass worker go
  engine::Touch finger;
};

TEST_F(ShopGoldenTest, EditModeWithTheCategoriesAndASelectedObjectsPopUp) {
  game::uiEditPanelImp* panel = editMode();
  ASSERT_NE(panel, nullptr);
  const game::OBJ_ITEM* bench = data->getObjItem("木のベンチ");
  game::STATION_OBJ record;
  record.item = bench ? *bench : game::OBJ_ITEM();
  record.item.program = "objShopPiece";
  auto* piece =
      game::NewObjClass("objShopPiece", game::objRecordArgs{&record, manager->get3DNode(), {}, {}});
  ASSERT_NE(piece, nullptr);
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgItemEditSelect(piece));
  util::setEnable(panel->getToolbar(), "BT_DUST", true);
  util::setEnable(panel->getToolbar(), "BT_ROT", true);
  run(0.2f);
  EXPECT_TRUE(enginetest::matchesGolden("shop_categories_ja", drawFrame(), 8, 1500));
}

TEST_F(ShopGoldenTest, EveryCategoryNameFitsItsCardInEveryLanguage) {
  for (const char* code : {"ja", "en", "ko", "zh", "es", "id", "hi", "de"}) {
    SCOPED_TRACE(code);
    system->language = code;
    data->load();
    game::uiEditPanelImp* panel = editMode();
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(row(panel, "LS_ITEM"));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->getItems().empty());
    for (engine::ui::Widget* card : list->getItems()) {
      engine::Node* name = util::findChildByName(card, "TX_NAME", true);
      engine::Node* box = util::findChildByName(card, "BT_ITEM", true);
      ASSERT_TRUE(name && box);
      const engine::Vec2 left = name->convertToWorldSpace(engine::Vec2(0, 0));
      const engine::Vec2 right = name->convertToWorldSpace(
          engine::Vec2(name->getContentSize().width, name->getContentSize().height));
      const engine::Vec2 boxLeft = box->convertToWorldSpace(engine::Vec2(0, 0));
      const engine::Vec2 boxRight = box->convertToWorldSpace(
          engine::Vec2(box->getContentSize().width, box->getContentSize().height));
      EXPECT_GE(left.x, boxLeft.x) << util::getWidgetText(card, "TX_NAME");
      EXPECT_LE(right.x, boxRight.x) << util::getWidgetText(card, "TX_NAME");
    }
    // The longest names of all, in German, as the player sees them.
    if (std::string(code) == "de") {
      EXPECT_TRUE(enginetest::matchesGolden("shop_categories_de", drawFrame(), 8, 1500));
    }
    panel->removeFromParent();
    run(0.1f);
  }
}

/// The shop in each of the game's languages.
class ShopTextFitTest : public ShopGoldenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShopTextFitTest, EveryShopTextFitsItsBox) {
  // Every page of the shop as the player meets it: the toolbar and its category cards, each
  // category's item list on each of its tabs, and the detail of every item listed.
  const std::string code = GetParam();
  std::vector<std::string> found;
  auto audit = [&found](const std::string& where, engine::Node* root) {
    for (const std::string& line : stationtest::textOverflows(root))
      found.push_back(where + ": " + line);
  };
  system->language = code;
  data->load();
  game::uiEditPanelImp* panel = editMode();
  ASSERT_NE(panel, nullptr);
  audit("toolbar", panel);
  auto* items = dynamic_cast<game::uiItemListImp*>(panel->getItemList());
  ASSERT_NE(items, nullptr);
  game::STATION_OBJ record;
  record.item.program = "objShopPiece";
  auto* piece =
      game::NewObjClass("objShopPiece", game::objRecordArgs{&record, manager->get3DNode(), {}, {}});
  ASSERT_NE(piece, nullptr);
  for (const game::MENU_ITEM& category : data->getMenuItem()) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(
        game::msgItemListOpen(category.group));
    frame(0.6f);  // its slide in one step
    for (int tab = 0; tab < game::uiItemListImp::kTabs; ++tab) {
      if (!util::isVisible(items->getRoot(), "CB_TAB" + std::to_string(tab + 1))) continue;
      items->setTab(tab);
      for (int i = 0; i < 4; ++i) frame(0.0f);  // every row is in, six a frame
      const std::string where = category.group + " tab " + std::to_string(tab + 1);
      audit(where, items->getRoot());
      for (engine::ui::Widget* row : items->getList()->getItems()) {
        auto* listed = dynamic_cast<game::uiItemListImp::UIListItem*>(row);
        if (!listed) continue;
        const game::OBJ_ITEM item = listed->getItem();
        game::uiBase* detail =
            zul::NewArgClass<game::uiBase>("uiItemDetail", static_cast<void*>(nullptr), 0.0, 0.0,
                                           static_cast<const game::OBJ_ITEM*>(&item));
        ASSERT_NE(detail, nullptr);
        manager->getUINode()->addChild(detail);
        frame(0.6f);  // its opening in one step
        audit("detail of " + item.id, detail);
        detail->removeFromParent();
        // The same item put in the station and selected: the toolbar's pop-up names it.
        piece->getSTATION_OBJ().item = item;
        call::MessageSender<game::GameMessage>::instance().sendAllDirect(
            game::msgItemEditSelect(piece));
        audit("pop-up of " + item.id, util::findChildByName(panel, "UIItemPop", true));
      }
    }
  }
  std::string all;
  for (const std::string& line : found) all += line + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopTextFitTest,
                         ::testing::Values("ja", "en", "ko", "zh", "es", "id", "hi", "de"));

TEST_F(ShopGoldenTest, TheGateItemsAndAGatesDetail) {
  game::uiEditPanelImp* panel = editMode();
  ASSERT_NE(panel, nullptr);
  engine::Node* gates = row(panel, "改札");
  ASSERT_NE(gates, nullptr);
  tap(middleOf(util::findChildByName(gates, "BT_ITEM", true)));
  run(0.8f);
  EXPECT_TRUE(enginetest::matchesGolden("shop_items_ja", drawFrame(), 8, 1500));

  auto* list = dynamic_cast<engine::ui::ListView*>(
      util::findChildByName(panel->getItemList(), "LS_ITEM", true));
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->getItems().empty());
  tap(middleOf(util::findChildByName(list->getItem(0), "BT_ITEM", true)));
  run(0.8f);
  EXPECT_TRUE(enginetest::matchesGolden("shop_detail_ja", drawFrame(), 8, 1500));
}

TEST_F(ShopGoldenTest, TheStationUpdatePartWay) {
  manager->setPassWorkerHold([this](const std::atomic<bool>& cancel) {
    while (!workerGo.load() && !cancel.load()) std::this_thread::yield();
  });
  auto* dialog = dynamic_cast<game::dlgStationUpdateImp*>(zul::NewArgClass<game::dlgBase>(
      "dlgStationUpdate", static_cast<void*>(nullptr), 100.0, 100.0));
  ASSERT_NE(dialog, nullptr);
  run(0.8f);
  // The worker is held at the start; the dialog stops following it, so that the meter can be
  // drawn as it stands part way.
  dialog->call::ActionReceiver::stopAction();
  frame();
  auto* meter = dynamic_cast<engine::ui::LoadingBar*>(
      util::findChildByName(manager->getUINode(), "LB_METER", true));
  ASSERT_NE(meter, nullptr);
  meter->setPercent(40.0f);
  EXPECT_TRUE(enginetest::matchesGolden("station_update_ja", drawFrame(), 8, 1500));
}

}  // namespace
