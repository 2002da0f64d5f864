/// @file The station scene.
#include "game/scene/StationScene.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/SaveNotice.h"
#include "game/dlg/StationDialogSupport.h"
#include "game/plug/plugBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "gc/CallRegistry.h"
#include "gc/ModelManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/TaskManager.h"

namespace game {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, StationScene>("gc::SceneBase", "game::StationScene");
});

constexpr const char* kExecuteKey = "game.StationScene.execute";

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

void skipped(const char* what, const char* name) {
  engine::log(engine::LogLevel::Info, "station: no %s is registered as \"%s\"; going on without it",
              what, name);
}

/// Stops the schedules, actions and touches of the node and all below it.
void pauseTree(engine::Node* node) {
  node->pause();
  for (engine::Node* child : node->getChildren()) pauseTree(child);
}

}  // namespace

StationScene::StationScene() {
  if (GameManager* game = GameManager::getReference()) {
    game->initScene(this);
    m_uiNode = game->getUINode();
  }
  aimCamera();
}

void StationScene::aimCamera() {
  DataManager* data = DataManager::getReference();
  CameraManager* camera = CameraManager::getReference();
  if (!data || !camera || data->gameData()->stationList.empty()) return;
  const STATION& station = data->gameData()->getNowStation();
  camera->setLookPos(station.homeNum * 5 * 0.5f, 0.0f, -2.5f);
  camera->update();
}

void StationScene::onEnter() {
  gc::SceneBase::onEnter();
  for (const char* name : kPlugins) {
    if (plugBase* plugin = zul::NewArgClass<plugBase>(name, static_cast<engine::Scene*>(this)))
      addChild(plugin);
    else
      skipped("plug-in", name);
  }
  for (const char* name : kPanels) {
    uiBase* panel = zul::NewArgClass<uiBase>(name, this);
    if (panel && m_uiNode)
      m_uiNode->addChild(panel);
    else
      skipped("panel", name);
  }
  // After every plug-in and panel exists, so that the clock's lights, the rain and the main
  // panel all start in the saved weather.
  if (DataManager* data = DataManager::getReference())
    broadcast(msgChangeWeather(data->gameData()->weather));
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

void StationScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  broadcast(msgTimeStart());
  // What start-up found in the save files, and any save that fails from now on, is told in a
  // box over the station.
  savenotice::setTeller([](const savenotice::Notice& notice) {
    DataManager* data = DataManager::getReference();
    std::string text = data ? data->getMessage(notice.id) : notice.id;
    for (const std::string& file : notice.files) text += "\n" + file;
    (void)stationdlg::openBox("dlgOk", text);  // without the dialog class there is only the log
  });
}

void StationScene::onExitTransitionDidStart() {
  savenotice::setTeller(nullptr);
  gc::SceneBase::onExitTransitionDidStart();
  broadcast(msgTimeStop());
  // The next scene may already own the game manager's nodes: nothing of this one may step (and
  // make trains, passengers or effects there) while it fades out.
  pauseTree(this);
}

void StationScene::execute(float dt) {
  if (zul::TaskManager* tasks = zul::TaskManager::getReference()) tasks->Execute(dt);
  if (gc::ModelManager* models = gc::ModelManager::getReference()) models->execute(dt);
}

void StationScene::render(engine::Renderer* renderer, const engine::Mat4& eyeTransform,
                          uint32_t flags) {
  m_stencilStart.init(kStencilStartOrder);
  m_stencilStart.func = &StationScene::passStencilStart;
  renderer->addCommand(&m_stencilStart);
  m_stencilEnd.init(kStencilEndOrder);
  m_stencilEnd.func = &StationScene::passStencilEnd;
  renderer->addCommand(&m_stencilEnd);
  gc::SceneBase::render(renderer, eyeTransform, flags);
}

void StationScene::passStencilStart() {
  engine::gl::enable(engine::gl::CULL_FACE);
  engine::gl::enable(engine::gl::STENCIL_TEST);
  engine::gl::stencilMask(0xFF);
}

void StationScene::passStencilEnd() {
  engine::gl::depthMask(true);
  engine::gl::cullFace(engine::gl::BACK);
  engine::gl::stencilFunc(engine::gl::ALWAYS, 0, 0xFF);
  engine::gl::stencilOp(engine::gl::KEEP, engine::gl::KEEP, engine::gl::KEEP);
  engine::gl::disable(engine::gl::STENCIL_TEST);
}

}  // namespace game
