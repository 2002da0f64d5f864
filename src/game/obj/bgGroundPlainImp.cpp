/// @file The plain ground.
#include "game/obj/bgGroundPlainImp.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Sprite.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<bgGroundPlainImp, objItemArgs>("bgGroundPlain"); });

constexpr const char* kWindKey = "addWind";
const engine::Vec3 kStreakStart(-50.0f, 1.05f, 50.0f);
const engine::Vec3 kStreakEnd(-50.0f, 1.05f, -50.0f);
}  // namespace

bgGroundPlainImp::bgGroundPlainImp(const objItemArgs& args) {
  registMessage<bgGroundPlainImp, msgMorningCall>();
  registMessage<bgGroundPlainImp, msgNightCall>();
  build(args, 0);
  scheduleWind(kPause);
}

void bgGroundPlainImp::onExecute(float) { lightWaveSprites(); }

void bgGroundPlainImp::message(msgMorningCall&) {}

void bgGroundPlainImp::message(msgNightCall&) {}

void bgGroundPlainImp::scheduleWind(float delay) {
  scheduleOnce([this](float) { addWind(); }, delay, kWindKey);
}

void bgGroundPlainImp::addWind() {
  engine::Sprite* streak = makeWaveSprite();
  if (streak) {
    streak->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    streak->setScaleX(1.56f);
    streak->setScaleY(0.02f);
    streak->setPosition3D(kStreakStart);
    streak->setRotation3D(engine::Vec3(-90.0f, 0.0f, 0.0f));
    streak->setOpacity(0);
    streak->setBlendFunc(engine::BlendFunc{engine::BlendFunc::DST_COLOR, engine::BlendFunc::ONE});
    addChild(streak);
  }
  const float d = 7.0f + uniform();
  playOwn(kGustSound, false);
  if (!streak) {
    // Without the picture the gusts keep their rhythm.
    scheduleWind(d + kPause);
    return;
  }
  streak->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveTo::create(d, kStreakEnd), engine::FadeIn::create(1.0f)}),
       engine::RemoveSelf::create(), engine::CallFunc::create([this] { scheduleWind(kPause); })}));
  streak->setCameraMask(kCameraMask, true);
}

}  // namespace game
