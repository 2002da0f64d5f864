/// @file The opening's controller: what it holds while it lives, the resume table, the steps the
/// lessons are written in, and the tutorial's end.
#include "game/event/plugOpeningImp.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/uiDialogBase.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Runs before main as a static initialiser and enters the class under the name "plugOpening", so
// the scene can make it through the class registry without including its header. That string is
// the link between the two and must match the name asked for.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugOpeningImp>("game::plugBase", "plugOpening");
});

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

// One row ties a button's node name to the HUD group that holds it. The same button has the same
// group in all three tables below.
struct Taught {
  const char* button;
  int container;  // index into the containers, in the order of plugOpeningImp::Container
};
// The values must keep the order of Container, because showButton casts the number straight to it:
// kBottomRight is 3, as is Container::BottomRight.
enum { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kEdit };

/// Hidden at the start, in this order.
const Taught kHidden[] = {
    {"BT_LOGO", kBottomLeft},
    {"BT_NAME", kTopLeft},
    {"BT_PEOPLE", kTopLeft},
    {"BT_GOLD", kTopLeft},
    {"BT_CLOCK_TOP", kTopRight},
    {"BT_TROPHY", kTopRight},
    {"BT_LOOK", kBottomRight},
    {"BT_EDIT", kBottomRight},
    {"BT_STATION_CHANGE", kBottomRight},
    {"BT_GACHA", kBottomRight},
    {"BT_COMPANY", kBottomRight},
    {"BT_CAMERA", kBottomRight},
    {"BT_DUST", kEdit},
    {"BT_ROT", kEdit},
};

/// Shown at the end, in this order.
const Taught kAll[] = {
    {"BT_LOOK", kBottomRight},    {"BT_EDIT", kBottomRight},
    {"BT_GACHA", kBottomRight},   {"BT_STATION_CHANGE", kBottomRight},
    {"BT_LOGO", kBottomLeft},     {"BT_NAME", kTopLeft},
    {"BT_PEOPLE", kTopLeft},      {"BT_GOLD", kTopLeft},
    {"BT_CLOCK_TOP", kTopRight},  {"BT_TROPHY", kTopRight},
    {"BT_DUST", kEdit},           {"BT_ROT", kEdit},
    {"BT_COMPANY", kBottomRight}, {"BT_CAMERA", kBottomRight},
};

/// The buttons that have been taught, in the order they were: a lesson shows the first n.
const Taught kTaught[] = {
    {"BT_LOGO", kBottomLeft},
    {"BT_NAME", kTopLeft},
    {"BT_PEOPLE", kTopLeft},
    {"BT_GOLD", kTopLeft},
    {"BT_CLOCK_TOP", kTopRight},
    {"BT_LOOK", kBottomRight},
    {"BT_EDIT", kBottomRight},
    {"BT_GACHA", kBottomRight},
    {"BT_DUST", kEdit},
    {"BT_ROT", kEdit},
    {"BT_STATION_CHANGE", kBottomRight},
};

GameStatus* status() { return game::currentGameStatus(); }

}  // namespace

// ACT_SCENE0 and ACT_END have no loop handler, since their whole work is done in their start; the
// lessons between them need frames to wait on the player.
plugOpeningImp::plugOpeningImp(va_list) {
  registActionStart<plugOpeningImp, ACT_SCENE0>();
  registActionStart<plugOpeningImp, ACT_SCENE1>();
  registActionLoop<plugOpeningImp, ACT_SCENE1>();
  registActionStart<plugOpeningImp, ACT_SCENE2>();
  registActionLoop<plugOpeningImp, ACT_SCENE2>();
  registActionStart<plugOpeningImp, ACT_SCENE3>();
  registActionLoop<plugOpeningImp, ACT_SCENE3>();
  registActionStart<plugOpeningImp, ACT_SCENE4>();
  registActionLoop<plugOpeningImp, ACT_SCENE4>();
  registActionStart<plugOpeningImp, ACT_SCENE5>();
  registActionLoop<plugOpeningImp, ACT_SCENE5>();
  registActionStart<plugOpeningImp, ACT_SCENE6>();
  registActionLoop<plugOpeningImp, ACT_SCENE6>();
  registActionStart<plugOpeningImp, ACT_SCENE7>();
  registActionLoop<plugOpeningImp, ACT_SCENE7>();
  registActionStart<plugOpeningImp, ACT_SCENE8>();
  registActionLoop<plugOpeningImp, ACT_SCENE8>();
  registActionStart<plugOpeningImp, ACT_SCENE9>();
  registActionLoop<plugOpeningImp, ACT_SCENE9>();
  registActionStart<plugOpeningImp, ACT_SCENE10>();
  registActionLoop<plugOpeningImp, ACT_SCENE10>();
  registActionStart<plugOpeningImp, ACT_SCENE11>();
  registActionLoop<plugOpeningImp, ACT_SCENE11>();
  registActionStart<plugOpeningImp, ACT_SCENE12>();
  registActionLoop<plugOpeningImp, ACT_SCENE12>();
  registActionStart<plugOpeningImp, ACT_END>();
  changeAction<ACT_SCENE0>();
  // Background saving is off so that a half-finished lesson is not stored. Progress is written at
  // the lesson ends instead, by saveLessonEnd and ACT_END.
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(false);
}

// Gives back what the constructor, onExecute and ACT_SCENE0 took, also when the scene goes away in
// the middle of a lesson. The managers may be gone by then, hence the null checks.
plugOpeningImp::~plugOpeningImp() {
  if (GameManager* game = GameManager::getReference()) game->setTouchEnable(true);
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(true);
  broadcast(msgTimeStart());
}

void plugOpeningImp::onExecute(float) {
  GameStatus* st = status();
  // The exact float comparison works because m_lastClock is a plain copy of the time, not a
  // computed value. With the clock at 8.0 and m_lastClock at 0, the stop goes out once and later
  // frames stay quiet until the time moves again, for instance after setClock.
  if (!st || st->time == m_lastClock) return;
  broadcast(msgTimeStop());
  m_lastClock = st->time;
}

// ---- Set-up and resume

void plugOpeningImp::action(ACT_SCENE0&, call::ActionStart) {
  GameManager* game = GameManager::getReference();
  if (game) game->setTouchEnable(false);
  broadcast(msgOpeningMode());

  engine::Node* ui = game ? game->getUINode() : nullptr;
  // Both pictures are made once and stay hidden until demonstrate shows them. The anchor is the
  // top left corner, so the positions given to demonstrate are where that corner goes.
  for (engine::ui::ImageView** finger : {&m_fingerImage, &m_fingerImageMirror}) {
    *finger = engine::ui::ImageView::create(kFinger);
    // A picture that could not be made stays null; demonstrate and hidePointers skip it, and the
    // lesson runs without it.
    if (!*finger) continue;
    (*finger)->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    (*finger)->setVisible(false);
    if (ui) ui->addChild(*finger);
  }
  if (m_fingerImageMirror) m_fingerImageMirror->setFlippedX(true);

  // The groups are looked up before the buttons are hidden, since showButton reaches a button
  // through its group. A group that is not found stays null and its buttons are left as they are.
  m_topLeft = find("UITopLeftBar");
  m_topRight = find("UITopRightBar");
  m_bottomRight = find("MainBottomRight");
  m_bottomLeft = find("MainBottomLeft");
  m_editPanel = find("EditPanel");
  for (const Taught& b : kHidden) showButton(b.button, false);

  // Without a game status the tutorial begins at the title.
  const int position = status() ? status()->tutorialpos : 0;
  // From 1 on, position p resumes at ACT_SCENE(p+2): lesson 3 saves 2, and 2 leads to ACT_SCENE4.
  // ACT_SCENE2 has no entry, so a restart during the first talk begins at the title again. A new
  // lesson has to shift this table and the positions given to finish together.
  switch (static_cast<unsigned>(position)) {
    case 0:
      changeAction<ACT_SCENE1>();
      break;
    case 1:
      changeAction<ACT_SCENE3>();
      break;
    case 2:
      changeAction<ACT_SCENE4>();
      break;
    case 3:
      changeAction<ACT_SCENE5>();
      break;
    case 4:
      changeAction<ACT_SCENE6>();
      break;
    case 5:
      changeAction<ACT_SCENE7>();
      break;
    case 6:
      changeAction<ACT_SCENE8>();
      break;
    case 7:
      changeAction<ACT_SCENE9>();
      break;
    case 8:
      changeAction<ACT_SCENE10>();
      break;
    case 9:
      changeAction<ACT_SCENE11>();
      break;
    case 10:
      changeAction<ACT_SCENE12>();
      break;
    // Taken by 11, which the last lesson saves before ACT_END runs, by kTutorialDone, and by a
    // negative value, which the cast turns into a very large one.
    default:
      changeAction<ACT_END>();
      break;
  }
}

// ---- The end

void plugOpeningImp::action(ACT_END&, call::ActionStart) {
  // This also brings back BT_TROPHY, BT_COMPANY and BT_CAMERA, which are hidden at the start but
  // absent from kTaught.
  for (const Taught& b : kAll) showButton(b.button, true);
  if (GameStatus* st = status()) {
    // Set before the save so that the save contains it. If saving fails, the next start resumes
    // from the position stored last.
    st->tutorialpos = kTutorialDone;
    if (!st->saveParam())
      engine::log(engine::LogLevel::Warning, "tutorial: its end could not be saved");
  }
  // The action is stopped before the object closes. Clock, touch and background save are not
  // restored here but in the destructor.
  call::ActionReceiver::stopAction();
  close();
}

// ---- Steps

engine::Node* plugOpeningImp::container(Container which) const {
  // There is no default case, so a compiler can warn when a new Container value is not handled.
  switch (which) {
    case Container::TopLeft:
      return m_topLeft;
    case Container::TopRight:
      return m_topRight;
    case Container::BottomLeft:
      return m_bottomLeft;
    case Container::BottomRight:
      return m_bottomRight;
    case Container::Edit:
      return m_editPanel;
  }
  ENGINE_ASSERT(false, "a container is one of the Container values");
  return nullptr;
}

// kHidden doubles as the map from button to group. A name missing from it is ignored without a
// message, so a new taught button needs a row there as well as in kTaught.
void plugOpeningImp::showButton(const std::string& button, bool visible) {
  for (const Taught& b : kHidden) {
    if (button != b.button) continue;
    engine::Node* box = container(static_cast<Container>(b.container));
    if (engine::Node* node = box ? util::findChildByName(box, button, true) : nullptr)
      node->setVisible(visible);
    return;
  }
}

// The argument is a number of buttons, not a lesson number; startLesson gets it from taughtBefore.
// Lesson 6 gives 6, which shows BT_LOGO up to BT_LOOK. Zero shows nothing, and a count above the
// table's size stops at its end.
void plugOpeningImp::showTaught(int count) {
  for (int i = 0; i < count && i < static_cast<int>(std::size(kTaught)); ++i)
    showButton(kTaught[i].button, true);
}

// Searches again on each call and keeps nothing, so a dialog that opened or closed since the last
// frame is seen correctly.
engine::Node* plugOpeningImp::find(const std::string& name) {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  engine::Scene* scene = scenes ? scenes->nowScene() : nullptr;
  return scene ? util::findChildByName(scene, name, true) : nullptr;
}

bool plugOpeningImp::found(const std::string& name) { return find(name) != nullptr; }

bool plugOpeningImp::shown(const std::string& name) {
  engine::Node* node = find(name);
  return node && node->isVisible();
}

// Not the opposite of shown: a missing node gives false in both. editLeft relies on this, so an
// edit panel that cannot be found does not count as left.
bool plugOpeningImp::foundHidden(const std::string& name) {
  engine::Node* node = find(name);
  return node && !node->isVisible();
}

// A missing node counts as idle, so a step waiting on it goes on.
bool plugOpeningImp::idle(const std::string& name) {
  engine::Node* node = find(name);
  return !node || node->getNumberOfRunningActions() == 0;
}

// True as well when there is no such dialog, so it cannot tell that one has appeared. The lessons
// therefore wait with whenFound first and with whenOpened after it.
bool plugOpeningImp::dialogOpened(const std::string& name) {
  auto* dialog = dynamic_cast<dlgBase*>(find(name));
  return !dialog || !dialog->isRunAction();
}

void plugOpeningImp::showHelp(const std::string& id, bool clearMask) {
  auto* dialog = zul::NewArgClass<dlgBase>("dlgHelp", static_cast<void*>(this),
                                           zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  if (!dialog) {
    engine::log(engine::LogLevel::Warning, "tutorial: no help dialog for \"%s\"", id.c_str());
    // Drops the handle of an earlier page, so that helpOver does not answer for that one.
    m_helpHandle = zul::OneHandle();
    return;
  }
  if (clearMask) dialog->setBlackMask(true, 0);
  m_helpHandle = dialog->handle();
  if (auto* help = dynamic_cast<uiDialogBase*>(dialog)) {
    DataManager* data = DataManager::getReference();
    // Without the data manager the page shows its id in place of the text.
    help->setMessage(data ? data->getMessage(id) : id);
  }
}

// Asks a handle rather than a pointer, because the dialog may be destroyed between two frames when
// the player closes it.
bool plugOpeningImp::helpOver() const { return !m_helpHandle.isAlive(); }

void plugOpeningImp::playTalk(const std::string& name) {
  // Cleared first, so that a talk that cannot be made leaves no earlier talk for talkOver to wait
  // on.
  m_talkHandle = zul::OneHandle();
  if (plugBase* talk = zul::NewArgClass<plugBase>("plugTalkEvent", name.c_str()))
    m_talkHandle = talk->handle();
  else
    engine::log(engine::LogLevel::Warning, "tutorial: the talk \"%s\" could not be played",
                name.c_str());
}

bool plugOpeningImp::talkOver() const { return !m_talkHandle.isAlive(); }

void plugOpeningImp::pointAt(engine::Node* box, const std::string& button, char side,
                             const engine::Vec2& offset, bool keep) {
  // The previous finger goes before the new target is looked up, so it is gone even when the
  // target is missing.
  if (m_fingerPanel) m_fingerPanel->close();
  m_fingerPanel.reset();
  engine::Node* target = box ? util::findChildByName(box, button, true) : nullptr;
  // The lesson goes on without a finger; the player can still do what the step waits for.
  if (!target) {
    engine::log(engine::LogLevel::Warning, "tutorial: nothing named \"%s\" to point at",
                button.c_str());
    return;
  }
  uiBase* finger = zul::NewArgClass<uiBase>("uiFinger", target, static_cast<int>(side), &offset);
  // A finger that is not kept goes down with its dialog. Holding it here would make a later
  // pointAt or hidePointers close it a second time.
  if (keep) m_fingerPanel = finger;
}

void plugOpeningImp::pointAt(Container box, const std::string& button, char side,
                             const engine::Vec2& offset) {
  pointAt(container(box), button, side, offset, true);
}

// Called by editLeft in each frame of its wait, so it has to follow the player from one list to
// the other and cost little when nothing changed.
void plugOpeningImp::pointAtEditExit() {
  engine::Node* items = find("uiItemList");
  engine::Node* box = items && items->isVisible() ? items : find("uiItemTypeList");
  engine::Node* back = box ? util::findChildByName(box, "BT_RETURN", true) : nullptr;
  // A finger already attached to this button stays; otherwise it would be closed and made anew in
  // each frame. A missing button returns here too, before pointAt could log its warning frame
  // after frame.
  if (!back || (m_fingerPanel && m_fingerPanel->getParent() == back)) return;
  pointAt(box, "BT_RETURN", 'D', engine::Vec2(0.0f, -15.0f));
}

void plugOpeningImp::hidePointers() {
  if (m_fingerImage) {
    // The demonstration repeats forever, so hiding the picture alone would leave it moving unseen.
    m_fingerImage->stopAllActions();
    m_fingerImage->setFlippedY(false);
    m_fingerImage->setVisible(false);
  }
  if (m_fingerImageMirror) {
    m_fingerImageMirror->stopAllActions();
    m_fingerImageMirror->setVisible(false);
  }
  if (m_fingerPanel) m_fingerPanel->close();
  m_fingerPanel.reset();
}

// The y axis points up: a button resting at y 600 starts at 800 when it comes from above, or at
// 400 from below.
void plugOpeningImp::introduce(Container box, const std::string& button, bool fromAbove) {
  setNodeAppearance(container(box), button, engine::Vec2(0.0f, fromAbove ? 200.0f : -200.0f));
}

void plugOpeningImp::setNodeAppearance(engine::Node* box, const std::string& name,
                                       const engine::Vec2& offset) {
  engine::Node* node = box ? util::findChildByName(box, name, true) : nullptr;
  if (!node) return;
  node->setVisible(true);
  // The resting place is read before the button is moved away. A second call within the one-second
  // bounce would take a midway point as the resting place, so a button is introduced once at a
  // time.
  const engine::Vec2 at = node->getPosition();
  node->setPosition(at + offset);
  node->runAction(
      engine::Sequence::create({engine::Ease::bounceOut(engine::MoveTo::create(1.0f, at))}));
}

void plugOpeningImp::demonstrate(engine::ui::ImageView* finger, const engine::Vec2& start,
                                 const engine::Vec2& way) {
  if (!finger) return;
  // An earlier demonstration is ended first, or two endless movements would set the position of
  // the same picture.
  finger->stopAllActions();
  finger->setRotation(0.0f);
  finger->setVisible(true);
  finger->setPosition(start);
  // The picture glides for a second, then Place puts it back at the start at once, so the movement
  // is seen in one direction. It ends with hidePointers or with the next demonstration.
  finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(1.0f, start + way), engine::Place::create(start)})));
}

void plugOpeningImp::setFingerZoome() {
  // With the centre at x 480, the mirrored picture goes from 380 to 180 and the other from 580 to
  // 780. Both take one second, so they stay in step while the gap grows from 200 to 600.
  const float cx = zul::System::RENDER_WIDTH2, cy = zul::System::RENDER_HEIGHT2;
  demonstrate(m_fingerImageMirror, engine::Vec2(cx - 100.0f, cy), engine::Vec2(-200.0f, 0.0f));
  demonstrate(m_fingerImage, engine::Vec2(cx + 100.0f, cy), engine::Vec2(200.0f, 0.0f));
}

void plugOpeningImp::saveLessonEnd(int position) {
  GameStatus* st = status();
  // Without a status nothing is stored, yet the lesson still ends, because runSteps notes the
  // Finish itself.
  if (!st) return;
  // The position is set, not counted on: a lesson's own screens may already have moved it.
  st->tutorialpos = position;
  // A failed save does not hold up the tutorial. The position stays in memory and goes out with
  // the next successful save.
  if (!st->saveParam())
    engine::log(engine::LogLevel::Warning, "tutorial: step %d could not be saved", position);
}

void plugOpeningImp::releaseTouch() {
  if (GameManager* game = GameManager::getReference()) game->setTouchEnable(true);
}

// Hours past 24 are allowed: ACT_SCENE11 sends 25 to bring on the day change.
void plugOpeningImp::setClock(float hours) { broadcast(msgTimeSet(hours)); }

// Counts all facilities in the list, not those bought in the current lesson. Lesson 9 waits for 2,
// which includes the one from lesson 6; after a restart with two already standing, that wait is
// over at once.
std::size_t plugOpeningImp::placedFacilities() { return objPutBase::List::instance().size(); }

}  // namespace game
