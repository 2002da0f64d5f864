/// @file The road piece.
#include "game/obj/objRoadImp.h"

#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<objRoadImp, objItemArgs>("objRoad"); });
}  // namespace

objRoadImp::objRoadImp(const objItemArgs& args) { create(args); }

}  // namespace game
