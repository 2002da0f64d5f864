/// @file The station update.
#include "game/dlg/dlgStationUpdateImp.h"

#include "core/SaveSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "platform/SystemManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStationUpdateImp>("game::dlgBase", "dlgStationUpdate");
});

engine::ui::LoadingBar* meterOf(engine::Node* layout) {
  return dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(layout, "LB_METER", true));
}
}  // namespace

dlgStationUpdateImp::dlgStationUpdateImp(va_list args) {
  // The creator and its point: the update always opens in the middle of the screen.
  (void)va_arg(args, void*);
  (void)va_arg(args, double);
  (void)va_arg(args, double);
  setName("dlgStationUpdate");
  registActionStart<dlgStationUpdateImp, ACT_Execute>();
  registActionLoop<dlgStationUpdateImp, ACT_Execute>();
  registActionEnd<dlgStationUpdateImp, ACT_Execute>();
  registActionStart<dlgStationUpdateImp, ACT_Close>();
  registActionLoop<dlgStationUpdateImp, ACT_Close>();
  registActionEnd<dlgStationUpdateImp, ACT_Close>();
  changeAction<ACT_Execute>();

  DataManager* data = DataManager::getReference();
  if (data) {
    data->setAutoSave(false);
    m_autoSaveOff = true;
  }
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  if (engine::ui::LoadingBar* meter = meterOf(layout)) meter->setPercent(0.0f);
  if (engine::Node* logo = util::findChildByName(layout, "IM_LOGO", true)) {
    logo->runAction(engine::RepeatForever::create(
        engine::JumpBy::create(kHopSeconds, engine::Vec2(0, 0), kHopHeight, 2)));
    gc::SystemManager* system = gc::SystemManager::getReference();
    if (system && !system->isJapanCode())
      if (auto* image = dynamic_cast<engine::ui::ImageView*>(logo))
        image->loadTexture(kForeignLogo);
  }
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  if (GameManager* manager = GameManager::getReference()) manager->updatePass();
}

dlgStationUpdateImp::~dlgStationUpdateImp() {
  // A dialog taken down before it finished must not leave the background save off for good.
  if (m_autoSaveOff)
    if (DataManager* data = DataManager::getReference()) data->setAutoSave(true);
}

void dlgStationUpdateImp::setMessage(std::string text) {
  util::setWidgetText(getLayout(), "TX_MSG", text);
}

void dlgStationUpdateImp::setReturn(std::function<void()> yes, std::function<void()> no) {
  m_yes = std::move(yes);
  m_no = std::move(no);
}

void dlgStationUpdateImp::action(ACT_Execute&, call::ActionLoop) {
  GameManager* manager = GameManager::getReference();
  // Read once: the worker may move it on between two reads.
  const float progress = manager ? manager->getUpdatePercent() : 1.0f;
  if (engine::ui::LoadingBar* meter = meterOf(getLayout()))
    meter->setPercent(std::min(progress, 1.0f) * 100.0f);
  if (progress >= 1.0f) changeAction<ACT_Close>();
}

void dlgStationUpdateImp::action(ACT_Close&, call::ActionStart) {
  // The worker is done with the route table once the progress has read 1.
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (status) status->nowStationUpdate();
  // The path pair, the game and the items reach the disk as one set.
  core::SaveSet set;
  if (GameManager* manager = GameManager::getReference()) manager->savePass();
  if (data) data->gameSave();
  if (status) status->saveOpenItem();
  if (status)
    (void)status->commitSaves(set);  // a failure is logged and told there
  else
    (void)set.commit();  // nothing of the game was written
}

void dlgStationUpdateImp::action(ACT_Close&, call::ActionLoop) {
  // The opening flight ends first, so that the close does not cut it short.
  if (isRunAction()) return;
  call::ActionReceiver::stopAction();
}

void dlgStationUpdateImp::action(ACT_Close&, call::ActionEnd) {
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(true);
  m_autoSaveOff = false;
  // A copy: the callback may replace the dialog's callbacks while it runs.
  std::function<void()> yes = m_yes;
  if (yes) yes();
  closeAnime();
}

}  // namespace game
