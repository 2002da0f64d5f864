/// @file The edit mode.
#include "game/plug/plugEditModeImp.h"

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/plug/plugPlayModeImp.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Runs the editing of a station: the clock stands still from construction to destruction, touches
// select and drag an object or pan the view, and the other commands arrive as messages. The
// selection is the shared state: a touch sets it, and drawing, buttons, moves, turns and removal
// read it through getSelection(). Moves and turns set stationEdited through markEdited(). Removal
// takes two stages, a question first and then, on yes, removeSelection(), which checks the money
// before it deletes.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugEditModeImp>("game::plugBase", "plugEditMode");
});

GameStatus* currentStatus() { return game::currentGameStatus(); }

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

/// The first "[p]" of the text replaced.
std::string fillPlace(std::string text, const std::string& value) {
  const std::size_t at = text.find("[p]");
  // A text without the mark comes back unchanged. Only one mark is filled per call, so a text with
  // two needs two calls, in the order of the marks.
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

/// A message box by name, opening from (x, y); null (logged) when none is registered so.
uiDialogBase* openDialog(const char* name, void* owner, float x, float y) {
  // The position is passed as double because that is how a variable argument list carries
  // floating-point values. The cast also gives null for a dialog that is not a uiDialogBase.
  auto* dialog = dynamic_cast<uiDialogBase*>(
      zul::NewArgClass<dlgBase>(name, owner, static_cast<double>(x), static_cast<double>(y)));
  if (!dialog) engine::log(engine::LogLevel::Warning, "edit mode: no dialog \"%s\"", name);
  return dialog;
}

engine::Node* currentScene() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  // With no scene manager, or none of its scenes current, the director's running scene is used
  // instead.
  engine::Node* scene = scenes ? scenes->nowScene() : nullptr;
  return scene ? scene : engine::Director::instance().getRunningScene();
}

void enableButton(engine::Node* scene, const char* name, bool on) {
  // A name that is not found, or that belongs to something other than a widget, is passed over.
  if (auto* button = dynamic_cast<engine::ui::Widget*>(util::findChildByName(scene, name, true)))
    button->setEnabled(on);
}

}  // namespace

plugEditModeImp::plugEditModeImp(va_list args) {
  (void)va_arg(args, void*);  // the scene

  if (CameraManager* camera = CameraManager::getReference()) {
    // Only x is kept, so the view stays at the part of the station the player was looking at.
    camera->setLookPos(camera->getLookPos().x, 0.0f, -2.5f);
    camera->setLookLen(20.0f);
    // Nearly straight down, from the track side.
    camera->setLookRot(80.0f, 0.0f, 0.0f);
    camera->updateAnime(1.0f);
  }
  attachment(this);

  // A homeNum of 4 gives a width of 20, so the look position may run from 0 to 20 in x. Without a
  // station the width keeps its earlier value.
  GameStatus* status = currentStatus();
  if (status && !status->stationList.empty())
    m_stationWidth = 5.0f * static_cast<float>(status->getNowStation().homeNum);
  // The rotation limits stay as the play mode set them.
  if (CameraManager* camera = CameraManager::getReference())
    camera->limitLookPos(engine::Vec3(0.0f, 0.0f, -2.5f), engine::Vec3(m_stationWidth, 0.0f, 5.0f));

  m_drawNode = engine::DrawNode3D::create();
  m_drawNode->setCameraMask(objBase::kCameraMask);
  // Lifted by 0.1 so that lines drawn at ground height do not coincide with the ground.
  m_drawNode->setPosition3D(engine::Vec3(0.0f, 0.1f, 0.0f));
  addChild(m_drawNode);

  m_icons.create(this);

  // Filed before the announcements, so the edit mode hears its own msgEditMode.
  GameMessage::registMessage<plugEditModeImp, msgStationMode>();
  GameMessage::registMessage<plugEditModeImp, msgEditMode>();
  GameMessage::registMessage<plugEditModeImp, msgItemBuy>();
  GameMessage::registMessage<plugEditModeImp, msgItemDust>();
  GameMessage::registMessage<plugEditModeImp, msgItemRot>();
  broadcast(msgTimeStop());
  broadcast(msgEditMode());
}

// Restarting the clock here pairs with the msgTimeStop of the constructor however the mode ends,
// whether through close() or with its scene.
plugEditModeImp::~plugEditModeImp() { broadcast(msgTimeStart()); }

// Being const, this leaves a stale m_selection in place and only reports null, so callers must
// come here and not read the member.
objBase* plugEditModeImp::getSelection() const {
  objBase* selected = m_selection.get();
  // Taken out of the station by something else: nothing is selected any more.
  if (selected && (selected->isClosed() || !selected->getParent())) return nullptr;
  return selected;
}

void plugEditModeImp::markEdited() {
  if (GameStatus* status = currentStatus()) status->stationEdited = 1;
}

void plugEditModeImp::onExecute(float) {
  // The clock sets these every frame too; this step runs after it, so the edit keeps its light.
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    // With this light black, the equal ambient levels below give a neutral light that does not
    // follow the hour.
    if (gc::GcDirectionLight* sun = lights->getDirectionLight(1))
      sun->setColor(engine::Color3B(0, 0, 0));
    if (gc::GcAmbientLight* ambient = lights->getAmbientLight(1))
      ambient->setColor(engine::Color3B(kAmbientLevel, kAmbientLevel, kAmbientLevel));
  }

  // Cleared before the selection is looked at, so the box of an object just deselected or moved
  // does not linger.
  m_drawNode->clear();
  if (objBase* selected = getSelection()) {
    selected->putCheck();
    selected->drawAABB(m_drawNode);
  }

  m_icons.update();
}

void plugEditModeImp::updateButtons() {
  engine::Node* scene = currentScene();
  objBase* selected = getSelection();
  enableButton(scene, kDustButton, selected != nullptr);
  // The null test has to come first, as isRotMove() is called on the selection.
  enableButton(scene, kRotateButton, selected != nullptr && selected->isRotMove());
}

void plugEditModeImp::onTouchStart(const engine::Touch& touch, const engine::Vec2&) {
  if (CameraManager* camera = CameraManager::getReference()) m_startLength = camera->getLookLen();

  // Cleared first, so a touch that hits nothing deselects. Placed objects win over background
  // ones, which are tried only when the first picker finds none.
  m_selection = nullptr;
  if (GameManager* manager = GameManager::getReference()) {
    // The picker only reads the touch.
    engine::Touch* t = const_cast<engine::Touch*>(&touch);
    objBase* picked = manager->getTouchPutObj(t);
    if (!picked) picked = manager->getTouchBGObj(t);
    m_selection = picked;
  }
  updateButtons();
  // Sent on every touch start, with null when nothing is selected, so listeners learn of a
  // deselection too.
  broadcast(msgItemEditSelect(getSelection()));
}

void plugEditModeImp::onTouchMove(const engine::Touch& touch, const engine::Vec2&,
                                  const engine::Vec2&, const engine::Vec2&) {
  GameManager* manager = GameManager::getReference();
  CameraManager* camera = CameraManager::getReference();
  if (!manager || !camera) return;
  // Above the horizon there is no ground under the finger; such a move does nothing.
  const std::optional<engine::Vec3> cur = manager->getTouch2Dto3D(touch.getLocationInView());
  if (!cur) return;

  if (objBase* selected = getSelection()) {
    const engine::Vec3 before = selected->getPosition3D();
    if (*cur == before) return;
    selected->setPutPosition(*cur);
    // Only a placement that really changed is an edit: a finger that stays within one snap
    // cell moves nothing.
    if (selected->getPosition3D() != before) markEdited();
    // A drag that began on an object moves that object alone; the camera stays where it is.
    return;
  }

  const std::optional<engine::Vec3> prev =
      manager->getTouch2Dto3D(touch.getPreviousLocationInView());
  if (!prev) return;
  // The camera moves against the finger so that the ground point stays under it: from x = 4 to x =
  // 6 it shifts by -2. Both points are taken before the camera changes, so they share one view.
  camera->addLookPos(prev->x - cur->x, 0.0f, prev->z - cur->z);
  camera->update();
}

void plugEditModeImp::onTouchPinch(float change) {
  CameraManager* camera = CameraManager::getReference();
  if (!camera) return;
  // Uses the play mode's own pinch rule, measured from the length stored at the touch start, so
  // zooming feels the same in both modes.
  camera->setLookLen(plugPlayModeImp::pinchLength(m_startLength, change));
  camera->update();
}

// close() only schedules the removal, so the broadcast that called this handler finishes first.
void plugEditModeImp::message(msgStationMode&) { close(); }

// The constructor's own broadcast arrives here, so each edit begins with the flag at 0.
void plugEditModeImp::message(msgEditMode&) {
  if (GameStatus* status = currentStatus()) status->stationEdited = 0;
}

// Also runs after a removal, because removeSelection() sends msgItemBuy as well.
void plugEditModeImp::message(msgItemBuy&) { m_icons.addOne(); }

void plugEditModeImp::message(msgItemRot&) {
  objBase* selected = getSelection();
  if (!selected) return;
  // A turn counts as an edit without comparing before and after, unlike a drag.
  markEdited();
  selected->setPutRotation();
}

void plugEditModeImp::message(msgItemDust&) {
  objBase* selected = getSelection();
  GameStatus* status = currentStatus();
  DataManager* data = DataManager::getReference();
  if (!selected || !status || !data) return;

  const OBJ_ITEM& item = selected->getSTATION_OBJ().item;
  // The name goes into the first mark and the removal price into the next, so the message text
  // must keep that order.
  std::string text = fillPlace(data->getMessage(kRemoveQuestion), item.name);
  text = fillPlace(text, std::to_string(status->delItemPrice(item)));

  // The box grows out of the object and flies back into it.
  engine::Vec2 from(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  GameManager* manager = GameManager::getReference();
  if (engine::Camera* camera = manager ? manager->get3DCamera() : nullptr) {
    const engine::Vec2 view = camera->project(selected->getPosition3D());
    // The projected y runs opposite to the dialog's: at a height of 640, a view.y of 100 becomes
    // 540. Without a 3D camera the box keeps the default point set above.
    from = engine::Vec2(view.x, zul::System::RENDER_HEIGHT - view.y);
  }
  uiDialogBase* dialog = openDialog("dlgYesNo", this, from.x, from.y);
  if (!dialog) return;
  dialog->setMessage(text);
  // The answer may come after this mode has gone. The callback therefore holds a handle and not
  // this, and ownerAs gives null once the mode is dead.
  const zul::OneHandle self = handle();
  dialog->setReturn(
      [self] {
        if (auto* mode = zul::ownerAs<plugEditModeImp>(self)) mode->removeSelection();
      },
      [] {});
}

void plugEditModeImp::removeSelection() {
  // The selection is read anew, as it may have changed while the question was open. The RefPtr
  // keeps the object alive through the steps below, which drop other references to it.
  engine::RefPtr<objBase> selected(getSelection());
  GameStatus* status = currentStatus();
  if (!selected || !status) return;

  // Money equal to the price is enough: at a price of 500, 499 is refused and 500 passes. A
  // refusal leaves the object in place and selected.
  if (status->money < status->delItemPrice(selected->getSTATION_OBJ().item)) {
    DataManager* data = DataManager::getReference();
    if (uiDialogBase* dialog =
            openDialog("dlgOk", this, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2))
      dialog->setMessage(data ? data->getMessage(kNoMoneyText) : kNoMoneyText);
    return;
  }

  // The record goes first, while the object is still whole and in the scene; then the selection
  // and the node. The broadcasts come last, so listeners see the finished state.
  status->delItem(selected.get());
  m_selection = nullptr;
  selected->removeFromParent();
  broadcast(msgItemEditSelect(nullptr));
  broadcast(msgItemBuy());
}

}  // namespace game
