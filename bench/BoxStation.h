/// @file The game's managers over a one-station player state whose models are plain boxes in a
/// scratch asset folder: for the programs that measure the station's logic (paths, routes,
/// walking) without its art.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/ModelManager.h"
#include "tests/engine/three/GltfBuilder.h"
#include "tests/game/FakeDataManager.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"

namespace benchstation {

/// A box model standing on the ground; `points` is the model list's path points for it (its
/// <point .../> elements), if any.
struct BoxModel {
  const char* id;
  float width, height, depth;
  const char* points = "";
};

/// A placed object made from its record as the game's fixtures are, with nothing of its own;
/// registered as "benchBox".
class BoxObject : public game::objPutBase {
 public:
  explicit BoxObject(const game::objRecordArgs& args) { create(args); }
};

class BoxStation {
 public:
  BoxStation() = default;
  BoxStation(const BoxStation&) = delete;
  BoxStation& operator=(const BoxStation&) = delete;
  ~BoxStation() {
    if (!m_assets.empty()) std::filesystem::remove_all(m_assets);
  }

  /// The base library, the light, model and game managers, and a player state with one station
  /// and the given use ids; false when a model does not load.
  bool init(std::initializer_list<BoxModel> models, std::initializer_list<const char*> useIds) {
    zul::CoreInit();
    zul::NewClass<zul::ManagerImp>("gc::LightManager");
    zul::NewClass<zul::ManagerImp>("gc::ModelManager");
    if (!writeModels(models)) return false;
    data = new stationtest::FakeDataManager();
    for (const char* use : useIds) data->addUseID(use);
    data->status.stationList.emplace_back();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    game::EntryObjClass<BoxObject, game::objRecordArgs>("benchBox");
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    return manager != nullptr;
  }

  stationtest::FakeDataManager* data = nullptr;
  game::GameManagerImplement* manager = nullptr;

 private:
  bool writeModels(std::initializer_list<BoxModel> models) {
    char dir[] = "/tmp/station-bench-XXXXXX";
    if (!::mkdtemp(dir)) return false;
    m_assets = std::string(dir) + "/";
    engine::FileUtils::instance().setAssetRoot(m_assets);
    write("plain.vsh", "void main() { gl_Position = vec4(0.0); }");
    write("plain.fsh", "void main() { gl_FragColor = vec4(1.0); }");
    write("shader.xml",
          "<shaders><shader name=\"plain\" vert=\"plain.vsh\" frag=\"plain.fsh\" light=\"\"/>"
          "</shaders>");
    std::string list = "<data>";
    for (const BoxModel& m : models) {
      enginetest::GltfBuilder mesh;
      mesh.meshes.push_back({enginetest::GltfBuilder::box(m.width, m.height, m.depth, true)});
      write(std::string(m.id) + ".glb", mesh.glb());
      list += std::string("<model id=\"") + m.id + "\"><file name=\"" + m.id +
              ".glb\"/><shader name=\"plain\"/>" + m.points + "</model>";
    }
    write("model.xml", list + "</data>");
    gc::ModelManager* registry = gc::ModelManager::getReference();
    registry->setShaderXml("shader.xml");
    registry->setModelXml("model.xml");
    for (const BoxModel& m : models)
      if (!registry->getModel(m.id)) return false;
    return true;
  }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_assets + name, std::ios::binary) << bytes;
  }

  std::string m_assets;
};

}  // namespace benchstation
