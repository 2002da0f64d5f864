/// @file The depot HUD.
#include "game/ui/uiVehicleBasePanelImp.h"

#include "core/FileObject.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/ui/ListPanel.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/uiMainPanelImp.h"
#include "gc/SceneManager.h"
#include "platform/SystemManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the depot HUD by name, builds its three bars and keeps the gold counter moving. The
// constructor loads the bars, connects their buttons, fills in the texts and leaves the bars
// outside the screen until the scheduled openUI flies them in. From then on execute compares
// GameStatus::money with m_shownGold, moves the shown value a step and has dataView print it. The
// button handlers lead to the station scene, the paint menu, the photo dialog and the system menu.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiVehicleBasePanelImp>("game::uiBase", "uiVehicleBasePanel");
});

constexpr const char* kShotFile = "screenshot.jpg";
constexpr const char* kLogoMark = "img/2d/logo_mark300.png";
// Distances for the opening flight: the top-left bar starts 180 above its resting height and comes
// down, the bottom-right one rises from -180 to 20 and the bottom-left one from -170 to 20.
constexpr float kBarDrop = 180.0f;
constexpr float kBottomLeftStart = -170.0f;
constexpr float kBottomY = 20.0f;

GameStatus* status() { return game::currentGameStatus(); }

engine::FiniteTimeAction* flyTo(float x, float y) {
  return engine::Ease::bounceOut(
      engine::MoveTo::create(uiVehicleBasePanelImp::kFlySeconds, engine::Vec2(x, y)));
}

// World position from which a dialog opens. A node with a parent has its position converted by
// that parent; one without is taken to be in world space already, and a sender that is no node
// gives the fixed render-size point.
engine::Vec2 openingPoint(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

uiVehicleBasePanelImp::uiVehicleBasePanelImp(va_list args) {
  (void)va_arg(args, void*);  // the depot scene, which the HUD does not need
  setName("uiVehicleBasePanel");
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;

  m_topLeft = loadBar(kTopLeftLayout, "UITopLeftBar", this);
  if (m_topLeft) {
    m_topLeft->setPosition(engine::Vec2(0.0f, h));
    m_gold = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_topLeft, "TX_GOLD", true));
    m_goldIcon = util::findChildByName(m_topLeft, "SP_GOLD", true);
    if (auto* gold = dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_topLeft, "BT_GOLD", true)))
      gold->setTouchEnabled(false);
  }
  schedule([this](float dt) { execute(dt); }, "game::uiVehicleBasePanelImp::execute");
  // Starting at the real amount keeps the counter from running up from 0 when the HUD opens.
  if (GameStatus* st = status()) m_shownGold = st->money;

  m_bottomRight = loadBar(kBottomRightLayout, "MainBottomRight", this);
  if (m_bottomRight) {
    m_bottomRight->setPosition(engine::Vec2(w, 0.0f));
    util::setTouchEventListener(m_bottomRight, "BT_RETURN", [this](engine::Ref* s, Touch t) { onReturn(s, t); });
    util::setTouchEventListener(m_bottomRight, "BT_PAINT", [this](engine::Ref* s, Touch t) { onPaint(s, t); });
    util::setTouchEventListener(m_bottomRight, "BT_CAMERA", [this](engine::Ref* s, Touch t) { onCamera(s, t); });
  }

  // Attached to the UI node and not to this HUD, so hiding the HUD leaves it visible. The RefPtr
  // keeps the bar valid for openUI even if the UI node is null or lets go of it.
  m_bottomLeft = loadBar(kBottomLeftLayout, "MainBottomLeft", listpanel::uiNode());
  if (m_bottomLeft) {
    gc::SystemManager* system = gc::SystemManager::getReference();
    auto* logo =
        dynamic_cast<engine::ui::Button*>(util::findChildByName(m_bottomLeft.get(), "BT_LOGO", true));
    if (logo && system && !system->isJapanCode()) logo->loadTextureNormal(kLogoMark);
    util::setTouchEventListener(m_bottomLeft.get(), "BT_LOGO", &uiVehicleBasePanelImp::onLogo);
  }

  viewInit();
  dataView();

  // Replaces the resting positions set above, so the bars stay out of view during the whole
  // opening delay.
  if (m_topLeft) m_topLeft->setPosition(engine::Vec2(0.0f, h + kBarDrop));
  if (m_bottomLeft) m_bottomLeft->setPosition(engine::Vec2(0.0f, kBottomLeftStart));
  if (m_bottomRight) m_bottomRight->setPosition(engine::Vec2(w, -kBarDrop));
  scheduleOnce([this](float dt) { openUI(dt); }, kOpenDelay, "game::uiVehicleBasePanelImp::openUI");
}

// Destroying m_bottomLeft only drops this HUD's reference. The bar is not taken out of the UI node
// and can go on receiving logo taps.
uiVehicleBasePanelImp::~uiVehicleBasePanelImp() = default;

engine::Node* uiVehicleBasePanelImp::loadBar(const char* file, const char* name, engine::Node* parent) {
  engine::Node* bar = engine::ui::LayoutLoader::instance().load(file);
  if (!bar) return nullptr;  // the loader has said which file and why
  bar->setName(name);
  bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  bar->setPosition(engine::Vec2(0.0f, 0.0f));
  // Each text in the layout holds a message id, which is replaced here by the message itself.
  util::setAllText(bar, [](const std::string& id) { return listpanel::message(id); });
  if (parent) parent->addChild(bar);
  return bar;
}

void uiVehicleBasePanelImp::openUI(float) {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  if (m_topLeft) m_topLeft->runAction(flyTo(0.0f, h));
  if (m_bottomLeft) m_bottomLeft->runAction(flyTo(0.0f, kBottomY));
  if (m_bottomRight) m_bottomRight->runAction(flyTo(w, kBottomY));
}

void uiVehicleBasePanelImp::execute(float dt) {
  GameStatus* st = status();
  if (!st) return;
  const std::int64_t gold = st->money;
  // A pulse starts only when the icon is at rest, because s is read as the scale to return to.
  // From 1.0 it goes to 1.3 and back in 0.4 seconds; started halfway at 1.2, it would end at 1.2
  // and the icon would grow with each pulse. While the counter is still running, a finished pulse
  // is followed by another.
  if (gold != m_shownGold && m_goldIcon && m_goldIcon->getNumberOfRunningActions() == 0) {
    const float s = m_goldIcon->getScale();
    m_goldIcon->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, s * 1.3f), engine::ScaleTo::create(0.2f, s)}));
  }
  if (gold == m_shownGold) return;
  // One step per call, so a large change takes several frames; once both values are equal, the
  // return above ends the work.
  m_shownGold = uiMainPanelImp::stepToward(m_shownGold, gold);
  dataView(dt);
}

void uiVehicleBasePanelImp::dataView(float) {
  if (m_gold) m_gold->setString(util::toCommaFormat(static_cast<long>(m_shownGold)));
}

void uiVehicleBasePanelImp::viewInit() {
  GameStatus* st = status();
  // The empty check protects getNowStation, which needs a station to return. The search below
  // covers this node's own children, so the bars must be loaded first and the bottom-left one is
  // not reached.
  if (!st || st->stationList.empty()) return;
  util::setWidgetText(this, "TX_NAME", st->getNowStation().name);
}

void uiVehicleBasePanelImp::onReturn(engine::Ref* sender, Touch type) {
  if (!listpanel::tapped(sender, type)) return;
  if (GameStatus* st = status()) st->cameraDrag = 1;
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    scenes->changeScene("game::StationChangeScene", "FadeBlack", 0.25f);
}

void uiVehicleBasePanelImp::onPaint(engine::Ref* sender, Touch type) {
  if (!listpanel::tapped(sender, type)) return;
  uiBase* menu = newNamed<uiBase>("uiPaintPartSelect");
  engine::Node* ui = listpanel::uiNode();
  if (menu && ui) ui->addChild(menu);
}

void uiVehicleBasePanelImp::onCamera(engine::Ref* sender, Touch type) {
  if (!listpanel::tapped(sender, type)) return;
  setVisible(false);
  // Clears the previous photo first, so an old picture cannot be mistaken for the new one.
  core::FileObject().remove("", kShotFile);
  // The capture finishes later, possibly after the HUD is gone. The lambda holds its own copy of
  // the handle and must test it before using this; the HUD then reappears whether or not the
  // capture succeeded.
  const zul::OneHandle alive = m_handle.handle();
  engine::captureScreen(
      [this, alive](bool succeeded, const std::string& path) {
        if (!alive.isAlive()) return;
        setVisible(true);
        if (succeeded) newNamed<dlgBase>("dlgSNSShare", path.c_str());
      },
      kShotFile);
}

void uiVehicleBasePanelImp::onLogo(engine::Ref* sender, Touch type) {
  if (!listpanel::tapped(sender, type)) return;
  GameStatus* st = status();
  // During autoplay a tap only ends that mode and shows the HUD again; the menu needs another tap.
  // The HUD is looked up by the name its constructor set, since this static handler has no object,
  // and it may not be found.
  if (st && st->autoPlay) {
    if (engine::Node* hud = util::findChildByName(listpanel::uiNode(), "uiVehicleBasePanel", true))
      hud->setVisible(true);
    st->autoPlay = 0;
    return;
  }
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgSystemMenu", static_cast<void*>(sender), at.x, at.y);
}

}  // namespace game
