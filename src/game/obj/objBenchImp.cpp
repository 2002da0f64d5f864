/// @file The bench.
#include "game/obj/objBenchImp.h"

#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<objBenchImp, objRecordArgs>("objBench"); });
}  // namespace

objBenchImp::objBenchImp(const objRecordArgs& args) { create(args); }

}  // namespace game
