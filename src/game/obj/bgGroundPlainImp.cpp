/// @file The plain ground.
#include "game/obj/bgGroundPlainImp.h"

#include <cstdint>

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
// A gust is a few short, soft wisps lying just above the grass. The picture's ends fade out,
// so a wisp tapers at both ends; it brightens what lies beneath (and so takes the ground's own
// colour and the day's light) only faintly.
constexpr float kWispScaleX = 0.09f;  // about 23 units of the 256-pixel picture
constexpr float kWispScaleY = 0.05f;
constexpr float kHeight = 1.05f;
constexpr float kStartZ = 50.0f;
constexpr float kEndZ = -50.0f;
// The lead wisp starts somewhere over the field near the station, never past the ground's edge.
constexpr float kLeadX = -30.0f;
constexpr float kLeadXSpread = 60.0f;
constexpr std::uint8_t kPeakOpacity = 70;
constexpr float kFadeIn = 1.0f;
constexpr float kFadeOut = 1.5f;
/// The followers' places in the lead's picture space (x along the wisp, y across it; the lead's
/// squash across makes 100 pixels of y five units), each shorter and fainter than the lead.
struct Follower {
  float x, y, scale;
  std::uint8_t opacity;
};
constexpr Follower kFollowers[] = {{-90.0f, 110.0f, 0.7f, 200}, {120.0f, -150.0f, 0.55f, 160}};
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
    streak->setScaleX(kWispScaleX);
    streak->setScaleY(kWispScaleY);
    streak->setRotation3D(engine::Vec3(-90.0f, 0.0f, 0.0f));
    streak->setOpacity(0);
    streak->setBlendFunc(engine::BlendFunc{engine::BlendFunc::DST_COLOR, engine::BlendFunc::ONE});
    // The followers fade and take the light with the lead.
    streak->setCascadeOpacityEnabled(true);
    streak->setCascadeColorEnabled(true);
    for (const Follower& f : kFollowers) {
      engine::Sprite* wisp = makeWaveSprite();
      if (!wisp) break;
      wisp->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      wisp->setPosition(engine::Vec2(f.x, f.y));
      wisp->setScale(f.scale);
      wisp->setOpacity(f.opacity);
      wisp->setBlendFunc(streak->getBlendFunc());
      streak->addChild(wisp);
    }
    addChild(streak);
  }
  const float d = 7.0f + uniform();
  playOwn(kGustSound, false);
  if (!streak) {
    // Without the picture the gusts keep their rhythm.
    scheduleWind(d + kPause);
    return;
  }
  const float x = kLeadX + kLeadXSpread * uniform();
  streak->setPosition3D(engine::Vec3(x, kHeight, kStartZ));
  streak->runAction(engine::Sequence::create(
      {engine::Spawn::create(
           {engine::MoveTo::create(d, engine::Vec3(x, kHeight, kEndZ)),
            engine::Sequence::create({engine::FadeTo::create(kFadeIn, kPeakOpacity),
                                      engine::DelayTime::create(d - kFadeIn - kFadeOut),
                                      engine::FadeTo::create(kFadeOut, 0)})}),
       engine::RemoveSelf::create(), engine::CallFunc::create([this] { scheduleWind(kPause); })}));
  streak->setCameraMask(kCameraMask, true);
}

}  // namespace game
