/// @file The tree.
#include "game/obj/objTreeImp.h"

#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<objTreeImp, objItemArgs>("objTree"); });
}  // namespace

objTreeImp::objTreeImp(const objItemArgs& args) { create(args); }

}  // namespace game
