/// @file Fixture for the tests of the scene managers and station objects: a running scene
/// prepared by the game manager, a player state with one station, small model lists with box
/// meshes made by the test, and three test classes of station objects, one per kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "game/FakeDataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/obj/StationObjects.h"
#include "game/obj/objBGBase.h"
#include "game/obj/objBase.h"
#include "game/obj/objPutBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/ModelFixture.h"
#include "zul/System.h"

namespace stationtest {

/// A plain placed object (item convention), a facility and a piece of saved scenery (record
/// convention).
class objTestItem : public game::objBase {
 public:
  explicit objTestItem(const game::objItemArgs& args) { create(args); }
  void onTouch() override { ++touched; }
  int touched = 0;
};
class objTestPut : public game::objPutBase {
 public:
  explicit objTestPut(const game::objRecordArgs& args) { create(args); }
};
class objTestBG : public game::objBGBase {
 public:
  explicit objTestBG(const game::objRecordArgs& args) { create(args); }
};

class StationObjectTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    zul::System::setRenderSize(960.0f, 640.0f);
    game::EntryObjClass<objTestItem, game::objItemArgs>("objTestItem");
    game::EntryObjClass<objTestPut, game::objRecordArgs>("objTestPut");
    game::EntryObjClass<objTestBG, game::objRecordArgs>("objTestBG");

    data = new FakeDataManager();
    data->useIndexMax = 3;
    status = &data->status;
    game::STATION station;
    station.homeNum = 1;
    status->stationList.push_back(station);
    status->time = 720.0f;

    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    cameras = game::CameraManager::getReference();
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(manager, nullptr);

    readShaders(shader("unlit", ""));
    // Boxes by their corners, all standing on the ground.
    box("unit.glb", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
    box("wide.glb", {-1.0f, 0.0f, -0.5f}, {1.0f, 1.0f, 0.5f});
    box("thin.glb", {0.3f, 0.0f, 0.3f}, {0.5f, 1.0f, 0.5f});
    box("cell.glb", {0.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.25f});
    box("deep.glb", {-0.5f, 0.0f, -3.0f}, {0.5f, 1.0f, 3.0f});
    box("shadow.glb", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f});
    readModels("model/model.xml",
               model("unit", "unit.glb") + model("wide", "wide.glb") + model("thin", "thin.glb") +
                   model("cell", "cell.glb") + model("deep", "deep.glb") +
                   "<model id=\"箱影\"><file name=\"shadow.glb\"/><file name=\"shadow.glb\"/>"
                   "<shader name=\"unlit\"/></model>");

    scene = engine::Scene::create();
    director().runWithScene(scene);
    frame(0.0f);
    manager->initScene(scene);
    frame(0.0f);
  }

  void TearDown() override {
    game::StationObjects::instance().close();
    engine::MainThreadQueue::instance().clear();
    ModelTest::TearDown();
  }

  /// A mesh file of one box with these corners.
  static void box(const std::string& file, engine::Vec3 lo, engine::Vec3 hi) {
    enginetest::GltfBuilder b;
    enginetest::GltfBuilder::Primitive p = enginetest::GltfBuilder::box(1, 1, 1, true);
    for (size_t i = 0; i < p.positions.size(); i += 3) {
      p.positions[i] = p.positions[i] > 0 ? hi.x : lo.x;
      p.positions[i + 1] = p.positions[i + 1] > 0 ? hi.y : lo.y;
      p.positions[i + 2] = p.positions[i + 2] > 0 ? hi.z : lo.z;
    }
    b.meshes.push_back({p});
    writeAsset(file, b.glb());
  }
  static std::string model(const std::string& id, const std::string& file) {
    return "<model id=\"" + id + "\"><file name=\"" + file + "\"/><shader name=\"unlit\"/></model>";
  }

  /// An item of that model, kept for the test.
  const game::OBJ_ITEM& item(const std::string& model, const std::string& program = "objTestItem") {
    auto made = std::make_unique<game::OBJ_ITEM>();
    made->id = model + "-item";
    made->model = model;
    made->program = program;
    items.push_back(std::move(made));
    return *items.back();
  }

  game::objBase* makeItem(const std::string& model, engine::Vec3 at = {}, engine::Vec3 rot = {}) {
    return game::NewObjClass("objTestItem",
                             game::objItemArgs{&item(model), manager->get3DNode(), at, rot});
  }
  /// A facility ("objTestPut") or scenery ("objTestBG") made from a record of that model.
  game::objBase* makeRecord(const std::string& program, const std::string& model,
                            engine::Vec3 at = {}, engine::Node* parent = nullptr,
                            bool parentless = false) {
    game::STATION_OBJ record;
    record.item = item(model, program);
    record.vPos = at;
    if (!parent && !parentless) parent = manager->get3DNode();
    return game::NewObjClass(program, game::objRecordArgs{&record, parent, at, {}});
  }

  FakeDataManager* data = nullptr;  // the singletons' teardown deletes it
  game::GameStatus* status = nullptr;
  std::vector<std::unique_ptr<game::OBJ_ITEM>> items;
  game::CameraManager* cameras = nullptr;
  game::GameManagerImplement* manager = nullptr;
  engine::Scene* scene = nullptr;
};

}  // namespace stationtest
