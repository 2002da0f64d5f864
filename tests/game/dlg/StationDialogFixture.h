/// @file Fixture for the station dialogs: a new game's player state with two station types, the
/// message boxes the dialogs open, the text input they use for names, and a stand-in for the
/// station-change scene.
#pragma once

#include <string>
#include <vector>

#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgStringInputImp.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"

namespace stationtest {

/// Takes the place of the station-change scene, so that a change to it can be seen.
class StationChangeProbe : public gc::SceneBase {};

class StationDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    types[0].id = types[0].name = "何もない土地";
    types[1].id = types[1].name = "ひなびた駅";
    for (game::SYS_STATIONTYPE& t : types) {
      t.maxguest = 300;
      t.maxexp = 1500;
      t.attribute100 = 200;
      t.maxattr = 400;
      t.attributeRatio = 2.0f;
    }
    types[1].powGuest = 0.01f;
    types[1].powItem = 0.03f;
    game::GameStatus::MasterData master;
    master.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      for (const game::SYS_STATIONTYPE& t : types)
        if (t.id == id) return &t;
      return nullptr;
    };
    master.message = [this](const std::string& id) { return data->getMessage(id); };
    status().setMasterData(master);
    status().initDefault();
    status().tutorialpos = 99;
    status().changeStation(0, false);
  }
  void TearDown() override {
    if (m_sceneSlot) *m_sceneSlot = m_savedScene;
    DialogTest::TearDown();
  }

  game::GameStatus& status() { return data->status; }

  /// The dialog of that name, opened at the screen centre with the arguments after the point,
  /// its flight over.
  template <class T, class... Args>
  T* openStation(const std::string& name, Args... args) {
    auto* made = dynamic_cast<T*>(
        zul::NewArgClass<game::dlgBase>(name, kWidth / 2, kHeight / 2, args...));
    EXPECT_NE(made, nullptr) << name;
    run(0.6f);
    return made;
  }

  /// The texts of the message boxes open now, oldest first.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::uiDialogBase*>(child))
        if (util::findChildByName(box->getLayout(), "TX_MSG", true) && !box->isClosing())
          texts.push_back(util::getWidgetText(box->getLayout(), "TX_MSG"));
    return texts;
  }
  /// The newest message box, which is then answered with its first button.
  std::string answerBox() {
    game::uiDialogBase* newest = nullptr;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::uiDialogBase*>(child))
        if (util::findChildByName(box->getLayout(), "TX_MSG", true) && !box->isClosing())
          newest = box;
    if (!newest) return "(no box)";
    const std::string text = util::getWidgetText(newest->getLayout(), "TX_MSG");
    run(0.6f);
    const bool ok = util::isVisible(newest->getLayout(), "BT_OK");
    tapNamed(newest->getLayout(), ok ? "BT_OK" : "BT_YES");
    run(0.6f);
    return text;
  }
  /// Taps the dialog's name button and types the text into the input it opens.
  void typeName(game::dlgBase* dialog, const std::string& text) {
    tapNamed(dialog->getLayout(), "BT_CHANGE");
    game::dlgStringInputImp* input = nullptr;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* found = dynamic_cast<game::dlgStringInputImp*>(child)) input = found;
    ASSERT_NE(input, nullptr);
    lastPlaceholder = input->getEditBox()->getPlaceHolder();
    lastInitial = input->getEditBox()->getText();
    input->getEditBox()->setText(text);
    input->editBoxReturn(input->getEditBox());
    frame();
  }

  /// A scene manager whose station-change scene is the probe.
  gc::SceneManager* stationChangeScene() {
    zul::NewClass<zul::ManagerImp>("gc::SceneManager");
    m_sceneSlot = &gc::CallEntryMap<gc::SceneBase>::instance().byName("game::StationChangeScene");
    m_savedScene = *m_sceneSlot;
    gc::EntryCall<gc::SceneBase, StationChangeProbe>("gc::SceneBase", "game::StationChangeScene");
    return gc::SceneManager::getReference();
  }

  game::SYS_STATIONTYPE types[2];
  std::string lastPlaceholder;
  std::string lastInitial;

 private:
  gc::CallEntryBase<gc::SceneBase>** m_sceneSlot = nullptr;
  gc::CallEntryBase<gc::SceneBase>* m_savedScene = nullptr;
};

}  // namespace stationtest
