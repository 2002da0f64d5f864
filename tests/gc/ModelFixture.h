/// @file Fixture for the model tests: a clean base library with the light and model managers,
/// the 3D test setup of the engine (asset files written by the test, the recording GL device),
/// and small shader lists, model lists and meshes.
#pragma once

#include <string>

#include "engine/ThreeDFixture.h"
#include "engine/three/GltfBuilder.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "gc/ModelManagerImplement.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace stationtest {

class ModelTest : public enginetest::ThreeDTest {
 protected:
  void SetUp() override {
    ThreeDTest::SetUp();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    zul::NewClass<zul::ManagerImp>("gc::LightManager");
    zul::NewClass<zul::ManagerImp>("gc::ModelManager");
    lights = gc::LightManager::getReference();
    models = gc::ModelManager::getReference();
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(models, nullptr);
  }
  void TearDown() override {
    ThreeDTest::TearDown();
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }

  /// A shader list of the given "shader" elements, read into the manager.
  void readShaders(const std::string& elements) {
    models->setShaderXml(writeAsset("model/shader.xml", "<shaders>" + elements + "</shaders>"));
  }
  /// A shader element whose sources ("<name>.vsh", "<name>.fsh") compile.
  std::string shader(const std::string& name, const std::string& light) {
    writeAsset(name + ".vsh", kVertex);
    writeAsset(name + ".fsh", kFragment);
    return "<shader name=\"" + name + "\" vert=\"" + name + ".vsh\" frag=\"" + name +
           ".fsh\" light=\"" + light + "\"/>";
  }
  void readModels(const std::string& file, const std::string& body) {
    models->setModelXml(writeAsset(file, "<data>" + body + "</data>"));
  }
  /// A mesh file of one box per size along x, with normals.
  static std::string writeBoxes(const std::string& name, int meshes, float size = 1.0f) {
    enginetest::GltfBuilder b;
    for (int i = 0; i < meshes; ++i)
      b.meshes.push_back({enginetest::GltfBuilder::box(size, size, size, true)});
    return writeAsset(name, b.glb());
  }

  gc::LightManager* lights = nullptr;
  gc::ModelManager* models = nullptr;
};

}  // namespace stationtest
