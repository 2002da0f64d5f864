/// @file Stand-ins for the passenger groups, waiting crowds and trains, for the tests of the
/// gates, the spawner and the dispatch: they only remember how they were made.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec.h"
#include "game/data/ObjectData.h"
#include "game/obj/objArgs.h"
#include "game/obj/objCharaBase.h"
#include "game/obj/objCharaWait.h"

namespace stationtest {

/// How one group was made: the class (the K of objTestChara<K>) and everything it was given.
struct MadeGroup {
  int kind = -1;
  std::string record;  // the item's id
  engine::Vec3 position;
  engine::Vec3 rotation;
  int num = 0;
  int boarding = 0;
  int target = 0;
};

inline std::vector<MadeGroup>& madeGroups() {
  static std::vector<MadeGroup> made;
  return made;
}

/// A passenger group class; the tests file objTestChara<K> under "objTestChara" + K.
template <int K>
class objTestChara : public game::objCharaBase {
 public:
  explicit objTestChara(const game::objCharaArgs& a) {
    create(*a.item, a.parent, a.position, a.rotation);
    madeGroups().push_back({K, a.item->id, a.position, a.rotation, a.num, a.kind, a.target});
  }
};

template <int... K>
void registerTestCharas() {
  (game::EntryObjClass<objTestChara<K>, game::objCharaArgs>("objTestChara" + std::to_string(K)),
   ...);
}

/// The "お客さん" group: ten passengers (or as many as asked), passenger i of class
/// "objTestChara" + i and id "guest" + i.
inline game::OBJECT guestGroup(int count = 10) {
  game::OBJECT group;
  group.id = "お客さん";
  for (int i = 0; i < count; ++i) {
    game::OBJ_ITEM guest;
    guest.id = "guest" + std::to_string(i);
    guest.program = "objTestChara" + std::to_string(i);
    guest.model = "none";
    group.items.push_back(guest);
  }
  return group;
}

/// A waiting crowd holding as many settled passengers as the test says.
class objTestWait : public game::objCharaWait {
 public:
  objTestWait(const game::OBJ_ITEM& item, engine::Node* parent, int settled) : guests(settled) {
    create(item, parent, {}, {});
  }
  int getPassIndex() override { return 0; }
  void add(int, const engine::Vec3&) override {}
  int getGuestNum() override { return guests; }
  int guests;
};

/// A plain passenger group made by hand.
class objTestGroup : public game::objCharaBase {
 public:
  objTestGroup(const game::OBJ_ITEM& item, engine::Node* parent) { create(item, parent, {}, {}); }
};

/// How one train was made: its class name, the item's id and its figure.
struct MadeTrain {
  std::string name;
  std::string item;
  int value = 0;
};

inline std::vector<MadeTrain>& madeTrains() {
  static std::vector<MadeTrain> made;
  return made;
}

template <const char* Name>
class objTestTrain : public game::objBase {
 public:
  explicit objTestTrain(const game::objTrainArgs& a) {
    create(*a.item, a.parent, {}, {});
    madeTrains().push_back({Name, a.item->id, a.value});
  }
};

}  // namespace stationtest
