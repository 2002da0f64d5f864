/// @file The station HUD.
#include "game/ui/uiMainPanelImp.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/FileObject.h"
#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/NamedCreate.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "platform/ApiRequest.h"
#include "platform/BaseUrl.h"
#include "platform/SystemManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Runs the station HUD: four bars with figures, a clock and buttons. The constructor loads the
// bars, binds the buttons and schedules execute(), which reads the player state each frame, turns
// the clock and moves the shown figures toward the real ones. Mode messages slide the bars between
// their playing and editing places and hold touch input meanwhile. Many buttons open a dialog that
// grows from the tapped point. The bottom-left bar hangs under the UI node and not under this
// panel, so it stays in view when the panel is hidden.
const zul::StaticInit s_init(
    [] { zul::EntryArgClass<uiBase, uiMainPanelImp>("game::uiBase", "uiMainPanel"); });

constexpr const char* kShotFile = "screenshot.jpg";
constexpr const char* kSunnyDial = "res/ui/hare.png";
constexpr const char* kRainyDial = "res/ui/ame.png";
constexpr const char* kLogoMark = "img/2d/logo_mark300.png";
constexpr const char* kExecuteKey = "game::uiMainPanelImp::execute";
constexpr const char* kInputWaitKey = "game::uiMainPanelImp::inputWait";

// Where the bars go in each mode, and how far the time-skip button slides in from.
constexpr float kEditTopLeftX = -770.0f;
// A distance to move by, unlike the other bar values here, which are positions to move to.
constexpr float kEditTopRightRise = 180.0f;
constexpr float kPlayBottomY = 20.0f;
constexpr float kEditBottomY = -170.0f;
const engine::Vec2 kTimeSkipSlide(200.0f, 0.0f);

std::string languageCode() {
  // The system manager's language comes first; the utility function is asked only when there is no
  // manager.
  if (gc::SystemManager* system = gc::SystemManager::getReference())
    return system->getLanguageCode();
  return util::getLanguageCode();
}

std::string messageText(const std::string& id) {
  DataManager* data = DataManager::getReference();
  // Without a data manager the id itself is shown in place of the text.
  return data ? data->getMessage(id) : id;
}

engine::Node* uiNode() {
  GameManager* manager = GameManager::getReference();
  return manager ? manager->getUINode() : nullptr;
}

/// Where a button is on the screen: the point a dialog opened from it grows out of.
engine::Vec2 openingPoint(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  // A sender that is not a node has no place of its own, so the dialog opens from the screen
  // centre.
  if (!node) return engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  engine::Node* parent = node->getParent();
  // A node's position is measured in its parent's space, so it is the parent that converts it.
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::FiniteTimeAction* bounceTo(const engine::Vec2& to) {
  return engine::Ease::bounceOut(engine::MoveTo::create(uiMainPanelImp::kSlideSeconds, to));
}

std::int32_t todayGuests(GameStatus& status) {
  return status.getNowTotalOneDayGuest();
}

// Moves a shown figure one frame closer to its target, by a thirtieth of the gap plus one, so it
// runs fast at first and slows near the end. From 0 to 300 the first step is 11 and the next, over
// a gap of 289, is 10. From 100 down to 70 the first step is 2.
template <class T>
T stepOne(T shown, T target) {
  // The difference is taken in the next wider type: the figures are far from its ends.
  const long long d = static_cast<long long>(target) - static_cast<long long>(shown);
  if (d == 0) return shown;
  // The added one keeps gaps under 30 moving, where the division gives 0: a gap of 29 closes by 1.
  const long long step = (d < 0 ? -(d / 30) : d / 30) + 1;
  // Clamped to the target, so the figure cannot overshoot and swing back.
  if (d > 0) return static_cast<T>(shown + step < target ? shown + step : target);
  return static_cast<T>(shown - step > target ? shown - step : target);
}
}  // namespace

uiMainPanelImp::uiMainPanelImp(va_list args) {
  (void)va_arg(args, void*);  // the scene, which the HUD does not need
  setName("uiMainPanel");
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  // Read once here: it decides which buttons are shown and which logo is used for the life of the
  // panel.
  const std::string language = languageCode();
  const bool japanese = language == "ja";

  m_topLeft = loadBar(kTopLeftLayout, "UITopLeftBar", engine::Vec2(0.0f, h), this);
  if (m_topLeft) {
    m_gold = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_topLeft, "TX_GOLD", true));
    m_people = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_topLeft, "TX_PEOPLE", true));
    m_cost = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_topLeft, "TX_COST", true));
    m_goldIcon = util::findChildByName(m_topLeft, "SP_GOLD", true);
    m_peopleIcon = util::findChildByName(m_topLeft, "SP_PEOPLE", true);
    m_costIcon = util::findChildByName(m_topLeft, "SP_COST", true);
    for (const char* name : {"BT_COST", "BT_GOLD_F"})
      if (engine::Node* node = util::findChildByName(m_topLeft, name, true)) node->setOpacity(0);
    // A transparent widget still takes touches, so the button is switched off as well as faded
    // out.
    if (auto* cost = dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_topLeft, "BT_COST", true)))
      cost->setTouchEnabled(false);
  }
  schedule([this](float dt) { execute(dt); }, kExecuteKey);

  if (GameStatus* st = status()) {
    // The shown figures start at the real ones, so the HUD does not count up from zero or pulse
    // its icons when it appears.
    m_shownGold = st->money;
    m_shownGuests = todayGuests(*st);
    m_shownCost = st->cost;
  }

  bind(m_topLeft, "BT_NAME", &uiMainPanelImp::onName);
  if (!japanese && language != "ko") util::setNoPush(m_topLeft, "BT_PEOPLE", false);
  bind(m_topLeft, "BT_PEOPLE", &uiMainPanelImp::onPeople);
  bind(m_topLeft, "BT_GOLD", &uiMainPanelImp::onGold);

  m_topRight = loadBar(kTopRightLayout, "UITopRightBar", engine::Vec2(w, h), this);
  m_time = dynamic_cast<engine::ui::Text*>(util::findChildByName(m_topRight, "TX_TIME", true));
  m_clockView = util::findChildByName(m_topRight, "SP_CLOCK_VIEW", true);
  bind(m_topRight, "BT_CLOCK_TOP", &uiMainPanelImp::onClockTop);
  if (japanese) {
    bind(m_topRight, "BT_INFO", &uiMainPanelImp::onInfo);
  } else {
    // Without the news button its two neighbours move over by the gap it leaves.
    util::setVisible(m_topRight, "BT_INFO", false);
    for (const char* name : {"BT_TROPHY", "BT_EVENT"})
      if (engine::Node* node = util::findChildByName(m_topRight, name, true))
        node->setPositionX(node->getPositionX() + kNewsGap);
  }
  requestNewsVersion();

  m_trophy = util::findChildByName(m_topRight, "BT_TROPHY", true);
  // Taken after the shift above, because onTrophy() puts the button back at this place.
  if (m_trophy) m_trophyPosition = m_trophy->getPosition();
  bind(m_topRight, "BT_TROPHY", &uiMainPanelImp::onTrophy);

  m_event = dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_topRight, "BT_EVENT", true));
  bind(m_topRight, "BT_EVENT", &uiMainPanelImp::onEvent);
  if (m_event) {
    // The jump has no distance, so the button hops on the spot, once a second and 15 high. It
    // stays hidden until execute() sees a pending event.
    m_event->runAction(engine::RepeatForever::create(
        engine::JumpBy::create(1.0f, engine::Vec2(0.0f, 0.0f), 15.0f, 1)));
    m_event->setVisible(false);
  }

  m_time5 = dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_topRight, "BT_TIME5", true));
  if (m_time5) {
    // Hidden at first, so that execute() finds it hidden in the early minutes of the day and
    // slides it in.
    m_time5->setVisible(false);
    bind(m_topRight, "BT_TIME5", &uiMainPanelImp::onTime5);
    m_time5->runAction(engine::RepeatForever::create(engine::Ease::bounceOut(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.2f), engine::ScaleTo::create(1.0f, 1.0f)}))));
  }

  m_bottomRight = loadBar(kBottomRightLayout, "MainBottomRight", engine::Vec2(w, 0.0f), this);
  bind(m_bottomRight, "BT_STATION_CHANGE", &uiMainPanelImp::onStationSel);
  bind(m_bottomRight, "BT_EDIT", &uiMainPanelImp::onEdit);
  bind(m_bottomRight, "BT_GACHA", &uiMainPanelImp::onGacha);
  bind(m_bottomRight, "BT_LOOK", &uiMainPanelImp::onLook);
  bind(m_bottomRight, "BT_COMPANY", &uiMainPanelImp::onCompany);
  bind(m_bottomRight, "BT_CAMERA", &uiMainPanelImp::onCamera);

  // Parented to the UI node, so hiding the panel leaves the logo in reach; onLogo() relies on this
  // to bring the panel back.
  m_bottomLeft = loadBar(kBottomLeftLayout, "MainBottomLeft", engine::Vec2(0.0f, 0.0f), uiNode());
  if (m_bottomLeft) {
    auto* logo =
        dynamic_cast<engine::ui::Button*>(util::findChildByName(m_bottomLeft.get(), "BT_LOGO", true));
    if (logo && !japanese) logo->loadTextureNormal(kLogoMark);
    // Bound without this panel, unlike the buttons above, as its bar does not belong to the panel.
    util::setTouchEventListener(m_bottomLeft.get(), "BT_LOGO", &uiMainPanelImp::onLogo);
  }

  viewInit();
  // Writes the figures once by hand, since execute() redraws them just when a shown figure
  // changes.
  dataView(0.0f);
  registMessage<uiMainPanelImp, msgOpeningMode>();
  registMessage<uiMainPanelImp, msgStationMode>();
  registMessage<uiMainPanelImp, msgEditMode>();
  registMessage<uiMainPanelImp, msgChangeWeather>();
}

uiMainPanelImp::~uiMainPanelImp() = default;

engine::Node* uiMainPanelImp::loadBar(const char* file, const char* name, engine::Vec2 at,
                                      engine::Node* parent) {
  engine::Node* bar = engine::ui::LayoutLoader::instance().load(file);
  // The caller gets null and the member for that bar stays null, which is why later code tests the
  // bars before moving them.
  if (!bar) return nullptr;  // the loader has said which file and why
  bar->setName(name);
  bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  bar->setPosition(at);
  util::setAllText(bar, [](const std::string& id) { return messageText(id); });
  // A null parent is allowed; the bar then comes back unattached.
  if (parent) parent->addChild(bar);
  return bar;
}

void uiMainPanelImp::bind(engine::Node* bar, const char* name,
                          void (uiMainPanelImp::*handler)(engine::Ref*, Touch)) {
  // The wrapper ties the member function to this panel, so the listener must not be called after
  // the panel is gone.
  util::setTouchEventListener(bar, name,
                              [this, handler](engine::Ref* sender, Touch type) {
                                (this->*handler)(sender, type);
                              });
}

GameStatus* uiMainPanelImp::status() {
  return currentGameStatus();
}

bool uiMainPanelImp::tapped(engine::Ref* sender, Touch type) {
  GameManager* manager = GameManager::getReference();
  // Without a game manager no touch counts as a tap, so the buttons do nothing.
  return manager && manager->isTouchEnd(sender, type);
}

// ---- Per frame

void uiMainPanelImp::execute(float dt) {
  GameStatus* st = status();
  if (!st) return;
  // A day of 1440 minutes is one full turn, offset by half: minute 0 gives -180 degrees, noon
  // (720) gives 0 and 18:00 (1080) gives 90.
  if (m_clockView) m_clockView->setRotation(st->time / 1440.0f * 360.0f - 180.0f);
  const std::string text = timeText(st->time, st->day, m_dayView);
  // The label is set just when its text differs, not every frame. Switching between clock and day
  // changes the text, so it passes this test too.
  if (m_time && text != m_timeShown) {
    m_time->setString(text);
    m_timeShown = text;
  }
  if (m_event) m_event->setVisible(st->eventPending != 0);

  const int minute = static_cast<int>(st->time);
  if (m_time5) {
    // Testing visibility makes the slide-in happen once when the early minutes begin, not in each
    // frame of them.
    if (minute <= kTimeSkipLastMinute && !m_time5->isVisible())
      setNodeAppearance(m_topRight, "BT_TIME5", kTimeSkipSlide);
    else if (minute > kTimeSkipLastMinute && m_time5->isVisible())
      m_time5->setVisible(false);
  }

  const std::int64_t gold = st->money;
  const std::int32_t guests = todayGuests(*st);
  const std::int64_t cost = st->cost;
  // The pulses compare before the figures are stepped below, so the last step toward a target
  // still counts as a change.
  pulse(m_goldIcon, gold != m_shownGold, 1.3f, 0.2f);
  pulse(m_peopleIcon, guests != m_shownGuests, 1.2f, 0.1f);
  pulse(m_costIcon, cost != m_shownCost, 1.3f, 0.2f);

  // The old values are kept to tell whether any figure moved; if none did, the labels are left
  // alone.
  const std::int64_t oldGold = m_shownGold, oldCost = m_shownCost;
  const std::int32_t oldGuests = m_shownGuests;
  m_shownGold = stepToward(m_shownGold, gold);
  m_shownGuests = stepToward(m_shownGuests, guests);
  m_shownCost = stepToward(m_shownCost, cost);
  if (m_shownGold != oldGold || m_shownGuests != oldGuests || m_shownCost != oldCost) dataView(dt);
}

void uiMainPanelImp::pulse(engine::Node* icon, bool changed, float factor, float seconds) {
  // A pulse that is still running is left to finish. Starting another halfway would read the
  // enlarged scale as the resting one, and the icon would grow with every change.
  if (!icon || !changed || icon->getNumberOfRunningActions() != 0) return;
  const float s = icon->getScale();
  icon->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(seconds, s * factor), engine::ScaleTo::create(seconds, s)}));
}

void uiMainPanelImp::setNodeAppearance(engine::Node* bar, const std::string& name,
                                       engine::Vec2 offset) {
  engine::Node* node = util::findChildByName(bar, name, true);
  if (!node) return;
  node->setVisible(true);
  // The present position is taken as home, so the node must be at rest when this is called;
  // halfway through a slide, the halfway point would become its home.
  const engine::Vec2 home = node->getPosition();
  node->setPosition(home + offset);
  node->runAction(bounceTo(home));
}

std::int64_t uiMainPanelImp::stepToward(std::int64_t shown, std::int64_t target) {
  return stepOne(shown, target);
}

std::int32_t uiMainPanelImp::stepToward(std::int32_t shown, std::int32_t target) {
  return stepOne(shown, target);
}

std::string uiMainPanelImp::timeText(float minute, std::int64_t day, bool dayView) {
  char text[48];
  if (dayView) {
    std::snprintf(text, sizeof text, "Day\n%lld", static_cast<long long>(day));
  } else {
    // Fractions of a minute are dropped: 545.7 gives 545 and so "09:05".
    const int m = static_cast<int>(minute);
    std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
  }
  return text;
}

void uiMainPanelImp::dataView(float) {
  // Draws the stepped figures, not the player's real ones, which may still be ahead of them.
  if (m_gold) m_gold->setString(util::toCommaFormat(static_cast<long>(m_shownGold)));
  if (m_people) m_people->setString(util::toCommaFormat(static_cast<int>(m_shownGuests)));
  if (m_cost) m_cost->setString(util::toCommaFormat(static_cast<long>(m_shownCost)));
}

void uiMainPanelImp::viewInit() {
  GameStatus* st = status();
  // There must be at least one station before the current one is asked for its name.
  if (!st || st->stationList.empty()) return;
  util::setWidgetText(this, "TX_NAME", st->getNowStation().name);
}

// ---- News

void uiMainPanelImp::requestNewsVersion() {
  gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  if (!request) return;
  // The answer comes later through the callback, so the HUD is usable meanwhile.
  request->get(m_handle.handle(), BASE_URL + kNewsFile, {},
               [this](gc::ApiRequest&, int code, std::string body, int) {
                 newsVersionArrived(code, body);
               });
}

// Reads a leading whole number and ignores what follows it: " 12\n" gives 12, "-7x" gives -7, and
// text without a leading number gives 0. Values beyond the int range end at its nearest limit.
int uiMainPanelImp::parseNewsVersion(const std::string& body) {
  size_t at = 0;
  while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at]))) ++at;
  bool negative = false;
  // The sign is tested and stepped over in one expression; a plus is skipped and leaves the number
  // positive.
  if (at < body.size() && (body[at] == '+' || body[at] == '-')) negative = body[at++] == '-';
  long long value = 0;
  // Digits past the int range are read but no longer added, so value stops below 22 billion and a
  // body of any length cannot overflow it.
  for (; at < body.size() && std::isdigit(static_cast<unsigned char>(body[at])); ++at)
    if (value <= INT_MAX) value = value * 10 + (body[at] - '0');
  // The negative limit is one larger than the positive: "-2147483648" comes out exact, while
  // "9999999999" becomes 2147483647.
  if (value > INT_MAX) value = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

void uiMainPanelImp::newsVersionArrived(int code, const std::string& body) {
  // A failed request leaves m_newsVersion as it was, so onInfo() does not record a version that
  // was not received.
  if (code != 200) return;
  m_newsVersion = parseNewsVersion(body);
  GameStatus* st = status();
  // An equal version has been opened before, so nothing moves. Any other version, even a lower
  // one, sets the button stretching until onInfo() stops it.
  if (st && m_newsVersion == st->getSystemflag("InfoVer")) return;
  if (engine::Node* info = util::findChildByName(m_topRight, "BT_INFO", true))
    info->runAction(engine::RepeatForever::create(engine::Ease::bounceOut(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 0.5f, 1.5f), engine::ScaleTo::create(1.0f, 1.0f, 1.0f)}))));
}

// ---- Mode slides

void uiMainPanelImp::lockInput() {
  if (GameManager* manager = GameManager::getReference()) {
    manager->setTouchEnable(false);
    // Counted just when a lock was really taken, so inputWait() gives back exactly that many.
    ++m_heldLocks;
  }
  // A second slide inside the wait restarts it; every lock taken meanwhile goes back with it.
  scheduleOnce([this](float dt) { inputWait(dt); }, kInputWait, kInputWaitKey);
}

void uiMainPanelImp::inputWait(float) {
  GameManager* manager = GameManager::getReference();
  // One release for each lock: two slides within one wait leave the count at 2 and lead to two
  // calls. The count returns to 0 even without a manager.
  for (; m_heldLocks > 0; --m_heldLocks)
    if (manager) manager->setTouchEnable(true);
}

void uiMainPanelImp::message(msgOpeningMode&) {}

void uiMainPanelImp::message(msgStationMode&) {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  // Shown before they move, in case a bar was hidden while another mode ran.
  for (engine::Node* bar : {m_topLeft, m_topRight, m_bottomLeft.get(), m_bottomRight})
    if (bar) bar->setVisible(true);
  // The targets here are fixed places, so the bars arrive correctly from wherever they are,
  // including the top-right bar that editing moved by a distance.
  if (m_topLeft) m_topLeft->runAction(bounceTo(engine::Vec2(0.0f, h)));
  if (m_topRight) m_topRight->runAction(bounceTo(engine::Vec2(w, h)));
  if (m_bottomLeft) m_bottomLeft->runAction(bounceTo(engine::Vec2(0.0f, kPlayBottomY)));
  if (m_bottomRight) m_bottomRight->runAction(bounceTo(engine::Vec2(w, kPlayBottomY)));
  if (engine::Node* cost = util::findChildByName(m_topLeft, "BT_COST", true))
    cost->runAction(engine::FadeOut::create(kSlideSeconds));
  // Undoes what edit mode did to the button: it fades back in and takes touches again.
  if (m_time5) {
    m_time5->runAction(engine::FadeIn::create(kSlideSeconds));
    m_time5->setTouchEnabled(true);
  }
  lockInput();
}

void uiMainPanelImp::message(msgEditMode&) {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  if (m_topLeft) m_topLeft->runAction(bounceTo(engine::Vec2(kEditTopLeftX, h)));
  // This move is relative, so it counts on the bar resting at its playing place when editing
  // begins.
  if (m_topRight)
    m_topRight->runAction(engine::Ease::bounceOut(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.0f, kEditTopRightRise))));
  if (m_bottomLeft) m_bottomLeft->runAction(bounceTo(engine::Vec2(0.0f, kEditBottomY)));
  if (m_bottomRight) m_bottomRight->runAction(bounceTo(engine::Vec2(w, kEditBottomY)));
  if (engine::Node* cost = util::findChildByName(m_topLeft, "BT_COST", true)) {
    cost->setVisible(true);
    // Set to transparent first, so the fade-in starts from nothing whatever an earlier fade left
    // behind.
    cost->setOpacity(0);
    cost->runAction(engine::FadeIn::create(kSlideSeconds));
  }
  if (m_time5) {
    // Fading leaves the node visible as far as isVisible() is concerned, so execute() does not
    // slide it in again during editing. Touches have to be turned off separately.
    m_time5->runAction(engine::FadeOut::create(kSlideSeconds));
    m_time5->setTouchEnabled(false);
  }
  lockInput();
}

void uiMainPanelImp::message(msgChangeWeather& msg) {
  // Other weather values leave the dial as it is.
  if (msg.weather != 0 && msg.weather != 1) return;
  util::setImage(m_topRight, "SP_CLOCK_VIEW", msg.weather == 0 ? kSunnyDial : kRainyDial);
}

// ---- Buttons

void uiMainPanelImp::openHelp(float x, float y, const std::string& id) {
  dlgBase* box = newNamed<dlgBase>("dlgHelp", static_cast<void*>(this), x, y);
  // A dialog that was not made, or is of another kind, fails the cast and gets no message.
  if (auto* help = dynamic_cast<uiDialogBase*>(box)) help->setMessage(messageText(id));
}

void uiMainPanelImp::onName(engine::Ref* sender, Touch type) {
  // The handlers below share this opening: touch events other than a completed tap end here, so
  // one press acts once.
  if (!tapped(sender, type)) return;
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgStationDetail", at.x, at.y);
}

void uiMainPanelImp::onPeople(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgGuestStatus", at.x, at.y);
}

void uiMainPanelImp::onGold(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgMoneyStatus", at.x, at.y);
}

void uiMainPanelImp::onClockTop(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  // The label changes in the next execute(), which finds a different text. The day text takes two
  // lines and so gets half the font size.
  m_dayView = !m_dayView;
  if (m_time) m_time->setFontSize(m_dayView ? 30.0f : 60.0f);
}

void uiMainPanelImp::onInfo(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  if (auto* info = dynamic_cast<engine::Node*>(sender)) {
    // The stretching can be stopped at any point of its cycle, so the scale is set back by hand.
    info->stopAllActions();
    info->setScale(1.0f);
  }
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgInformation", at.x, at.y);
  GameStatus* st = status();
  // Recording the version as seen keeps the button still next time. A version below 1, such as the
  // 0 read from a body without a number, is not recorded.
  if (st && m_newsVersion >= 1) {
    st->setSystemflag("InfoVer", m_newsVersion);
    st->saveSystemFlag();
  }
}

void uiMainPanelImp::onTrophy(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  if (m_trophy) {
    m_trophy->stopAllActions();
    // Stopping the actions may leave the button away from its place, so it returns to the stored
    // one.
    m_trophy->setPosition(m_trophyPosition);
  }
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgTrophyList", at.x, at.y);
}

void uiMainPanelImp::onEvent(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  // Opens from the screen centre, not from the button as the other dialogs here do.
  openHelp(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2, "HELP000");
}

void uiMainPanelImp::onTime5(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  newNamed<plugBase>("plugAdTimeSkip");
}

void uiMainPanelImp::onStationSel(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  uiBase* list = newNamed<uiBase>("uiStationSelect");
  engine::Node* ui = uiNode();
  // The station list is added to the UI node here; without one it is not shown.
  if (list && ui) ui->addChild(list);
}

void uiMainPanelImp::onEdit(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  engine::Scene* scene = scenes ? scenes->nowScene() : nullptr;
  // Without an edit mode to go to, the play mode stays.
  if (!scene || !isNamed<plugBase>("plugEditMode")) return;
  // Play mode leaves the scene before edit mode is made, so the two do not stand in it together.
  scene->removeChildByName("plugPlayMode");
  if (plugBase* edit = newNamed<plugBase>("plugEditMode", static_cast<void*>(scene)))
    scene->addChild(edit);
}

void uiMainPanelImp::onGacha(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgGachaItem", static_cast<void*>(this), at.x, at.y);
}

void uiMainPanelImp::onLook(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  // Sent before the text is chosen, so the pop-up tells cameraDrag as the receivers have left it.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgCamChange());
  GameStatus* st = status();
  GameManager* manager = GameManager::getReference();
  if (st && manager) manager->openPopMessage(messageText(st->cameraDrag == 1 ? "POP000" : "POP001"));
}

void uiMainPanelImp::onCompany(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  const engine::Vec2 at = openingPoint(sender);
  GameStatus* st = status();
  // The dialog needs the flag to be at least 1; below that, or without a player state, the help
  // text is shown instead.
  if (st && st->getSystemflag("非上場") >= 1)
    newNamed<dlgBase>("dlgCompany", at.x, at.y);
  else
    openHelp(at.x, at.y, "SYS014");
}

void uiMainPanelImp::onCamera(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  // Keeps the panel and its three bars out of the picture. The bottom-left bar is not under the
  // panel and is not hidden by this.
  setVisible(false);
  // The previous picture is removed first, so a capture that fails cannot leave an old one under
  // the same name.
  core::FileObject().remove("", kShotFile);
  // The capture ends later, when the panel may be gone. The handle is copied into the callback and
  // must be asked before anything else there touches the panel.
  const zul::OneHandle alive = m_handle.handle();
  engine::captureScreen(
      [this, alive](bool succeeded, const std::string& path) {
        if (!alive.isAlive()) return;
        // Comes before the success test, so the HUD returns after a failed capture as well.
        setVisible(true);
        if (succeeded) newNamed<dlgBase>("dlgSNSShare", path.c_str());
      },
      kShotFile);
}

void uiMainPanelImp::onLogo(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type)) return;
  GameStatus* st = status();
  // During automatic play the tap brings the HUD back and ends that play; the menu needs another
  // tap.
  if (st && st->autoPlay) {
    // The panel is looked up by the name its constructor gave it, since this handler has no panel
    // of its own to use.
    if (engine::Node* hud = util::findChildByName(uiNode(), "uiMainPanel", true))
      hud->setVisible(true);
    st->autoPlay = 0;
    return;
  }
  const engine::Vec2 at = openingPoint(sender);
  newNamed<dlgBase>("dlgSystemMenu", static_cast<void*>(sender), at.x, at.y);
}

}  // namespace game
