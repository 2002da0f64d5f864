/// @file The ending's credits.
#include "game/event/Ending01.h"

#include "engine/action/ColorActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Plays the ending as a chain of seven actions: song credits with logo and maker, four characters,
// the staff over a 3D scene, and a closing fade that leads to the next scene. A start handler
// prepares a part, and its loop walks through act.step, waiting on act.elapsed or on a node's
// running actions. Scene 0 creates the widgets the later parts reuse, so it has to come first.
// credit() and charaIntroducing() are called again and again until they return true; credit()
// keeps its own place in m_creditStep, which leaves act.step to the caller.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, Ending01>("gc::SceneBase", "Ending01");
});

constexpr float kFade = 2.0f;
constexpr float kSongHold = 4.0f;
constexpr float kCastHold = 10.0f;
constexpr float kStaffHold = 7.0f;
constexpr float kSlideSeconds = 5.0f;
constexpr const char* kStaffName = "VADU";
const char* const kStaffRoles[] = {"PROGRAM", "GRAPHIC", "SCENARIO", "ALL"};

engine::Vec2 centre() { return {zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2}; }

// Tells that a fade or slide is over. A missing node counts as idle, so a picture that did not
// load cannot hold up the sequence.
bool idle(const engine::Node* node) { return !node || node->getNumberOfRunningActions() == 0; }

void run(engine::Node* node, engine::Action* action) {
  if (node) node->runAction(action);
}

engine::ui::Text* text(const std::string& line, float size, const engine::Color4B& colour,
                       const engine::Vec2& at) {
  engine::ui::Text* t = engine::ui::Text::create(line, Ending01::kFont, size);
  t->setTextColor(colour);
  t->setAnchorPoint({0.5f, 0.5f});
  t->setPosition(at);
  // Starts invisible, since the credits are brought in with FadeIn.
  t->setOpacity(0);
  return t;
}

/// An item of an object group, or null (logged) when the master data lacks either.
const OBJ_ITEM* groupItem(const char* group, int index) {
  // A missing data manager, an unknown group and an index out of range all end in the same warning
  // and null; the caller then leaves the object out.
  DataManager* data = DataManager::getReference();
  const OBJECT* object = data ? data->getObject(group) : nullptr;
  if (object && index >= 0 && index < static_cast<int>(object->items.size()))
    return &object->items[static_cast<size_t>(index)];
  engine::log(engine::LogLevel::Warning,
              "ending: the master data has no item %d in group \"%s\"; it is left out", index,
              group);
  return nullptr;
}

}  // namespace

Ending01::Ending01() {
  registActionStart<Ending01, ACT_SCENE0>();
  registActionLoop<Ending01, ACT_SCENE0>();
  registActionStart<Ending01, ACT_SCENE1>();
  registActionLoop<Ending01, ACT_SCENE1>();
  registActionStart<Ending01, ACT_SCENE2>();
  registActionLoop<Ending01, ACT_SCENE2>();
  registActionStart<Ending01, ACT_SCENE3>();
  registActionLoop<Ending01, ACT_SCENE3>();
  registActionStart<Ending01, ACT_SCENE4>();
  registActionLoop<Ending01, ACT_SCENE4>();
  registActionStart<Ending01, ACT_SCENE5>();
  registActionLoop<Ending01, ACT_SCENE5>();
  registActionStart<Ending01, ACT_SCENE6>();
  registActionLoop<Ending01, ACT_SCENE6>();
  registActionEnd<Ending01, ACT_SCENE6>();
  // Follows the registrations, so that the handlers of the first action are in place when it
  // starts.
  changeAction<ACT_SCENE0>();
  // Before any credit shows: an ending broken off has still been seen.
  if (DataManager* data = DataManager::getReference()) {
    data->gameData()->setSystemflag(kEpilogueFlag, 1);
    // Saved at once, not at the end of the credits; a failed save is logged and the ending plays
    // on.
    if (!data->gameData()->saveSystemFlag())
      engine::log(engine::LogLevel::Warning, "ending: the system flags could not be saved");
  }
}

void Ending01::onExecute(float dt) {
  if (gc::ModelManager* models = gc::ModelManager::getReference()) models->execute(dt);
}

// ---- Song credits and title

void Ending01::action(ACT_SCENE0&, call::ActionStart) {
  engine::ui::Layout* ui = getUINode();
  if (!ui) return;
  const engine::Vec2 c = centre();
  // Role and name stand 65 above and below the centre, 130 apart.
  const engine::Vec2 up(0.0f, 65.0f);

  m_background = engine::ui::Layout::create();
  m_background->setContentSize({zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT});
  m_background->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  m_background->setBackGroundColor(engine::Color3B(m_cream.r, m_cream.g, m_cream.b));
  m_background->setBackGroundColorOpacity(255);
  // Added before the texts and pictures, so it lies behind them.
  ui->addChild(m_background);

  m_presentedBy = text("presented by", 50, m_pink, c + up);
  ui->addChild(m_presentedBy);

  m_maker = text("V A D U", 100, m_cream, c - up);
  m_maker->enableOutline(m_pink, 10);
  m_maker->enableShadow(engine::Color4B(0, 0, 0, 100), {7, -7}, 1);
  ui->addChild(m_maker);

  m_logo = engine::ui::ImageView::create(kLogo);
  if (m_logo) {
    m_logo->setAnchorPoint({0.5f, 0.5f});
    m_logo->setPosition(c);
    m_logo->setOpacity(0);
    ui->addChild(m_logo);
  } else {
    engine::log(engine::LogLevel::Warning, "ending: no logo picture \"%s\"; it is left out", kLogo);
  }

  DataManager* data = DataManager::getReference();
  if (data)
    for (const SYS_CHARA& chara : data->getSysChara()) {
      engine::Sprite* sprite = engine::Sprite::create(chara.img);
      if (sprite) {
        // Anchored at the top left corner, which charaStart() counts on to park the picture just
        // above the screen.
        sprite->setAnchorPoint({0.0f, 1.0f});
        sprite->setPosition(0.0f, zul::System::RENDER_HEIGHT);
        sprite->setVisible(false);
        ui->addChild(sprite);
      } else {
        engine::log(engine::LogLevel::Warning, "ending: no picture \"%s\" for \"%s\"",
                    chara.img.c_str(), chara.id.c_str());
      }
      // A picture that failed to load is stored as null too, so that an index in m_charas stays
      // equal to the record number passed to charaStart().
      m_charas.push_back(sprite);
    }

  m_role = text("", 50, m_teal, c + up);
  ui->addChild(m_role);
  m_name = text("", 90, m_cream, c - up);
  m_name->enableOutline(m_teal, 5);
  m_name->enableShadow(engine::Color4B(0, 0, 0, 100), {7, -7}, 1);
  // The high order keeps the name in front of the character pictures, which share the same parent.
  ui->addChild(m_name, 1000);
}

void Ending01::action(ACT_SCENE0& act, call::ActionLoop) {
  if (!m_role) return;  // nowhere to show anything
  switch (act.step) {
    case 0:
      if (act.elapsed <= 1.0f) return;
      if (gc::AudioManager* audio = gc::AudioManager::getReference())
        audio->playMusic(kMusic, false);
      act.step = 1;
      return;
    case 1:
      // Drops the second waited before the music, so the first credit's hold counts from zero.
      act.elapsed = 0;
      act.step = 2;
      return;
    case 2:
      if (credit(act, "ENDING SONG", kSongTitle, kSongHold)) act.step = 3;
      return;
    case 3:
      if (credit(act, "COMPOSER", kComposer, kSongHold)) act.step = 4;
      return;
    case 4:
      if (credit(act, "SINGER", kSinger, kSongHold)) act.step = 5;
      return;
    case 5:
      // No reset of elapsed is needed here: the last credit() set it to zero as it finished. The
      // wait below of 3 seconds is thus 2 of fading in and 1 at full strength.
      if (m_logo) m_logo->setScale(0.5f);
      run(m_logo, engine::FadeIn::create(kFade));
      act.step = 6;
      return;
    case 6:
      if (act.elapsed <= 3.0f) return;
      run(m_logo, engine::FadeOut::create(kFade));
      act.step = 7;
      return;
    case 7:
      if (!idle(m_logo)) return;
      act.elapsed = 0;
      m_presentedBy->runAction(engine::FadeIn::create(3.0f));
      m_maker->runAction(engine::FadeIn::create(3.0f));
      act.step = 8;
      return;
    case 8:
      // 3 seconds of fading in and 1 of standing still.
      if (act.elapsed <= 4.0f) return;
      m_presentedBy->runAction(engine::FadeOut::create(kFade));
      m_maker->runAction(engine::FadeOut::create(kFade));
      act.step = 9;
      return;
    case 9:
      // Both texts fade for the same time, so watching one is enough.
      if (!idle(m_presentedBy)) return;
      changeAction<ACT_SCENE1>();
      // Parks the action in a step that does nothing, in case the loop runs again before the
      // change takes hold.
      act.step = 10;
      return;
    case 10:
      return;
    default:
      ENGINE_ASSERT(false, "the opening credits have steps 0 to 10");
      return;
  }
}

// The hold counts from the start of the fade-in, so a song credit takes about 4 + 2 = 6 seconds, 2
// of them fading in and 2 fading out. The caller must enter with elapsed near zero and pass the
// same texts until it gets true, as they are read in the first step.
bool Ending01::credit(call::Action& act, const std::string& role, const std::string& name,
                      float hold) {
  switch (m_creditStep) {
    case 0:
      m_role->setString(role);
      m_name->setString(name);
      m_role->runAction(engine::FadeIn::create(kFade));
      m_name->runAction(engine::FadeIn::create(kFade));
      m_creditStep = 1;
      return false;
    case 1:
      if (act.elapsed <= hold) return false;
      m_role->runAction(engine::FadeOut::create(kFade));
      m_name->runAction(engine::FadeOut::create(kFade));
      m_creditStep = 2;
      return false;
    default:
      ENGINE_ASSERT(m_creditStep == 2, "a credit has steps 0 to 2");
      if (!idle(m_role)) return false;
      // Leaves both counters at zero, so the next credit can begin on the following call with the
      // same action.
      act.elapsed = 0;
      m_creditStep = 0;
      return true;
  }
}

// ---- Cast

engine::Sprite* Ending01::currentSprite() const {
  // Null stands for an index outside the list as well as for a record whose picture did not load;
  // callers treat both alike.
  if (m_current < 0 || m_current >= static_cast<int>(m_charas.size())) return nullptr;
  return m_charas[static_cast<size_t>(m_current)];
}

void Ending01::charaStart(int record, const char* name) {
  m_current = record;
  if (engine::Sprite* sprite = currentSprite()) {
    sprite->setVisible(true);
    // With the anchor at the top, this puts the lower edge on the upper border of the screen: at a
    // screen height of 720 a picture 600 high starts at 1320 and slides down to 720.
    sprite->setPosition(0.0f, zul::System::RENDER_HEIGHT + sprite->getContentSize().height);
  } else {
    engine::log(engine::LogLevel::Warning, "ending: no picture for character record %d", record);
  }
  if (m_role) m_role->setString("CAST");
  if (m_name) m_name->setString(name);
}

// Returns true in one step and false from then on, so the next action is asked for once. With a
// picture it takes about 5 seconds of sliding, 10 of holding and 2 of fading out.
bool Ending01::charaIntroducing(call::Action& act) {
  if (!m_role) return true;
  engine::Sprite* sprite = currentSprite();
  switch (act.step) {
    case 0:
      run(sprite,
          engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, zul::System::RENDER_HEIGHT)));
      act.step = 1;
      return false;
    case 1:
      if (!idle(sprite)) return false;
      // The slide used up about 5 seconds, so the hold has to start again from zero.
      act.elapsed = 0;
      m_role->runAction(engine::FadeIn::create(kFade));
      m_name->runAction(engine::FadeIn::create(kFade));
      act.step = 2;
      return false;
    case 2:
      if (act.elapsed <= kCastHold) return false;
      m_role->runAction(engine::FadeOut::create(kFade));
      m_name->runAction(engine::FadeOut::create(kFade));
      act.step = 3;
      return false;
    case 3:
      // Runs one loop after the texts began to fade, so picture and texts go almost together.
      run(sprite, engine::FadeOut::create(kFade));
      act.step = 4;
      return false;
    case 4:
      if (!idle(sprite)) return false;
      if (sprite) sprite->setVisible(false);
      act.step = 5;
      return true;
    case 5:
      return false;
    default:
      ENGINE_ASSERT(false, "a character's introduction has steps 0 to 5");
      return false;
  }
}

// The numbers in these four start handlers are positions in the character list of the data
// manager, and their order differs from the order of appearance.
void Ending01::action(ACT_SCENE1&, call::ActionStart) { charaStart(2, "Hikari"); }
void Ending01::action(ACT_SCENE1& act, call::ActionLoop) {
  if (charaIntroducing(act)) changeAction<ACT_SCENE2>();
}
void Ending01::action(ACT_SCENE2&, call::ActionStart) { charaStart(1, "Nozomi"); }
void Ending01::action(ACT_SCENE2& act, call::ActionLoop) {
  if (charaIntroducing(act)) changeAction<ACT_SCENE3>();
}
void Ending01::action(ACT_SCENE3&, call::ActionStart) { charaStart(3, "Kodama"); }
void Ending01::action(ACT_SCENE3& act, call::ActionLoop) {
  if (charaIntroducing(act)) changeAction<ACT_SCENE4>();
}
void Ending01::action(ACT_SCENE4&, call::ActionStart) { charaStart(0, "The Station Manager"); }
void Ending01::action(ACT_SCENE4& act, call::ActionLoop) {
  if (charaIntroducing(act)) changeAction<ACT_SCENE5>();
}

// ---- Staff over the sky and ground

void Ending01::buildWorld() {
  // Without a game manager or a 3D node nothing is built, and the staff credits run without
  // scenery.
  GameManager* game = GameManager::getReference();
  engine::Node* world = game ? game->get3DNode() : nullptr;
  if (!world) return;
  game->loadNowPass();
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(world, engine::Color3B(30, 30, 30));
    lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(255, 150, 70));
  }
  const engine::Vec3 flat(0.0f, 0.0f, 0.0f);
  if (const OBJ_ITEM* sky = groupItem("空", 0))
    (void)NewObjClass(sky->program, objItemArgs{sky, world, engine::Vec3(50.0f, 0.0f, 0.0f), flat});
  if (const OBJ_ITEM* ground = groupItem("地面", 2))
    (void)NewObjClass(ground->program,
                      objItemArgs{ground, world, engine::Vec3(0.0f, -1.0f, 0.0f), flat});
  // Applied after the objects are created and with its recursive flag set, so that it reaches them
  // as children of the world.
  world->setCameraMask(objBase::kCameraMask, true);
  if (CameraManager* camera = CameraManager::getReference()) {
    // The limits are off only while this fixed view is set and applied by update(), so they cannot
    // alter it on the way.
    camera->setLimitEnable(false);
    camera->setLookLen(20.0f);
    camera->setLookPos(50.0f, 0.0f, -20.0f);
    camera->setLookRot(15.0f, 0.0f, 0.0f);
    camera->update();
    camera->setLimitEnable(true);
  }
}

void Ending01::action(ACT_SCENE5&, call::ActionStart) { buildWorld(); }

void Ending01::action(ACT_SCENE5& act, call::ActionLoop) {
  if (!m_role) {
    changeAction<ACT_SCENE6>();
    return;
  }
  switch (act.step) {
    case 0:
      // The world was built behind this full-screen layer; fading the layer out uncovers it.
      m_background->runAction(engine::FadeOut::create(kFade));
      act.step = 1;
      return;
    case 1:
      m_role->enableOutline(m_cream, 3);
      act.step = 2;
      [[fallthrough]];
    case 2:
      // The heading stands alone: the name label fades along with an empty text. Each staff credit
      // takes about 7 + 2 = 9 seconds.
      if (credit(act, "STAFF", "", kStaffHold)) act.step = 3;
      return;
    case 3:
    case 4:
    case 5:
    case 6:
      // Steps 3 to 6 pick entries 0 to 3, from "PROGRAM" to "ALL". The step moves on when the
      // credit is done, so role and step stay matched; a new role needs another case here and
      // higher numbers below.
      if (credit(act, kStaffRoles[act.step - 3], kStaffName, kStaffHold)) ++act.step;
      return;
    case 7:
      // The logo was faded out in the opening part and is used again here.
      if (m_logo) m_logo->setScale(0.5f);
      run(m_logo, engine::FadeIn::create(kFade));
      act.step = 8;
      [[fallthrough]];
    default: {
      ENGINE_ASSERT(act.step == 8, "the staff credits have steps 0 to 8");
      // The credits may outlast the music, or no music may play: then the ending goes on now.
      gc::AudioManager* audio = gc::AudioManager::getReference();
      if (!audio || !audio->isPlayMusic()) changeAction<ACT_SCENE6>();
      return;
    }
  }
}

// ---- Closing

void Ending01::action(ACT_SCENE6&, call::ActionStart) {
  if (!m_background) return;
  // The layer has been transparent since the staff credits began, so its colour can change unseen
  // before it fades back in as black.
  m_background->setBackGroundColor(engine::Color3B(0, 0, 0));
  m_background->runAction(engine::FadeIn::create(kFade));
}

void Ending01::action(ACT_SCENE6&, call::ActionLoop) {
  // Ending the action leads to the end handler below, which leaves for the next scene. Without a
  // background there is no fade to wait for.
  if (idle(m_background)) call::ActionReceiver::stopAction();
}

void Ending01::action(ACT_SCENE6&, call::ActionEnd) {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  // A missing scene manager and a refused change give the same warning.
  if (!scenes || !scenes->changeScene(kBackScene, "FadeBlack", kBackSeconds))
    engine::log(engine::LogLevel::Warning, "ending: no scene \"%s\" to go back to", kBackScene);
}

}  // namespace game
