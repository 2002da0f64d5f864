/// @file The facility base: entrance points on the path network, the use protocol and the
/// flying gold and attribute rewards.
#include "game/obj/objPutBase.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "zul/Rand2.h"
#include "zul/System.h"

namespace game {
namespace {

// Links a facility's entrance points to the path network, counts its users and pays out its
// rewards. A use runs from isUseItem() through useItemStart() and useItemPlay() to useItemEnd();
// the start raises m_useNum and the end lowers it. useItemPlay() launches an attribute icon and a
// coin, which are children of the UI node and not of the facility. Each pays when its flight ends,
// or at once when it cannot be shown.
zul::Rand2 s_rand;

constexpr float kBounceHeight = 1.3f;
constexpr float kBounceUp = 0.1f;
constexpr float kBounceDown = 0.5f;
constexpr float kGoldScale = 0.68f;
constexpr float kGoldEaseRate = 2.0f;
constexpr float kPulseScale = 2.0f;
constexpr float kPulseHalf = 0.5f;
// One pulse lasts 2 x 0.5 = 1 second, so 999 of them outlast the longest flight of 3 seconds;
// removing the icon ends them.
constexpr unsigned kPulseRepeats = 999;
// The attribute icon flies 0.003 seconds per unit, between 1 and 3 seconds.
constexpr float kFlightPerUnit = 0.003f;
constexpr float kFlightMin = 1.0f;
constexpr float kFlightMax = 3.0f;
// Closer than this the flight has no direction: the points are paid at once.
constexpr float kFlightNone = 1.0f;

GameStatus* currentStatus() { return game::currentGameStatus(); }

void play(const char* file, float volume) {
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playSound(file, false, volume);
}

/// Pays attribute points to the current station with the values the use had.
void payAttribute(int attribute, int points) {
  play(objPutBase::kAttributeSound, objPutBase::kAttributeVolume);
  if (GameStatus* status = currentStatus()) status->addNowAttribute(attribute, points);
}

engine::Color3B attributeTint(int attribute, bool& tinted) {
  tinted = true;
  switch (attribute) {
    case 1: return engine::Color3B(0, 144, 255);
    case 2: return engine::Color3B(0, 255, 0);
    case 3: return engine::Color3B(255, 255, 0);
    case 4: return engine::Color3B(255, 0, 0);
    default: tinted = false; return engine::Color3B::WHITE;
  }
}

}  // namespace

void objPutBase::addPassPoint(zul::PassData& network) {
  STATION_OBJ& record = getSTATION_OBJ();
  // Emptied first, so a repeated call does not pile up old indices, and without a manager the
  // record has no points.
  record.passIndexs.clear();
  GameManager* manager = GameManager::getReference();
  if (!manager) return;
  const engine::Vec3 at = getPosition3D();
  const engine::Mat4& turn = getNodeToParentTransform();
  for (const gc::MOD_POINT& point : getModelData().points) {
    // The offset is transformed as a direction, without the translation, which is why the position
    // is added by hand below.
    const engine::Vec3 o = turn.transformVector(point.xyz);
    const int g = network.addPosition({at.x + o.x, 0.0f, at.z + o.z}, kPointRadius);
    network.setAttribute(g, record.item.use);
    network.setTag(g, record.index);
    // The probe's y holds world z. For a facility at x 10, z -6.5 with offset (1, 0) and direction
    // (0, 1), the point lies at (11, -6.5) and the search for a neighbour starts at (11, -5.5).
    engine::Vec2 probe(at.x + o.x, at.z + o.z);
    if (point.hasDir) {
      const engine::Vec3 d = turn.transformVector(point.dir);
      probe.x += d.x;
      probe.y += d.z;
    }
    const int n = manager->getNearPassIndex(probe.x, probe.y);
    // On a hit the point stays in the network but is neither recorded nor linked, so passIndexs
    // holds just the points that were linked to a neighbour.
    if (manager->isPassHitObj(g, n, this)) continue;
    record.passIndexs.push_back(static_cast<std::int16_t>(g));
    network.setLink(g, n);
  }
}

bool objPutBase::isUseItem() {
  const float capacity = m_stationObj.item.prgVal1;
  // With a capacity of 2 a third user is refused; a capacity below 1 refuses everyone.
  return capacity >= 1.0f && capacity > static_cast<float>(m_useNum);
}

int objPutBase::getUseMaxNum() { return static_cast<int>(m_stationObj.item.prgVal1); }

int objPutBase::getVerPrg2() { return static_cast<int>(m_stationObj.item.prgVal2); }

int objPutBase::useItemStart() {
  ++m_useNum;
  const int seats = getUseMaxNum();
  // Seats are handed out in turn: with 3 seats the uses get 0, 1, 2, 0. Ending or resetting a use
  // lowers m_useNum but not m_useCount, so the turn carries on.
  const int seat = seats >= 1 ? m_useCount % seats : 0;
  ++m_useCount;
  return seat;
}

void objPutBase::useItemPlay() {
  playGetAttributeEffect();
  playGetGoldEffect();
  // A use that comes during an earlier bounce starts again from full size instead of from a
  // stretched one.
  setScale(1.0f);
  runAction(engine::Ease::bounceOut(engine::Sequence::create(
      {engine::ScaleTo::create(kBounceUp, 1.0f, kBounceHeight),
       engine::ScaleTo::create(kBounceDown, 1.0f)})));
}

// The floor covers a use that ends after resetUseItem() has already set the count to 0.
void objPutBase::useItemEnd() { m_useNum = std::max(0, m_useNum - 1); }

void objPutBase::resetUseItem() { m_useNum = 0; }

void objPutBase::setLightHit(int on) { m_stationObj.light = on; }

// Either source is enough, so setLightHit(0) does not darken an item whose own light value is
// positive.
bool objPutBase::isLightHit() { return m_stationObj.light > 0 || m_stationObj.item.light > 0; }

void objPutBase::setRainResist(int on) { m_stationObj.rain = on; }

bool objPutBase::isRainResist() { return m_stationObj.rain > 0 || m_stationObj.item.rain > 0; }

engine::Vec2 objPutBase::getEffectStart() {
  GameManager* manager = GameManager::getReference();
  engine::Camera* camera = manager ? manager->get3DCamera() : nullptr;
  if (!camera) return engine::Vec2();
  const engine::Vec3 at = getPosition3D();
  const engine::Vec2 p = camera->project(engine::Vec3(at.x, getLocalMeshAABB().max.y, at.z));
  // The projected y is flipped to match the UI node, whose y grows upwards: 100 becomes
  // RENDER_HEIGHT - 100.
  return engine::Vec2(p.x, zul::System::RENDER_HEIGHT - p.y);
}

void objPutBase::playGetAttributeEffect() {
  const int points = m_stationObj.item.workVal4;
  if (points == 0) return;
  const int attribute = m_stationObj.item.attribute;
  GameManager* manager = GameManager::getReference();
  engine::ui::Layout* ui = manager ? manager->getUINode() : nullptr;

  const float h = zul::System::RENDER_HEIGHT;
  const float w = zul::System::RENDER_WIDTH;
  const engine::Vec2 s = getEffectStart();
  const engine::Vec2 t(kAttributeTargetX, h - kAttributeTargetDrop);
  const engine::Vec2 v = t - s;
  const float d = v.length();
  // Without an icon to show, or a way for it to fly, the points still come.
  engine::Sprite* icon = ui && d >= kFlightNone ? engine::Sprite::create(kAttributeImage) : nullptr;
  if (!icon) {
    payAttribute(attribute, points);
    return;
  }
  ui->addChild(icon, kIconZ);
  icon->setBlendFunc(engine::BlendFunc{engine::BlendFunc::SRC_ALPHA, engine::BlendFunc::ONE});
  icon->setPosition(s);
  bool tinted = false;
  const engine::Color3B tint = attributeTint(attribute, tinted);
  if (tinted) icon->setColor(tint);

  // The distance test above also guards this division, since d is at least 1 here.
  const engine::Vec2 u = v / d;
  const float r = static_cast<float>(s_rand()) * (1.0f / 4294967296.0f);
  // The bend is between half and the whole of the distance, sideways from the midpoint. From (100,
  // 400) to (500, 400) d is 400; r = 0.5 gives b = 300 and k = (300, 100). The clamp then keeps k
  // on the screen.
  const float b = d / 2.0f + (d - d / 2.0f) * r;
  engine::Vec2 k = s + u * (d / 2.0f) + engine::Vec2(u.y, -u.x) * b;
  k.x = std::clamp(k.x, 0.0f, w);
  k.y = std::clamp(k.y, 0.0f, h);
  // A distance of 200 would take 0.6 seconds and is raised to 1, 500 takes 1.5, and 1200 is cut
  // from 3.6 to 3.
  const float seconds = std::min(std::max(d * kFlightPerUnit, kFlightMin), kFlightMax);

  engine::BezierConfig curve;
  curve.endPosition = t;
  // The first control point equals the start, so k alone bends the path.
  curve.controlPoint1 = s;
  curve.controlPoint2 = k;
  icon->runAction(engine::Spawn::create(
      {engine::Sequence::create({engine::BezierTo::create(seconds, curve),
                                 engine::CallFunc::create([attribute, points] {
                                   // Both values were captured by copy, so the payment does not
                                   // need the facility to exist when the icon lands.
                                   payAttribute(attribute, points);
                                 }),
                                 engine::RemoveSelf::create()}),
       engine::Repeat::create(
           engine::Sequence::create({engine::ScaleTo::create(kPulseHalf, kPulseScale),
                                     engine::ScaleTo::create(kPulseHalf, 1.0f)}),
           kPulseRepeats)}));
}

void objPutBase::playGetGoldEffect() {
  const int gold = m_stationObj.item.workVal5;
  if (gold == 0) return;
  play(kGoldSound, 1.0f);
  // The amount is fixed now, but the status is looked up when the coin's rise ends.
  auto pay = [gold] {
    if (GameStatus* status = currentStatus()) status->money += gold;
  };
  GameManager* manager = GameManager::getReference();
  engine::ui::Layout* ui = manager ? manager->getUINode() : nullptr;
  engine::Sprite* coin = ui ? engine::Sprite::create(kGoldImage) : nullptr;
  if (!coin) {
    // Without a coin to show the gold still comes.
    pay();
    return;
  }
  ui->addChild(coin, kIconZ);
  coin->setScale(kGoldScale);
  const engine::Vec2 s = getEffectStart();
  coin->setPosition(s);
  // The fade lasts as long as the rise, so the coin has vanished by the time the gold is paid.
  coin->runAction(engine::Spawn::create(
      {engine::Sequence::create(
           {engine::Ease::inOut(engine::MoveTo::create(kGoldSeconds, s + engine::Vec2(0, kGoldRise)),
                                kGoldEaseRate),
            engine::CallFunc::create(pay), engine::RemoveSelf::create()}),
       engine::FadeOut::create(kGoldSeconds)}));
}

}  // namespace game
