/// @file A station built for a picture from the game's own models: a player state with one
/// station of a given size and hour, and the objects placed on a world node of the test's scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/FakeDataManager.h"
#include "game/assets/AssetFixture.h"
#include "game/data/ObjectData.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"

namespace stationtest {

class StationWorldTest : public AssetTest {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  /// The model lists, and a player state whose one station has the platforms, type and clock.
  void setUpStation(int platforms, int type, float minutes) {
    loadAllLists();
    data = new FakeDataManager();
    game::STATION station;
    station.homeNum = platforms;
    station.type = type;
    data->status.stationList.push_back(station);
    data->status.time = minutes;
  }

  /// An item of the program and model, kept for the test's length.
  const game::OBJ_ITEM* item(const std::string& program, const std::string& model) {
    auto made = std::make_unique<game::OBJ_ITEM>();
    made->id = model;
    made->model = model;
    made->program = program;
    items.push_back(std::move(made));
    return items.back().get();
  }
  void place(const std::string& program, const std::string& model, engine::Vec3 at,
             engine::Vec3 rot = {}) {
    EXPECT_NE(game::NewObjClass(program, game::objItemArgs{item(program, model), world, at, rot}),
              nullptr)
        << program;
  }

  FakeDataManager* data = nullptr;  // the singletons' teardown deletes it
  engine::Node* world = nullptr;
  std::vector<std::unique_ptr<game::OBJ_ITEM>> items;
};

}  // namespace stationtest
