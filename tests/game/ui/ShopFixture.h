/// @file Fixture for the shop and edit-panel tests: the panel fixture with a small master data
/// of menu categories and item groups, facilities that stand in the station without a model,
/// and the edit panel made as the station scene makes it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/UiFixture.h"
#include "game/data/ObjectData.h"
#include "game/data/SysData.h"
#include "game/obj/objArgs.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"
#include "zul/MessageSender.h"

namespace stationtest {

/// The menu table and object groups the test sets, looked up as the real data manager does.
class ShopData : public FakeDataManager {
 public:
  std::vector<game::MENU_ITEM> menu;
  std::vector<game::OBJECT> groups;

  const std::vector<game::MENU_ITEM>& getMenuItem() override { return menu; }
  const game::OBJECT* getObject(const std::string& id) override {
    for (const game::OBJECT& g : groups)
      if (g.id == id) return &g;
    return nullptr;
  }
  const game::OBJECT* getObject(const std::string& group, int star) override {
    for (const game::OBJECT& g : groups)
      if (g.group == group && g.star == star) return &g;
    return nullptr;
  }
  int getObjectCall(const std::string& group, ObjectCallBack callBack) override {
    int number = 0;
    for (const game::OBJECT& g : groups) {
      if (g.group != group) continue;
      callBack(number, &g);
      number += 2;
    }
    return number;
  }
};

/// A facility without a model; the test says whether it overlaps another.
class ShopPiece : public game::objPutBase {
 public:
  explicit ShopPiece(const game::objRecordArgs& args) {
    if (args.record) getSTATION_OBJ() = *args.record;
    setPosition3D(args.position);
    if (args.parent) args.parent->addChild(this);
  }
  bool isPutHit() const override { return hit; }
  bool hit = false;
};

class ShopTest : public UiTest {
 protected:
  static constexpr const char* kPieceClass = "objShopPiece";

  void SetUp() override {
    UiTest::SetUp();
    // The panel fixture's data manager, replaced by one with a menu and groups.
    delete data;
    shopData = new ShopData();
    data = shopData;
    status = &shopData->status;
    game::STATION station;
    station.name = "はじまり駅";
    station.homeNum = 7;
    status->stationList.push_back(station);
    status->time = 720.0f;
    status->money = 10000;
    status->cost = 100;
    status->tutorialpos = 99;
    game::EntryObjClass<ShopPiece, game::objRecordArgs>(kPieceClass);
  }

  static game::OBJ_ITEM item(const std::string& id, int price, int cost, int star = 1,
                             int attribute = 0) {
    game::OBJ_ITEM it;
    it.id = id;
    it.name = id;
    it.img = "kaisatsu01.png";
    it.price = price;
    it.cost = cost;
    it.star = star;
    it.attribute = attribute;
    it.program = kPieceClass;
    return it;
  }
  game::OBJECT& group(const std::string& id, const std::string& category, int star,
                      std::vector<game::OBJ_ITEM> items) {
    game::OBJECT g;
    g.id = id;
    g.group = category;
    g.star = star;
    g.items = std::move(items);
    shopData->groups.push_back(std::move(g));
    return shopData->groups.back();
  }
  void category(const std::string& group, const std::string& name) {
    shopData->menu.push_back({group, name, "menu_kaisatsu.png"});
  }
  /// The item's flag: 0 locked, 1 new, 2 placed.
  void flag(const std::string& id, int value) { status->itemTable[id].flag = value; }

  template <class Msg>
  static void broadcast(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }

  /// A facility of the item standing in the station.
  ShopPiece* piece(const game::OBJ_ITEM& it, bool hit = false) {
    game::STATION_OBJ record;
    record.item = it;
    auto* made = static_cast<ShopPiece*>(game::NewObjClass(
        kPieceClass, game::objRecordArgs{&record, manager->get3DNode(), {}, {}}));
    if (made) made->hit = hit;
    return made;
  }

  ShopData* shopData = nullptr;
};

}  // namespace stationtest
