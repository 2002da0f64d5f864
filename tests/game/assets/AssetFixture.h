/// @file Fixture for the checks of the game's own assets: the authored folder and the build's
/// generated folder as the game searches them, an off-screen GLES2 surface to compile and draw
/// on, and the light and model managers.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "gc/LightManager.h"
#include "gc/ModelManagerImplement.h"
#include "support/StationTest.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace stationtest {

/// The eleven model lists, in the order the boot scene reads them.
inline const std::vector<std::string>& modelLists() {
  static const std::vector<std::string> lists = {
      "model/model.xml",        "model/model_chara.xml",   "model/model_bg.xml",
      "model/model_king.xml",   "model/model_yohu.xml",    "model/model_summer.xml",
      "model/model_meruhen.xml", "model/model_vc.xml",     "model/model_ruins.xml",
      "model/model_2023.xml",   "model/model_2023_02.xml"};
  return lists;
}

/// Every file the generator wrote, relative to the generated folder.
inline std::vector<std::string> generatedFiles() {
  std::ifstream in(std::string(STATION_BINARY_DIR) + "/assets/assetgen-files.txt");
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.push_back(line);
  return files;
}

class AssetTest : public enginetest::Gles2Test {
 protected:
  void SetUp() override {
    Gles2Test::SetUp();
    engine::FileUtils::instance().setAssetRoots(
        {sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    zul::DestroyAllSingletons();
    zul::CoreInit();
    zul::NewClass<zul::ManagerImp>("gc::LightManager");
    zul::NewClass<zul::ManagerImp>("gc::ModelManager");
    models = gc::ModelManager::getReference();
    ASSERT_NE(models, nullptr);
  }
  void TearDown() override {
    zul::DestroyAllSingletons();
    zul::CoreInit();
    Gles2Test::TearDown();
  }

  /// Reads the model lists and the shader list as the boot scene does.
  void loadAllLists() {
    for (const std::string& list : modelLists()) models->setModelXml(list);
    models->setShaderXml("model/shader.xml");
  }

  static std::string readAsset(const std::string& name) {
    std::string text;
    if (!engine::FileUtils::instance().readFile(name, text)) return std::string();
    return text;
  }

  gc::ModelManager* models = nullptr;
};

}  // namespace stationtest
