/// @file The light manager, its numbering and its registration.
#include "gc/LightManagerImplement.h"

#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "gc/GcLight.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Makes the scene's lights, numbers them per kind and finds them again by number or distance. The
// add methods take the next number of their kind, set the light up and end in place, which stores
// the number in the light's flag word and hangs the light under its node. Their caller gets the
// same number back and can put it in a model's light mask. Lookups keep no table: they walk the
// live list of the light type and read the numbers out of the flag words. createAmbient and
// createDirection always use number 1 and leave the counters alone.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, LightManagerImplement>("zul::ManagerImp", "gc::LightManager");
});

// Where each kind keeps its number, in a light's flag word and in a model's light mask.
constexpr unsigned kAmbientShift = 4;
// Four bits wide, 0xF0, so ambient numbers end at 15; the other kinds have eight bits and end at
// 255. Bits 0 to 3 stay clear of every number because a model's mask keeps its kind bits there.
// Model.cpp repeats this layout, so the two must change together.
constexpr uint32_t kAmbientField = 0xFu << kAmbientShift;
constexpr unsigned kDirectionShift = 8;
constexpr uint32_t kDirectionField = 0xFFu << kDirectionShift;
constexpr unsigned kPointShift = 16;
constexpr uint32_t kPointField = 0xFFu << kPointShift;
constexpr unsigned kSpotShift = 24;
constexpr uint32_t kSpotField = 0xFFu << kSpotShift;

// The main lights sit where nothing is ever measured against them.
const engine::Vec3 kFarAway(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::max());

/// The count after the next one is given out. Past `last` the kind starts again at `first`:
/// 0 would mean "no light" to every model, and an ambient number above 15 would spill into the
/// directional field.
uint8_t nextNumber(uint8_t& count, uint8_t first, uint8_t last) {
  // Comparing before adding keeps 255 from wrapping to 0. With first 2 and last 15, a count of 1
  // gives 2, 14 gives 15, and 15 gives 2 again.
  count = count >= last ? first : static_cast<uint8_t>(count + 1);
  return count;
}

// Replaces one kind's field and leaves the other bits as they were. Directional number 5 is stored
// as 0x500; the final mask cuts off whatever would reach a neighbouring field.
void setNumber(engine::BaseLight* light, uint32_t field, unsigned shift, uint32_t number) {
  light->setLightFlag((light->getLightFlag() & ~field) | ((number << shift) & field));
}

/// The last steps every light shares: its number, its hit type and its parent.
template <class Light>
void place(Light* light, engine::Node* node, int hitType, uint32_t field, unsigned shift,
           uint32_t number) {
  light->hitType = hitType;
  setNumber(light, field, shift, number);
  // A light from makeAutoreleased lives on through its parent's reference, so without a node
  // nothing here keeps it. Number and hit type are set first, so the light is complete when it
  // joins the tree.
  if (node) node->addChild(light);
}

template <class Light>
Light* findByNumber(uint32_t field, unsigned shift, unsigned number) {
  // The first match in list order wins, which matters once a kind has started over and two live
  // lights carry the same number. A number too big for the field matches nothing.
  for (Light& light : Light::LiveList::instance())
    if (((light.getLightFlag() & field) >> shift) == number) return &light;
  return nullptr;
}

float distanceTo(const engine::BaseLight& light, const engine::Vec3& position) {
  // Lights are usually children of other nodes, so their world translation is measured, not their
  // local position. The given position is used without conversion.
  engine::Vec3 d = light.getNodeToWorldTransform().getTranslation() - position;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

/// A light this far away or farther is never found.
constexpr float kSearchStart = 9999999.0f;

template <class Light, class InReach>
int nearest(const engine::Vec3& position, bool onlyEnabled, uint32_t field, unsigned shift,
            InReach inReach) {
  float best = kSearchStart;
  int result = 0;
  for (Light& light : Light::LiveList::instance()) {
    if (onlyEnabled && !light.isEnabled()) continue;
    if (light.hitType != 0) continue;
    float distance = distanceTo(light, position);
    // A rejected light does not lower best. With a spot at distance 12 and range 10, and another
    // at distance 15 and range 20, the second is found. Equal distances keep the earlier light.
    if (distance < best && inReach(light, distance)) {
      best = distance;
      result = static_cast<int>((light.getLightFlag() & field) >> shift);
    }
  }
  return result;
}

}  // namespace

// Number 1 is the ambient light that Model::INITIAL_LIGHT_MASK binds, which is why addAmbient
// starts at 2.
void LightManagerImplement::createAmbient(engine::Node* node, const engine::Color3B& color) {
  auto* light = engine::makeAutoreleased<GcAmbientLight>();
  light->setPosition3D(kFarAway);
  light->setColor(color);
  place(light, node, 0, kAmbientField, kAmbientShift, 1);
}

void LightManagerImplement::createDirection(engine::Node* node, const engine::Vec3& direction,
                                            const engine::Color3B& color) {
  auto* light = engine::makeAutoreleased<GcDirectionLight>();
  light->setPosition3D(kFarAway);
  light->setDirection(direction);
  light->setColor(color);
  place(light, node, 0, kDirectionField, kDirectionShift, 1);
}

int LightManagerImplement::addAmbient(engine::Node* node, int hitType, const engine::Vec3& position,
                                      const engine::Color3B& color) {
  uint8_t number = nextNumber(m_ambientCount, 2, 15);
  auto* light = engine::makeAutoreleased<GcAmbientLight>();
  light->setPosition3D(position);
  light->setColor(color);
  place(light, node, hitType, kAmbientField, kAmbientShift, number);
  return number;
}

GcAmbientLight* LightManagerImplement::getAmbientLight(unsigned number) {
  return findByNumber<GcAmbientLight>(kAmbientField, kAmbientShift, number);
}

int LightManagerImplement::addDirection(engine::Node* node, int hitType,
                                        const engine::Vec3& position, const engine::Vec3& direction,
                                        const engine::Color3B& color) {
  uint8_t number = nextNumber(m_directionCount, 2, 255);
  auto* light = engine::makeAutoreleased<GcDirectionLight>();
  light->setPosition3D(position);
  light->setDirection(direction);
  light->setColor(color);
  place(light, node, hitType, kDirectionField, kDirectionShift, number);
  return number;
}

GcDirectionLight* LightManagerImplement::getDirectionLight(unsigned number) {
  return findByNumber<GcDirectionLight>(kDirectionField, kDirectionShift, number);
}

int LightManagerImplement::addPoint(engine::Node* node, int hitType, const engine::Vec3& position,
                                    const engine::Color3B& color, float range) {
  // Points have no main light, so their numbers start at 1; 0 stays free for none.
  uint8_t number = nextNumber(m_pointCount, 1, 255);
  auto* light = engine::makeAutoreleased<GcPointLight>();
  light->setPosition3D(position);
  light->setColor(color);
  light->setRange(range);
  place(light, node, hitType, kPointField, kPointShift, number);
  return number;
}

GcPointLight* LightManagerImplement::getPointLight(unsigned number) {
  return findByNumber<GcPointLight>(kPointField, kPointShift, number);
}

int LightManagerImplement::addSpot(engine::Node* node, int hitType, const engine::Vec3& position,
                                   const engine::Vec3& direction, const engine::Color3B& color,
                                   float inner, float outer, float range) {
  uint8_t number = nextNumber(m_spotCount, 1, 255);
  // The factory takes direction before position, the reverse of this method's own parameters.
  GcSpotLight* light = GcSpotLight::create(direction, position, color, inner, outer, range);
  place(light, node, hitType, kSpotField, kSpotShift, number);
  return number;
}

GcSpotLight* LightManagerImplement::getSpotLight(unsigned number) {
  return findByNumber<GcSpotLight>(kSpotField, kSpotShift, number);
}

int LightManagerImplement::getNearLightNo(engine::LightType type, const engine::Vec3& position,
                                          bool onlyEnabled) {
  // A point light qualifies at any range, while a spot must have the position within its range;
  // the spot's direction and cone are not looked at.
  if (type == engine::LightType::POINT)
    return nearest<GcPointLight>(position, onlyEnabled, kPointField, kPointShift,
                                 [](const GcPointLight&, float) { return true; });
  if (type == engine::LightType::SPOT)
    return nearest<GcSpotLight>(
        position, onlyEnabled, kSpotField, kSpotShift,
        [](const GcSpotLight& light, float distance) { return distance < light.getRange(); });
  // The other kinds have no nearest light, and 0 in a mask binds nothing.
  return 0;
}

}  // namespace gc
