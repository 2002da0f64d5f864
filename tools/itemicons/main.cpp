/// @file The build's item icon run: the game, headless on the software rasteriser, opens the
/// item image capture scene over the game's model lists, which writes one icon per mesh file
/// into <generated assets>/img/item/; the run ends when the scene has walked every model, and
/// fails when an item of the shop or the draw has no icon.
///
///   station_itemicons <generated asset folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/ItemImageCaptureScene.h"
#include "engine/app/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/ObjectData.h"
#include "game/scene/GameApplication.h"
#include "game/scene/StartScene.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "host/DesktopBridge.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"

namespace {

namespace fs = std::filesystem;

/// Far more frames than the lists need (two or three a picture).
constexpr int kFrameLimit = 20000;

game::ItemImageCaptureScene* captureScene() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  return scenes ? dynamic_cast<game::ItemImageCaptureScene*>(scenes->nowScene()) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: station_itemicons <generated asset folder>\n");
    return 2;
  }
  const std::string generated = fs::absolute(argv[1]).string();
  const std::string writable = generated + "/../itemicons-writable/";
  std::error_code ec;
  fs::create_directories(generated + "/img/item", ec);
  fs::create_directories(writable, ec);
  setenv(game::ItemImageCaptureScene::kFolderSetting, (generated + "/").c_str(), 1);
  setenv("LANGUAGE", "en", 1);

  zul::CoreInit();
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setAssetRoots({STATION_SOURCE_ASSETS, generated});
  files.setWritablePath(writable);
  engine::setLogLevel(engine::LogLevel::Warning);

  for (const char* name :
       {"gc::LightManager", "gc::ModelManager", "game::GameManager", "game::CameraManager"})
    zul::NewClass<zul::ManagerImp>(name);
  gc::ModelManager* models = gc::ModelManager::getReference();
  if (!models) return 1;
  for (const char* list : game::StartScene::kModelLists) models->setModelXml(list);
  models->setShaderXml(game::StartScene::kShaderList);

  static host::DesktopBridge platform{host::DesktopBridgeConfig{}};
  engine::View::setWindowFactory([](const std::string&) -> engine::View* {
    return engine::OffscreenView::create(game::ItemImageCaptureScene::kWindowSide,
                                         game::ItemImageCaptureScene::kWindowSide);
  });
  game::GameApplication& app = *game::GameApplication::nativeInit();
  app.initSurfaceAttributes();
  app.setBootScene("game::ItemImageCaptureScene");
  if (!app.onLaunchFinished()) return 1;
  engine::Director& director = engine::Director::instance();
  if (!director.getView()) {
    std::fprintf(stderr, "station_itemicons: no off-screen GL surface\n");
    return 1;
  }

  int frames = 0;
  for (; frames < kFrameLimit; ++frames) {
    game::ItemImageCaptureScene* scene = captureScene();
    if (!scene || scene->isFinished()) break;
    director.mainLoop(1.0f / 60.0f);
    director.getView()->swapBuffers();
  }
  director.getRenderer().getScreenCapture().waitForWrites();
  game::ItemImageCaptureScene* scene = captureScene();
  if (!scene || !scene->isFinished()) {
    std::fprintf(stderr, "station_itemicons: the capture did not finish in %d frames\n", frames);
    return 1;
  }

  // Every item the shop and the draw show needs its picture.
  zul::NewClass<zul::ManagerImp>("game::DataManager");
  game::DataManager* data = game::DataManager::getReference();
  if (!data) return 1;
  data->initLoad();
  std::vector<std::string> missing;
  size_t items = 0;
  for (const auto& group : data->getObjectItem())
    for (const game::OBJ_ITEM& item : group.second.items) {
      ++items;
      if (item.img.empty() || !fs::exists(generated + "/img/item/" + item.img))
        missing.push_back(item.id + " (img/item/" + item.img + ")");
    }
  for (const std::string& m : missing)
    std::fprintf(stderr, "station_itemicons: no icon for item %s\n", m.c_str());
  director.reset();
  if (!missing.empty() || items == 0) return 1;
  std::printf("station_itemicons: icons of %zu items in %d frames\n", items, frames);
  return 0;
}
