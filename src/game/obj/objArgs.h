/// @file The ways station objects are created by name: from an item of the master data or from a
/// saved placement record, each with the parent node, position and rotation; passenger groups
/// with their size and goal, waiting crowds with their door, trains with one figure, and the
/// depot's standing trains.
#pragma once

#include <string>

#include "engine/base/Vec.h"
#include "game/obj/TypedRegistry.h"

namespace engine {
class Node;
}

namespace game {

struct OBJ_ITEM;
struct STATION_OBJ;
class objBase;

/// Fixed scene pieces, platforms, roads, trees, passengers and the buy object.
struct objItemArgs {
  const OBJ_ITEM* item = nullptr;
  /// Null makes an object only to measure: it joins neither the scene nor any list.
  engine::Node* parent = nullptr;
  engine::Vec3 position;
  /// Degrees about x, y and z.
  engine::Vec3 rotation;
};

/// Facilities and saved background scenery.
struct objRecordArgs {
  const STATION_OBJ* record = nullptr;
  engine::Node* parent = nullptr;
  engine::Vec3 position;
  engine::Vec3 rotation;
};

/// Passenger groups ("objChara"): the item convention, then the group.
struct objCharaArgs {
  const OBJ_ITEM* item = nullptr;
  engine::Node* parent = nullptr;
  engine::Vec3 position;
  engine::Vec3 rotation;
  /// Passengers in the group.
  int num = 0;
  /// 1 a boarding group bound for a train door, 0 an alighting group bound for an exit.
  int kind = 0;
  /// The path point the group walks to.
  int target = 0;
};

/// Waiting crowds ("objCharaWait"): the item convention, then the door they wait at.
struct objCharaWaitArgs {
  const OBJ_ITEM* item = nullptr;
  engine::Node* parent = nullptr;
  engine::Vec3 position;
  engine::Vec3 rotation;
  /// The passengers of the group that made the crowd; the crowd does not use it.
  unsigned long long count = 0;
  /// The door's path point.
  int door = 0;
};

/// Trains ("objTrain", "objTrainOperation"): the train's item, the node it runs in and one
/// figure (the passengers it brings, or what the test run is given).
struct objTrainArgs {
  const OBJ_ITEM* item = nullptr;
  engine::Node* parent = nullptr;
  int value = 0;
};

/// Depot train displays ("objTrainEdit", "objTrainEdit2"): the train's item, the node they
/// stand in, a flag nothing depends on, the z of their track and the spread of their lamps.
struct objTrainEditArgs {
  const OBJ_ITEM* item = nullptr;
  engine::Node* parent = nullptr;
  int flag = 0;
  float trackZ = 0.0f;
  float lampSpread = 1.0f;
};

/// Files T under the name that items carry in their program field; T is built with
/// new T(const Args&) and its constructor calls create(args).
template <class T, class Args>
void EntryObjClass(const std::string& name) {
  TypedRegistry<objBase>::instance().entry<T, Args>(name);
}

/// The new object (autoreleased; its parent, if any, holds it), or null when the name is not
/// registered or is registered for the other argument struct, or the item or record is null.
objBase* NewObjClass(const std::string& name, const objItemArgs& args);
objBase* NewObjClass(const std::string& name, const objRecordArgs& args);
objBase* NewObjClass(const std::string& name, const objCharaArgs& args);
objBase* NewObjClass(const std::string& name, const objCharaWaitArgs& args);
objBase* NewObjClass(const std::string& name, const objTrainArgs& args);
objBase* NewObjClass(const std::string& name, const objTrainEditArgs& args);

}  // namespace game
