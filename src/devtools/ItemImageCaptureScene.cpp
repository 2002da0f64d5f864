/// @file The item image capture.
#include "devtools/ItemImageCaptureScene.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "zul/StaticInit.h"
#include "zul/StringSplit.h"
#include "zul/System.h"

namespace game {
namespace {

// Runs as a small action machine that takes one picture per pass. ACT_Init sets the lights and
// leads to ACT_Capture, whose start handler builds the current variant, fits the camera to it and
// asks for a screenshot. The screenshot's callback removes the model and requests ACT_Capture
// again; the end handler then moves the indexes on before the next start reads them. A variant
// that cannot be built takes the same way round without a picture. The walk ends when the model
// manager has no definition at the current index.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, ItemImageCaptureScene>("gc::SceneBase",
                                                      "game::ItemImageCaptureScene");
});

constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1080.0f;
constexpr uint16_t k3DCameraFlag = 2;
constexpr int kCameraLightHitType = 1;

}  // namespace

std::string ItemImageCaptureScene::captureFolder() {
  const char* set = std::getenv(kFolderSetting);
  // A setting that is present but empty counts as unset.
  std::string folder = set && *set ? set : engine::FileUtils::instance().writablePath();
  // An empty folder gets no slash, which would turn the icon path into one from the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ItemImageCaptureScene::iconPath(const std::string& meshFile) {
  return captureFolder() + "img/item/" + zul::util::splitPath(meshFile)["name"] + ".png";
}

ItemImageCaptureScene::ItemImageCaptureScene() {
  registActionStart<ItemImageCaptureScene, ACT_Init>();
  registActionLoop<ItemImageCaptureScene, ACT_Init>();
  registActionEnd<ItemImageCaptureScene, ACT_Init>();
  registActionStart<ItemImageCaptureScene, ACT_Capture>();
  registActionLoop<ItemImageCaptureScene, ACT_Capture>();
  registActionEnd<ItemImageCaptureScene, ACT_Capture>();
  changeAction<ACT_Init>();

  engine::Director& director = engine::Director::instance();
  if (engine::View* view = director.getView()) {
    view->setFrameSize(static_cast<float>(kWindowSide), static_cast<float>(kWindowSide));
    // With the height fixed, the square window makes the visible width follow it: 1080 x 1080
    // instead of 1920 x 1080. The visible size is therefore read after this, and the aspect ratio
    // below becomes 1.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                  engine::ResolutionPolicy::FixedHeight);
  }
  const engine::Size visible = director.getVisibleSize();
  zul::System::setRenderSize(visible.width, visible.height);
  zul::System::setPerspective(45.0f, zul::System::RENDER_WIDTH / zul::System::RENDER_HEIGHT, 0.1f,
                              500.0f);
  zul::System::setOrtho2D(0.0f, zul::System::RENDER_WIDTH, 0.0f, zul::System::RENDER_HEIGHT);
  // The capture takes the whole screen, so the statistics would end up in the icons. The clear
  // colour's alpha of 0 gives them their transparent background.
  director.setDisplayStats(false);
  director.getRenderer().setClearColor(engine::Color4F(0.5f, 0.5f, 0.5f, 0.0f));
  schedule([this](float) { execute(0.0f); }, "game::ItemImageCaptureScene::execute");
}

void ItemImageCaptureScene::execute(float) { call::ActionReceiver::execute(0.0f); }

void ItemImageCaptureScene::action(ACT_Init&, call::ActionStart) {
  GameManager* manager = GameManager::getReference();
  if (manager) manager->initScene(this);
  gc::LightManager* lights = gc::LightManager::getReference();
  engine::Node* world = manager ? manager->get3DNode() : nullptr;
  if (!lights || !world) return;
  lights->createAmbient(world, engine::Color3B(0, 0, 0));
  lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f), engine::Color3B(255, 255, 255));
}

void ItemImageCaptureScene::action(ACT_Init&, call::ActionLoop) { changeAction<ACT_Capture>(); }

void ItemImageCaptureScene::action(ACT_Capture&, call::ActionStart) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  GameManager* manager = GameManager::getReference();
  const gc::MODEL* definition = models ? models->getModel(m_modelIndex) : nullptr;
  if (!definition || !manager) {
    // Set before the action is stopped, so that the end handler leaves the indexes alone.
    m_finished = true;
    call::ActionReceiver::stopAction();
    if (gc::SceneManager* scenes = gc::SceneManager::getReference()) (void)scenes->backScene();
    return;
  }
  m_definition = definition;
  // The end handler keeps the variant index below the file count, so this is met by a definition
  // without files. Asking for the same action again moves on to the next model.
  if (static_cast<size_t>(m_variantIndex) >= definition->files.size()) {
    engine::log(engine::LogLevel::Warning, "icon capture: model \"%s\" has no mesh file",
                definition->id.c_str());
    changeAction<ACT_Capture>();
    return;
  }
  const std::string& meshFile = definition->files[static_cast<size_t>(m_variantIndex)].name;
  gc::Model* model = models->createModel(definition->id, m_variantIndex);
  engine::Node* world = manager->get3DNode();
  engine::Camera* camera = manager->get3DCamera();
  if (!model || !world || !camera) {
    // Nothing to draw: passed over like a failed capture.
    engine::log(engine::LogLevel::Warning, "icon capture: model \"%s\" variant %d not built",
                definition->id.c_str(), m_variantIndex);
    if (model) model->release();
    changeAction<ACT_Capture>();
    return;
  }
  model->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
  model->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
  world->addChild(model);
  // The 3D layer holds the model from here on, so m_model is a plain pointer, valid until
  // captured() removes the model.
  model->release();
  m_model = model;

  const engine::AABB box = model->getAABBRecursively();
  const engine::Vec3 size = box.isEmpty() ? engine::Vec3() : box.getSize();
  const float w = size.x, h = size.y, d = size.z;
  const float m = 1.2f * std::max(w, h);
  // A model 2 wide, 1 high and 0.5 deep gives m = 2.4 and an eye at (2, 1.5, 2.9), looking at half
  // its height. The minimum of 0.2 keeps the eye off the target when the box is empty or flat.
  const engine::Vec3 eye(w, 1.5f * h, m + std::max(d, 0.2f));
  camera->setPosition3D(eye);
  camera->lookAt(engine::Vec3(0.0f, 0.5f * h, 0.0f), engine::Vec3(0.0f, 1.0f, 0.0f));

  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    const int number =
        lights->addPoint(model, kCameraLightHitType, eye, engine::Color3B(255, 255, 255), 2.0f * m);
    model->setMyPointLightNo(number);
  }
  // Repeated for every picture, since the flag reaches just the children present and the model is
  // new.
  world->setCameraMask(k3DCameraFlag, true);

  // Keeps the scene alive until the callback has run. The callback ignores the result, so a failed
  // capture moves on as well.
  engine::RefPtr<ItemImageCaptureScene> self(this);
  engine::captureScreen([self](bool, const std::string&) { self->captured(); }, iconPath(meshFile));
}

void ItemImageCaptureScene::captured() {
  // The model has to go before the next one is added, or both would be in the next picture.
  if (m_model) m_model->removeFromParent();
  m_model = nullptr;
  changeAction<ACT_Capture>();
}

void ItemImageCaptureScene::action(ACT_Capture&, call::ActionEnd) {
  if (m_finished) return;
  ++m_variantIndex;
  // With two files the variant goes 0, 1, then 2 >= 2 sets it back to 0 and the model index rises
  // by one. m_definition is still the model just handled.
  if (!m_definition || static_cast<size_t>(m_variantIndex) >= m_definition->files.size()) {
    m_variantIndex = 0;
    ++m_modelIndex;
  }
}

}  // namespace game
