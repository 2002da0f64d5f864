/// @file The edit mode's range icons.
#include "game/plug/EditRangeIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManager.h"

namespace game {
namespace {

// Makes a stock of hidden flat sprites under the owner's node and, on each update, hands them out
// again to the facilities and doors that need them. An update runs in a fixed order: it clears the
// flags and hides the icons, lets the lamps, rain covers and exits mark what they reach, then
// turns those marks into visible icons. The marks live on the facilities themselves and in the
// door icons' tags, so the door icons serve both as pictures and as the record of where the doors
// are.
constexpr float kIconLift = 0.1f;
constexpr float kAlertLift = 0.2f;
constexpr float kDoorLightY = 0.2f;
// Moved this far each way, so the two icons of one facility stand 0.6 apart.
constexpr float kSideBySide = 0.3f;
constexpr float kWobbleSeconds = 0.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kFadeSeconds = 1.0f;

/// The facilities standing in the station now, in list order; closed ones are on their way out.
std::vector<objPutBase*> standingFacilities() {
  std::vector<objPutBase*> out;
  for (objPutBase& facility : objPutBase::List::instance())
    if (!facility.isClosed() && facility.getParent()) out.push_back(&facility);
  return out;
}

// Hands the icon back so that a caller can go on setting it in the same expression.
engine::Sprite* showAt(engine::Sprite* icon, float x, float y, float z) {
  icon->setPosition3D(engine::Vec3(x, y, z));
  icon->setVisible(true);
  return icon;
}

/// The next icon of a list, or null when the list has run short.
engine::Sprite* next(const std::vector<engine::Sprite*>& list, std::size_t& used) {
  return used < list.size() ? list[used++] : nullptr;
}

// The ease wraps the whole sequence, so the bounce is spread over growing and shrinking together;
// one pulse takes a second.
engine::ActionInterval* scalePulse() {
  return engine::Ease::bounceOut(
      engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, EditRangeIcons::kPulseScale),
                                engine::ScaleTo::create(kPulseSeconds, EditRangeIcons::kScale)}));
}

}  // namespace

// Needs m_owner to be set; create() and addOne() check it before they get here. The icon starts
// hidden, and update() decides when it shows.
engine::Sprite* EditRangeIcons::makeIcon(const char* image) {
  engine::Sprite* icon = engine::Sprite::create(image);
  if (!icon) {
    engine::log(engine::LogLevel::Warning, "edit icons: no picture %s", image);
    return nullptr;
  }
  icon->setRotation3D(engine::Vec3(-90.0f, 0.0f, 0.0f));
  icon->setScale(kScale);
  icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon->setCameraMask(objBase::kCameraMask);
  icon->setVisible(false);
  m_owner->addChild(icon);
  return icon;
}

void EditRangeIcons::addLight(const char* image, bool fading) {
  engine::Sprite* icon = makeIcon(image);
  if (!icon) return;
  if (fading)
    icon->runAction(engine::RepeatForever::create(engine::Ease::bounceOut(engine::Sequence::create(
        {engine::FadeTo::create(kFadeSeconds, 128), engine::FadeTo::create(kFadeSeconds, 255)}))));
  m_light.push_back(icon);
}

// Zero repeats means for ever; any other number is a count of one-second pulses, so 99999 lasts
// nearly 28 hours of running time.
void EditRangeIcons::addAlert(const char* image, unsigned repeats) {
  engine::Sprite* icon = makeIcon(image);
  if (!icon) return;
  if (repeats == 0)
    icon->runAction(engine::RepeatForever::create(scalePulse()));
  else
    icon->runAction(engine::Repeat::create(scalePulse(), repeats));
  m_alert.push_back(icon);
}

void EditRangeIcons::addRain() {
  engine::Sprite* icon = makeIcon(kRainImage);
  if (!icon) return;
  icon->runAction(engine::RepeatForever::create(scalePulse()));
  m_rain.push_back(icon);
}

void EditRangeIcons::create(engine::Node* owner) {
  // Kept even when there is no manager: the lists then start empty, but addOne() can still fill
  // them.
  m_owner = owner;
  GameManager* manager = GameManager::getReference();
  if (!manager || !m_owner) return;
  for (std::uint16_t point : manager->getDoorPointCalc()) {
    // A door with no point in the network has nowhere to be shown.
    if (point == GameManager::kNoPoint) continue;
    engine::Sprite* icon = makeIcon(kDoorImage);
    if (!icon) continue;
    // Where the network put the door: normally row 0 of the grid, but a blocked cell moves it.
    const engine::Vec3 at = manager->getPassPosition(point);
    icon->setPosition3D(engine::Vec3(at.x, kIconLift, at.z));
    // Each step names the full rotation with x at -90, so the icon stays laid down while it swings
    // 20 degrees either way; a full swing takes two seconds.
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(kWobbleSeconds, engine::Vec3(-90.0f, -20.0f, 0.0f)),
         engine::RotateTo::create(kWobbleSeconds, engine::Vec3(-90.0f, 0.0f, 0.0f)),
         engine::RotateTo::create(kWobbleSeconds, engine::Vec3(-90.0f, 20.0f, 0.0f)),
         engine::RotateTo::create(kWobbleSeconds, engine::Vec3(-90.0f, 0.0f, 0.0f))})));
    m_door.push_back(icon);
  }

  // Enough for the worst case, as a facility takes at most one icon of each kind and a door at
  // most one light. With 5 facilities and 30 doors each list gets 35.
  const std::size_t n = standingFacilities().size() + m_door.size();
  for (std::size_t i = 0; i < n; ++i) addLight(kLightImage, true);
  for (std::size_t i = 0; i < n; ++i) addAlert(kAlertImage, 0);
  for (std::size_t i = 0; i < n; ++i) addRain();
}

void EditRangeIcons::addOne() {
  if (!m_owner) return;
  addLight(kAddedLightImage, false);
  addAlert(kAddedAlertImage, 99999);
  addRain();
}

void EditRangeIcons::update() {
  DataManager* data = DataManager::getReference();
  if (!data || !m_owner) return;
  const int lampUse = data->getUseID("照");
  const int exitUse = data->getUseID("出");
  const int rainUse = data->getUseID("雨");
  const int fenceUse = data->getUseID("柵");

  const std::vector<objPutBase*> facilities = standingFacilities();
  // Every facility is cleared before any range is applied, because a lamp may mark facilities that
  // come earlier in the list than itself.
  for (objPutBase* f : facilities) {
    f->setLightHit(0);
    f->setRainResist(0);
    f->putCheck();
  }
  for (auto* list : {&m_door, &m_light, &m_alert, &m_rain})
    for (engine::Sprite* icon : *list) icon->setVisible(false);
  // The tag holds this pass's answer only; a lamp that has been moved away must not leave its
  // doors lit.
  for (engine::Sprite* door : m_door) door->setTag(0);

  // Only the distance along the station counts.
  for (objPutBase* f : facilities) {
    const OBJ_ITEM& item = f->getSTATION_OBJ().item;
    // A distance for lamps and rain covers, but a number of doors for exits.
    const float range = item.prgVal1;
    const float x = f->getPosition3D().x;
    if (item.use == lampUse) {
      // Facilities with a light value of their own are passed over here. The range is inclusive.
      for (objPutBase* g : facilities)
        if (g->getSTATION_OBJ().item.light <= 0 && std::fabs(x - g->getPosition3D().x) <= range)
          g->setLightHit(1);
    } else if (item.use == rainUse) {
      // A rain cover marks both flags, and unlike a lamp it does so whatever the facility's own
      // light value. Within a range of zero or more it also marks itself.
      for (objPutBase* g : facilities)
        if (std::fabs(x - g->getPosition3D().x) <= range) {
          g->setLightHit(1);
          g->setRainResist(1);
        }
    }
    if (item.use == lampUse || item.use == rainUse) {
      for (engine::Sprite* door : m_door)
        if (std::fabs(x - door->getPosition3D().x) <= range) door->setTag(kDoorLit);
    } else if (item.use == exitUse) {
      // The exit serves its nearest doors; the list stays in this order.
      std::stable_sort(m_door.begin(), m_door.end(), [x](engine::Sprite* a, engine::Sprite* b) {
        // With an exit at x 10 and doors at 7, 12 and 14, the distances are 3, 2 and 4, so the
        // order becomes 12, 7, 14 and a range of 2 shows the first two. Doors at equal distance
        // keep the order the previous exit left. A door shown for one exit stays shown when the
        // next one sorts the list again.
        return std::fabs(a->getPosition3D().x - x) < std::fabs(b->getPosition3D().x - x);
      });
      for (std::size_t place = 0; place < m_door.size() && static_cast<float>(place) < range;
           ++place)
        m_door[place]->setVisible(true);
    }
  }

  // Counts of icons handed out so far in this pass, one for each list.
  std::size_t light = 0, alert = 0, rain = 0;
  for (objPutBase* f : facilities) {
    const float top = f->getLocalMeshAABB().max.y;
    const engine::Vec3 at = f->getPosition3D();
    // Fences get no light or rain icon, though they can still show the overlap alert below.
    if (f->getSTATION_OBJ().item.use != fenceUse) {
      const bool lit = f->isLightHit();
      const bool sheltered = f->isRainResist();
      // The icons move apart only when both are due: at x 5 the rain icon goes to 4.7 and the
      // light to 5.3, while a single icon stays at 5.
      if (sheltered)
        if (engine::Sprite* icon = next(m_rain, rain))
          showAt(icon, lit ? at.x - kSideBySide : at.x, top + kIconLift, at.z);
      if (lit)
        if (engine::Sprite* icon = next(m_light, light))
          showAt(icon, sheltered ? at.x + kSideBySide : at.x, top + kIconLift, at.z);
    }
    // Placed higher than the light and rain icons, so it does not lie in their plane when they
    // share a facility.
    if (f->isPutHit())
      if (engine::Sprite* icon = next(m_alert, alert)) showAt(icon, at.x, top + kAlertLift, at.z);
  }
  // Doors draw from the same light list after the facilities, carrying on from the same count. A
  // lit door gets its light even if no exit serves it and its own icon is hidden.
  for (engine::Sprite* door : m_door) {
    if (door->getTag() != kDoorLit) continue;
    const engine::Vec3 at = door->getPosition3D();
    if (engine::Sprite* icon = next(m_light, light))
      showAt(icon, at.x, kDoorLightY, at.z)->setScale(kScale);
  }
}

}  // namespace game
