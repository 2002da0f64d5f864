/// @file A small master data and a rich player state for the save-file tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/data/SysData.h"

namespace statustest {

/// Three items and one station type, answered by id as the data manager answers them.
struct FakeMaster {
  // Keyed by id. objItem hands out pointers into this map, so an entry must not be erased while
  // such a pointer is in use; adding entries leaves the pointers valid.
  std::unordered_map<std::string, game::OBJ_ITEM> items;
  game::SYS_STATIONTYPE emptyLand;
  // Counts the calls of the restoreTrophies callback, which does nothing else.
  int trophyRestores = 0;

  // All three items cost 100, so a placed object with another cost shows whether its own price or
  // the item's was kept.
  FakeMaster() {
    for (const char* id : {"ベンチ", "無人かいさつ1x1", "木"}) {
      game::OBJ_ITEM item;
      item.id = id;
      item.cost = 100;
      items[id] = item;
    }
    emptyLand.id = "何もない土地";
    // Loading caps each station's attributes by its type, as the shipped table does.
    emptyLand.maxattr = 200;
    emptyLand.attribute100 = 200;
    emptyLand.attributeRatio = 1.0f;
  }

  // Each lambda that reads the master captures this, so the FakeMaster must stay at its address
  // and outlive every GameStatus that was given the result.
  game::GameStatus::MasterData data() {
    game::GameStatus::MasterData m;
    m.objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      // Looks up with find because operator[] would add a default item for an unknown id; such an
      // id is answered with null instead.
      const auto found = items.find(id);
      return found == items.end() ? nullptr : &found->second;
    };
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      return id == emptyLand.id ? &emptyLand : nullptr;
    };
    // The prefix keeps a looked-up text distinct from its bare id: "a" becomes "msg:a".
    m.message = [](const std::string& id) { return "msg:" + id; };
    m.restoreTrophies = [this](const game::GameStatus&) { ++trophyRestores; };
    return m;
  }

  // Only the id, x and cost vary between objects. An id outside the three items makes items.at
  // throw.
  game::STATION_OBJ object(const std::string& id, float x, int cost) const {
    game::STATION_OBJ o;
    // The cast drops the fraction, so x 10.25 gives index 10 and -12 gives -12.
    o.index = static_cast<int>(x);
    o.vPos = {x, 0.0f, -2.5f};
    o.vRot = {0.0f, 180.0f, 0.0f};
    o.passIndexs = {3, 40, 125};
    o.item = items.at(id);
    o.buyDay = 7;
    o.cost = cost;
    o.light = 1;
    return o;
  }
};

/// A station of size letter 'S', 'M' or 'L' as the game makes one.
inline game::STATION station(int index, char size, int terrain, const std::string& name) {
  game::STATION s;
  s.index = index;
  s.type = terrain;
  s.name = name;
  s.homeSize = size;
  // S gives 7 and M gives 13; any other letter falls through to 25.
  s.homeNum = size == 'S' ? 7 : size == 'M' ? 13 : 25;
  // Must equal the id of emptyLand, or FakeMaster's stationType lookup answers null for this
  // station.
  s.stationTypeID = "何もない土地";
  return s;
}

/// Every saved field set to something other than its default; the books balance.
inline void fillRich(game::GameStatus& g, const FakeMaster& master, int generation = 1) {
  // The generation shifts only the money, the day, the first station's exp and the "opening" flag,
  // so two saves can be told apart: generation 1 gives day 43 and exp 4001, generation 2 gives day
  // 44 and exp 4002.
  g.tutorialpos = 99;
  g.time = 1234.5f;
  // Too large for 32 bits, so a save or load that narrows the gold shows up as a difference.
  g.money = 123456789012LL + generation;
  g.getCost = 500;
  g.day = 42 + generation;
  g.weather = 1;
  g.itemPriceMultM = 12.5f;
  g.itemPriceMultL = 0.1f;
  g.NCMB_objectId = "obj123";
  // The equals sign belongs to the value and has to come back with it.
  g.UserID = "user=1";
  g.CompanyName = "駅の会社\nmoney=99";  // a typed name must not inject a key
  g.assetPrice = 99999;
  g.listing = 1;
  g.stationList.clear();
  game::STATION a = station(0, 'S', 0, "はじまり駅");
  a.maxGuest = 300;
  a.degreePercent = 0.75f;
  a.oneDayGuest = 120;
  a.oneDayTrainGuest = 80;
  a.guestAdd = 5;
  a.exp = 4000 + generation;
  // Slot 0 keeps its default. Slot 1 gets a maximum of 100 and a current value of 10, so swapping
  // the two arrays would be noticed.
  for (int i = 1; i < game::ATTR_NUM; ++i) {
    a.maxAttribute[i] = 100 * i;
    a.nowAttribute[i] = 10 * i;
  }
  a.logPeople0 = 125;
  a.logPeople1 = 110;
  a.logPeople2 = 90;
  // These two cost 100 and 200, and the bench of the second station 300: together the 600 taken
  // off g.cost below. The background tree costs 0. Changing a price here means changing that sum
  // too.
  a.obj = {master.object("ベンチ", 2.5f, 100), master.object("無人かいさつ1x1", 10.25f, 200)};
  a.objBG = {master.object("木", -12.0f, 0)};
  game::STATION b = station(1, 'M', 1, "山の駅");
  b.obj = {master.object("ベンチ", 30.0f, 300)};
  game::STATION c = station(2, 'L', 2, "海の駅");
  // The list takes copies, so later changes to a, b or c would not reach the state.
  g.stationList = {a, b, c};
  g.nowstation = 1;
  // 3000 + 6000 + 12000 of the stations plus getCost, less the 600 placed.
  g.cost = 21000 + 500 - 600;
  g.trainList = {{"電車・青", 100}, {"電車・赤", 0}};
  g.setTrainColor(0, engine::Color3B(1, 2, 3));
  g.setTrainColor(7, engine::Color3B(250, 128, 0));
  // Covers an ordinary entry, one at the count limit and one that is all zero. The zero entry must
  // survive as well, since expectSameState compares the table sizes.
  g.itemTable = {{"ベンチ", {2, 5}},
                 {"無人かいさつ1x1", {1, game::GameStatus::kItemCountMax}},
                 {"木", {0, 0}}};
  g.setSystemflag("TR1", 2);
  g.setSystemflag("opening", generation);
  g.setEventflag("初車両基地", 3);
  // A negative value under a key with a hyphen.
  g.setEventflag("kind-talk", -4);
  g.setPaletteColor(1, 0, engine::Color4B(255, 0, 0, 255));
  // Four different channel values, so a swapped channel order cannot pass unnoticed.
  g.setPaletteColor(2, 7, engine::Color4B(1, 2, 3, 4));
}

/// Writes every file of the save set.
inline bool saveAll(game::GameStatus& g) {
  // Each later save stands to the left of && so that it still runs after an earlier one failed;
  // with ok first, the short circuit would skip the remaining files. The result is true only if
  // all succeeded.
  bool ok = g.saveParam();
  for (const game::STATION& s : g.stationList) ok = g.saveStation(s) && ok;
  ok = g.saveOpenItem() && ok;
  ok = g.saveSystemFlag() && ok;
  ok = g.saveEventFlag() && ok;
  ok = g.saveColorPalette() && ok;
  return ok;
}

// Compares pairwise, so the order of the objects counts. Of the item only id and cost are checked.
inline void expectSameObjects(const std::vector<game::STATION_OBJ>& a,
                              const std::vector<game::STATION_OBJ>& b) {
  // Ends this function on a mismatch, before the loop could index past the shorter list; the
  // caller carries on with its next check.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].index, b[i].index);
    EXPECT_EQ(a[i].vPos, b[i].vPos);
    EXPECT_EQ(a[i].vRot, b[i].vRot);
    EXPECT_EQ(a[i].passIndexs, b[i].passIndexs);
    EXPECT_EQ(a[i].item.id, b[i].item.id);
    EXPECT_EQ(a[i].item.cost, b[i].item.cost);
    EXPECT_EQ(a[i].buyDay, b[i].buyDay);
    EXPECT_EQ(a[i].cost, b[i].cost);
    EXPECT_EQ(a[i].light, b[i].light);
    EXPECT_EQ(a[i].rain, b[i].rain);
  }
}

/// Every saved member of the two states is equal.
inline void expectSameState(const game::GameStatus& a, const game::GameStatus& b) {
  EXPECT_EQ(a.tutorialpos, b.tutorialpos);
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.cost, b.cost);
  EXPECT_EQ(a.getCost, b.getCost);
  EXPECT_EQ(a.nowstation, b.nowstation);
  EXPECT_EQ(a.day, b.day);
  EXPECT_EQ(a.weather, b.weather);
  EXPECT_EQ(a.itemPriceMultM, b.itemPriceMultM);
  // Exact comparison without a tolerance: a value such as 0.1f has to come back as the very same
  // float.
  EXPECT_EQ(a.itemPriceMultL, b.itemPriceMultL);
  EXPECT_EQ(a.NCMB_objectId, b.NCMB_objectId);
  EXPECT_EQ(a.UserID, b.UserID);
  EXPECT_EQ(a.CompanyName, b.CompanyName);
  EXPECT_EQ(a.assetPrice, b.assetPrice);
  EXPECT_EQ(a.listing, b.listing);
  ASSERT_EQ(a.trainList.size(), b.trainList.size());
  for (std::size_t i = 0; i < a.trainList.size(); ++i) {
    EXPECT_EQ(a.trainList[i].m_objID, b.trainList[i].m_objID);
    EXPECT_EQ(a.trainList[i].m_testDay, b.trainList[i].m_testDay);
  }
  EXPECT_EQ(a.getTrainColorB(), b.getTrainColorB());
  EXPECT_EQ(a.getTrainColorF(), b.getTrainColorF());
  // A different station count ends the comparison here, so the item table, flags and palettes
  // below are then not checked.
  ASSERT_EQ(a.stationList.size(), b.stationList.size());
  for (std::size_t i = 0; i < a.stationList.size(); ++i) {
    const game::STATION& s = a.stationList[i];
    const game::STATION& t = b.stationList[i];
    EXPECT_EQ(s.index, t.index);
    EXPECT_EQ(s.type, t.type);
    EXPECT_EQ(s.name, t.name);
    EXPECT_EQ(s.homeSize, t.homeSize);
    EXPECT_EQ(s.homeNum, t.homeNum);
    EXPECT_EQ(s.maxGuest, t.maxGuest);
    EXPECT_EQ(s.stationTypeID, t.stationTypeID);
    EXPECT_EQ(s.degreePercent, t.degreePercent);
    EXPECT_EQ(s.oneDayGuest, t.oneDayGuest);
    EXPECT_EQ(s.oneDayTrainGuest, t.oneDayTrainGuest);
    EXPECT_EQ(s.guestAdd, t.guestAdd);
    EXPECT_EQ(s.exp, t.exp);
    for (int k = 0; k < game::ATTR_NUM; ++k) {
      EXPECT_EQ(s.maxAttribute[k], t.maxAttribute[k]);
      EXPECT_EQ(s.nowAttribute[k], t.nowAttribute[k]);
    }
    EXPECT_EQ(s.logPeople0, t.logPeople0);
    EXPECT_EQ(s.logPeople1, t.logPeople1);
    EXPECT_EQ(s.logPeople2, t.logPeople2);
    expectSameObjects(s.obj, t.obj);
    expectSameObjects(s.objBG, t.objBG);
  }
  ASSERT_EQ(a.itemTable.size(), b.itemTable.size());
  for (const auto& [id, open] : a.itemTable) {
    // Guards the at() calls below, which would throw on a missing id. With equal sizes, finding
    // every id of a in b also proves that b has no extra ones.
    ASSERT_TRUE(b.itemTable.count(id)) << id;
    EXPECT_EQ(open.flag, b.itemTable.at(id).flag) << id;
    EXPECT_EQ(open.count, b.itemTable.at(id).count) << id;
  }
  EXPECT_EQ(a.getSystemflagMap(), b.getSystemflagMap());
  EXPECT_EQ(a.getEventflagMap(), b.getEventflagMap());
  // Starts at 1, so palette 0 is not compared; fillRich sets colours in palettes 1 and 2.
  for (int p = 1; p < game::GameStatus::kPaletteNum; ++p)
    for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
      EXPECT_EQ(a.getPaletteColor(p, n), b.getPaletteColor(p, n)) << p << "/" << n;
}

}  // namespace statustest
