/// @file The grounds' shared construction, sound and random draws.
#include "game/obj/bgGroundBase.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "game/data/ObjectData.h"
#include "game/obj/MissingPart.h"
#include "gc/AudioManager.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "gc/ModelManager.h"
#include "zul/Rand2.h"

namespace game {
namespace {
// Gives the terrain grounds one construction path, one owner for their sounds and one source of
// wave sprites. Derived constructors call build, then play through playOwn, which keeps the ids of
// loops so that they can be stopped later. Leaving the scene sets m_silenced for good, and playOwn
// refuses from then on. The random generator is shared by all grounds, while the loop list and the
// two flags belong to each ground.
zul::Rand2 s_rand;

constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;
}  // namespace

zul::Rand2& bgGroundBase::random() { return s_rand; }

// The largest draw, 4294967295, has no exact float and becomes 4294967296, which gives exactly 1.
// Callers must allow for both ends of the range.
float bgGroundBase::uniform() { return static_cast<float>(s_rand()) * kTwoToMinus32; }

bgGroundBase::~bgGroundBase() {
  gc::AudioManager* audio = gc::AudioManager::getReference();
  if (!audio) return;
  for (unsigned int id : m_loops) audio->stopSound(id);
}

void bgGroundBase::onExitTransitionDidStart() {
  if (!m_silenced) {
    m_silenced = true;
    // Forgetting the ids here leaves the destructor nothing to stop, so it can't touch a sound of
    // the next scene.
    m_loops.clear();
    if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopAllSound();
  }
  objBase::onExitTransitionDidStart();
}

void bgGroundBase::build(const objItemArgs& args, int copyVariantOffset) {
  create(args);
  setPosition3D(engine::Vec3(0.0f, kGroundY, 0.0f));
  // The station and its surroundings stand on the ground and hide much of it.
  setDrawnAfterOpaque(true);
  if (copyVariantOffset == kNoCopy || !args.item) return;
  gc::ModelManager* models = gc::ModelManager::getReference();
  // The offset is added to the item's own variant: with modelNo 2, offset 0 repeats variant 2 and
  // offset 1 takes variant 3.
  m_copy = models ? models->createModel(args.item->model, args.item->modelNo + copyVariantOffset)
                  : nullptr;
  if (!m_copy) {
    // A ground without any mesh has been reported by the object base already.
    if (hasMesh())
      logMissingPart(
          pieceName(),
          args.item->model + " variant " + std::to_string(args.item->modelNo + copyVariantOffset),
          "the ground ends 100 units sooner");
    return;
  }
  m_copy->setPosition3D(engine::Vec3(kCopyX, 0.0f, 0.0f));
  m_copy->setRotation3D(engine::Vec3());
  m_copy->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_copy->setCameraMask(kCameraMask, true);
  m_copy->setDrawnAfterOpaque(true);
  addChild(m_copy);
  // Gives up the reference held since creation; the parent's reference from addChild keeps the
  // copy alive, so this must come after it.
  m_copy->release();
}

unsigned int bgGroundBase::playOwn(const std::string& file, bool loop) {
  gc::AudioManager* audio = gc::AudioManager::getReference();
  if (m_silenced || !audio) return gc::AudioManager::kInvalidSound;
  const unsigned int id = audio->playSound(file, loop, 1.0f);
  // One-shot sounds are not remembered: they end by themselves, and the destructor leaves them to
  // play out.
  if (loop && id != gc::AudioManager::kInvalidSound) m_loops.push_back(id);
  return id;
}

void bgGroundBase::stopOwn(unsigned int id) {
  m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), id), m_loops.end());
  if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopSound(id);
}

engine::Sprite* bgGroundBase::makeWaveSprite() {
  if (m_noWavePicture) return nullptr;
  if (!engine::FileUtils::instance().isFileExist(kWavePicture)) {
    // Once set, the flag ends every later attempt before the file check, so the missing picture is
    // logged once and not at each new wave.
    m_noWavePicture = true;
    logMissingPart(pieceName(), kWavePicture, "the ground goes on without its streaks and waves");
    return nullptr;
  }
  engine::Sprite* sprite = engine::Sprite::create(kWavePicture);
  if (!sprite) m_noWavePicture = true;
  return sprite;
}

engine::Color3B bgGroundBase::worldLight() {
  gc::LightManager* lights = gc::LightManager::getReference();
  gc::GcAmbientLight* ambient = lights ? lights->getAmbientLight(1) : nullptr;
  gc::GcDirectionLight* sun = lights ? lights->getDirectionLight(1) : nullptr;
  if (!ambient && !sun) return engine::Color3B::WHITE;
  // The two lights are added per channel and may pass 1, hence the clamp: 0.7 + 0.5 gives 255. The
  // added 0.5 rounds to the nearest step, so 0.5 gives 128.
  engine::Vec3 sum;
  if (ambient) sum = sum + ambient->getLitColor();
  if (sun) sum = sum + sun->getLitColor();
  auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return engine::Color3B(channel(sum.x), channel(sum.y), channel(sum.z));
}

void bgGroundBase::lightWaveSprites() {
  const engine::Color3B light = worldLight();
  // Reaches direct children only; a sprite nested under another gets the light only if its parent
  // cascades colour.
  for (engine::Node* child : getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setColor(light);
}

std::string bgGroundBase::pieceName() const { return "ground \"" + m_stationObj.item.id + "\""; }

}  // namespace game
