/// @file The game manager of the 3D scenes.
#include "game/scene/GameManagerImplement.h"

#include <limits>

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/obj/StationObjects.h"
#include "game/obj/objBGBase.h"
#include "game/obj/objPutBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GroundPoint.h"
#include "gc/AudioManager.h"
#include "util/WidgetUtil.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, GameManagerImplement>("zul::ManagerImp", "game::GameManager");
});

constexpr float kPopStartX = -1000.0f;
constexpr float kPopEndX = -40.0f;
constexpr float kPopDrop = 210.0f;
constexpr float kPopSlide = 1.0f;
constexpr float kPopStay = 1.0f;
constexpr float kPopFade = 1.0f;
}  // namespace

GameManagerImplement::GameManagerImplement() {
  // The data manager comes up after this manager: it is looked up when the notice is shown.
  platform::setAlbumSaveHooks({[](const std::string& id) {
                                 // Looked up on each call; without a data manager the id itself
                                 // serves as the text.
                                 DataManager* data = DataManager::getReference();
                                 return data ? data->getMessage(id) : id;
                               },
                               [](const platform::PopText& pop) { showPopText(pop); }});
}

GameManagerImplement::~GameManagerImplement() {
  // The worker writes into this object's network: it must be gone first.
  stopPassUpdate();
  // Empty hooks take the place of the constructor's lambdas, so a later save no longer calls into
  // this class.
  platform::setAlbumSaveHooks({});
}

void GameManagerImplement::initScene(engine::Scene* scene) {
  // The station world of the scene before is no longer the one saves refresh from; this
  // scene's world opens it again once it is built.
  StationObjects::instance().close();
  m_uiNode = engine::ui::Layout::create();
  m_uiNode->setContentSize(engine::Size(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2));
  scene->addChild(m_uiNode.get());

  m_3DNode = engine::ui::Layout::create();
  // The camera below gets the same flag: the two must match for what hangs on this node to be
  // drawn by it.
  m_3DNode->setCameraMask(k3DCameraFlag, true);
  scene->addChild(m_3DNode.get());

  m_camera = engine::Camera::createPerspective(
      kFov, zul::System::RENDER_WIDTH / zul::System::RENDER_HEIGHT, kNear, kFar);
  m_camera->setCameraFlag(k3DCameraFlag);
  scene->addChild(m_camera.get());

  // A count left over from the scene before would need extra enables before touch came back.
  m_touchLock = 0;
  m_overlay = new uiBase();
  scene->addChild(m_overlay.get(), kOverlayZ);

  DataManager* data = DataManager::getReference();
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size. The lists stay empty until a network is loaded or built.
  m_useLists.assign(static_cast<size_t>(std::max(0, data ? data->getUseIndexMax() : 0)), {});

  if (CameraManager* cameras = CameraManager::getReference()) cameras->init(m_camera.get());
}

// Each call makes a node of its own that runs for three seconds, 1 sliding in, 1 standing and 1
// fading, so messages opened in quick succession overlap. Without a UI node the text is dropped.
void GameManagerImplement::openPopMessage(const std::string& text) {
  if (!m_uiNode) return;
  engine::Node* pop = engine::ui::LayoutLoader::instance().load(kPopLayout);
  if (!pop) return;  // the loader has said which file and why
  const float y = zul::System::RENDER_HEIGHT - kPopDrop;
  pop->setPosition(kPopStartX, y);
  util::setWidgetText(pop, kPopText, text);
  // The fade-out is meant to take the text with it.
  pop->setCascadeOpacityEnabled(true);
  m_uiNode->addChild(pop);
  pop->runAction(engine::Sequence::create(
      {engine::Ease::exponentialOut(engine::MoveTo::create(kPopSlide, engine::Vec2(kPopEndX, y))),
       engine::DelayTime::create(kPopStay), engine::FadeOut::create(kPopFade),
       engine::RemoveSelf::create()}));
}

// Disables are counted, so nested ones need as many enables: two disables give 2, the first enable
// leaves 1 with the mask still on, the second gives 0 and lifts it. A surplus enable stays at 0
// and so cannot cancel a later disable.
void GameManagerImplement::setTouchEnable(bool enable) {
  const int a = enable ? m_touchLock - 1 : m_touchLock + 1;
  m_touchLock = a >= 0 ? a : 0;
  if (m_overlay) m_overlay->setBlackMask(m_touchLock > 0, 0);
}

bool GameManagerImplement::isTouchEnd(engine::Ref* widget,
                                      engine::ui::Widget::TouchEventType type) {
  using Type = engine::ui::Widget::TouchEventType;
  if (type == Type::BEGAN) {
    m_pressed = widget;
    return false;
  }
  // A tap counts only when it ends on the widget that it began on. The null test is needed because
  // m_pressed may be null as well, and two nulls would compare equal.
  if (type != Type::ENDED || !widget || widget != m_pressed.get()) return false;
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playSound(kClickSound, false, kClickVolume);
  return true;
}

std::optional<engine::Vec3> GameManagerImplement::getTouch2Dto3D(const engine::Vec2& position) {
  if (!m_camera) return std::nullopt;
  return groundPointUnder(*m_camera, position);
}

// Picks by bounding box along the view ray and keeps the object whose box is met first, whatever
// the list order; at equal distances the earlier list member stays. Objects with touch turned off
// do not cover those behind them.
template <class List>
objBase* GameManagerImplement::getTouchObj(engine::Touch* touch) {
  if (!m_camera || !touch) return nullptr;
  const engine::Ray ray = viewRay(*m_camera, touch->getLocationInView());
  float bestDistance = std::numeric_limits<float>::max();
  objBase* best = nullptr;
  for (auto& member : List::instance()) {
    objBase& object = member;
    if (!object.isTouchEnable()) continue;
    float distance = 0.0f;
    if (!ray.intersects(object.getTouchAABB(), &distance)) continue;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &object;
    }
  }
  return best;
}

objBase* GameManagerImplement::getTouchAllObj(engine::Touch* touch) {
  return getTouchObj<objBase::List>(touch);
}

objBase* GameManagerImplement::getTouchPutObj(engine::Touch* touch) {
  return getTouchObj<objPutBase::List>(touch);
}

objBase* GameManagerImplement::getTouchBGObj(engine::Touch* touch) {
  return getTouchObj<objBGBase::List>(touch);
}

// Static, because the platform hook has no object at hand: it goes through the singleton at the
// time of the call and drops the text when there is no manager or UI node.
void GameManagerImplement::showPopText(const platform::PopText& pop) {
  GameManager* manager = GameManager::getReference();
  engine::ui::Layout* ui = manager ? manager->getUINode() : nullptr;
  if (!ui) return;
  engine::ui::Text* label = engine::ui::Text::create(pop.text, "", pop.fontSize);
  if (!label) return;
  label->setTextColor(engine::Color4B(pop.r, pop.g, pop.b, pop.a));
  label->setAnchorPoint(engine::Vec2(pop.anchorX, pop.anchorY));
  label->setPosition(pop.x, pop.y);
  ui->addChild(label);
  label->runAction(engine::Sequence::create(
      {engine::FadeOut::create(pop.fadeSeconds), engine::RemoveSelf::create()}));
}

}  // namespace game
