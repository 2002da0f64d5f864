/// @file The two ways station objects are created by name: from an item of the master data or
/// from a saved placement record, each with the parent node, position and rotation.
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

}  // namespace game
