/// @file The steel arches.
#include "game/obj/bgArchesImp.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Adds an endless two-colour tint to a piece whose model, shadow and lamp the base constructor has
// already set up, so the model data is ready when the colours are read.
const zul::StaticInit s_init([] { EntryObjClass<bgArchesImp, objItemArgs>("bgArches"); });

engine::Color3B rgb(const engine::Color4B& c) { return engine::Color3B(c.r, c.g, c.b); }
}  // namespace

bgArchesImp::bgArchesImp(const objItemArgs& args) : bgCrossoverImp(args) {
  const auto& colors = getModelData().colors;
  if (colors.size() != 2) return;
  const engine::Color3B c0 = rgb(colors[0]);
  const engine::Color3B c1 = rgb(colors[1]);
  // The zero-length tint sets c0 at once on the first pass; later passes already end on c0, so
  // each lasts 4 seconds.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::TintTo::create(0.0f, c0), engine::TintTo::create(kBlinkHalf, c1),
       engine::TintTo::create(kBlinkHalf, c0)})));
}

}  // namespace game
