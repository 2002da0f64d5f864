/// @file The sea ground.
#include "game/obj/bgGroundSeaImp.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Sprite.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Keeps both sides of the sea supplied with waves. Each frame tops up a side whose count is below
// the limit, and addWave gives the new sprite random size, place and speed and one action sequence
// that carries it to its end. The count links the two: addWave raises it, and the sequence lowers
// it when the run out begins, which lets the next frame add another wave.
const zul::StaticInit s_init([] { EntryObjClass<bgGroundSeaImp, objItemArgs>("bgGroundSea"); });

constexpr const char* kSurfKeys[2] = {"wave_01", "wave_02"};

/// Where a wave of each side starts, where its run in ends and where its run out ends (z).
constexpr float kStartZ[2] = {-50.0f, 50.0f};
constexpr float kShoreZ[2] = {-24.0f, 25.0f};
constexpr float kBackZ[2] = {-30.0f, 21.0f};
constexpr float kTurnY[2] = {180.0f, 0.0f};
constexpr float kStartY = 1.1f;
constexpr float kRunY = 1.01f;
constexpr float kRunOut = 2.0f;
constexpr float kEase = 2.0f;
}  // namespace

bgGroundSeaImp::bgGroundSeaImp(const objItemArgs& args) {
  registMessage<bgGroundSeaImp, msgMorningCall>();
  registMessage<bgGroundSeaImp, msgNightCall>();
  build(args, 0);
  // The loops start from the scheduler, not inside the constructor. Repeat 0 makes each call run
  // once, and separate keys keep the two calls apart.
  for (int i = 0; i < 2; ++i)
    schedule([this, i](float) { playOwn(kSurfSounds[i], true); }, kSurfKeys[i], 0.0f, 0, 0.0f);
}

void bgGroundSeaImp::onExecute(float) {
  lightWaveSprites();
  // Adds at most one wave per side and frame, so an empty side needs five frames to fill.
  for (int side = 0; side < 2; ++side)
    if (m_waveCount[side] < kWavesPerSide) addWave(side);
}

void bgGroundSeaImp::message(msgMorningCall&) {}

void bgGroundSeaImp::message(msgNightCall&) {}

void bgGroundSeaImp::addWave(int side) {
  if (!hasWavePicture()) return;
  engine::Sprite* wave = makeWaveSprite();
  if (!wave) return;
  // Counted only once the sprite exists; a failed attempt would otherwise hold a place that no
  // action gives back.
  ++m_waveCount[side];
  // The single-precision difference 0.4 - 0.3, so the width stays below 0.4.
  const float scaleX = 0.3f + (0.4f - 0.3f) * uniform();
  // With draws from 0 to 1, the height scale runs from 0.05 to 0.2, x from -20 to 130 and the run
  // in from 3 to 6 seconds.
  const float scaleY = 0.05f + 0.15f * uniform();
  const float x = -20.0f + 150.0f * uniform();
  const float d = 3.0f + 3.0f * uniform();

  wave->setScaleX(scaleX);
  wave->setScaleY(scaleY);
  wave->setPosition3D(engine::Vec3(x, kStartY, kStartZ[side]));
  wave->setRotation3D(engine::Vec3(-90.0f, kTurnY[side], 0.0f));
  wave->setOpacity(0);
  wave->setBlendFunc(
      engine::BlendFunc{engine::BlendFunc::ONE, engine::BlendFunc::ONE_MINUS_SRC_ALPHA});
  addChild(wave);
  wave->setCameraMask(kCameraMask, true);

  auto* runIn = engine::Spawn::create(
      {engine::Ease::out(engine::MoveTo::create(d, engine::Vec3(x, kRunY, kShoreZ[side])), kEase),
       engine::FadeIn::create(1.0f)});
  // The actions of a spawn start together, so the count drops at the start of the run out. The old
  // wave stays visible for 2 more seconds, and a side can show more than five sprites.
  auto* runOut = engine::Spawn::create(
      {engine::Ease::in(engine::MoveTo::create(kRunOut, engine::Vec3(x, kRunY, kBackZ[side])),
                        kEase),
       engine::FadeOut::create(kRunOut), engine::ScaleTo::create(kRunOut, scaleX + 0.1f, 0.05f),
       engine::CallFunc::create([this, side] { --m_waveCount[side]; })});
  wave->runAction(engine::Sequence::create({runIn, runOut, engine::RemoveSelf::create()}));
}

}  // namespace game
