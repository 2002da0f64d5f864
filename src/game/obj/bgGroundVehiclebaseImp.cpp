/// @file The depot ground.
#include "game/obj/bgGroundVehiclebaseImp.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds the ground without a second copy and leaves all its movement to one endless tint action.
const zul::StaticInit s_init([] {
  EntryObjClass<bgGroundVehiclebaseImp, objItemArgs>("bgGroundVehiclebase");
});
}  // namespace

bgGroundVehiclebaseImp::bgGroundVehiclebaseImp(const objItemArgs& args) {
  build(args, kNoCopy);
  const engine::Color3B green(0, 255, 150);
  // The last tint goes from black to black and so only holds the rest: 0 + 4 + 4 + 10 = 18
  // seconds.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::TintTo::create(0.0f, engine::Color3B::BLACK), engine::TintTo::create(4.0f, green),
       engine::TintTo::create(4.0f, engine::Color3B::BLACK),
       engine::TintTo::create(10.0f, engine::Color3B::BLACK)})));
}

}  // namespace game
