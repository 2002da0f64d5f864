/// @file The frame-buffer test scene.
#include "devtools/FrameBufferScene.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/FrameBuffer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Builds a test picture from two cameras: one looks at a model gliding in the game manager's 3D
// layer, the other at a turning model under this scene's own layout, drawn into a frame buffer.
// The buffer's colour target then becomes the texture of a sprite in the UI layer. Camera flags
// keep the two worlds apart, and each tree is given its flag once its model hangs in it. The
// constructor sets all this up; afterwards a drag reaches touchMoved, which shifts the main camera
// and aims it again.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, FrameBufferScene>("gc::SceneBase", "game::FrameBufferScene");
});

constexpr float kFov = 70.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;
constexpr uint8_t kFrameBufferId = 1;
const engine::Vec3 kEye(0.0f, 30.0f, 100.0f);

// Both cameras start with the same lens and place, so the flag decides what each one draws. The
// screen's aspect ratio fits the frame buffer too, which halves both sides.
engine::Camera* makeCamera(uint16_t flag) {
  engine::Camera* camera = engine::Camera::createPerspective(
      kFov, zul::System::RENDER_WIDTH / zul::System::RENDER_HEIGHT, kNear, kFar);
  camera->setCameraFlag(flag);
  camera->setPosition3D(kEye);
  camera->lookAt(engine::Vec3(0.0f, 0.0f, 0.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
  return camera;
}

/// A model of the lists, autoreleased; null (logged) when it cannot be built.
gc::Model* makeModel(const char* id) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  gc::Model* model = models ? models->createModel(id, 0) : nullptr;
  if (!model) {
    engine::log(engine::LogLevel::Warning, "frame-buffer test: no model \"%s\"", id);
    return nullptr;
  }
  // The reference from createModel is given up later by the pool, so the caller must add the model
  // to a node at once to keep it.
  model->autorelease();
  return model;
}

/// The direction along one axis of the camera's world transform, level with the ground.
engine::Vec3 level(float x, float y, float z) {
  // Normalised before the height is dropped, so a tilted axis comes out shorter than 1: the first
  // view direction, (0, -30, -100), becomes about (0, 0, -0.96).
  engine::Vec3 v = engine::Vec3(x, y, z).normalized();
  v.y = 0.0f;
  return v;
}

}  // namespace

FrameBufferScene::FrameBufferScene() {
  GameManager* manager = GameManager::getReference();
  if (!manager) return;
  manager->initScene(this);
  m_ui = manager->getUINode();
  engine::Node* world = manager->get3DNode();

  m_model = makeModel("ポイント");
  if (m_model) {
    m_model->setPosition3D(engine::Vec3(0.0f, 0.0f, 10.0f));
    m_model->setRotation3D(engine::Vec3(0.0f, 90.0f, 0.0f));
    world->addChild(m_model);
    // Both targets are absolute: x goes from 0 to 200 in 15 seconds and back in the next 15.
    m_model->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kGlideSeconds, engine::Vec3(kGlideEndX, 0.0f, 10.0f)),
         engine::MoveTo::create(kGlideSeconds, engine::Vec3(0.0f, 0.0f, 10.0f))})));
  }

  m_camera = makeCamera(kMainFlag);
  // The true hands the flag down to the children, so the model has to be added before this.
  world->setCameraMask(kMainFlag, true);
  world->addChild(m_camera);

  auto* listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    touchBegan(t, e);
  };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    touchMoved(t, e);
  };
  listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    touchEnded(t, e);
  };
  // Tied to this node, the listener goes away with it, which the captured this pointers rely on.
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           this);
  setBufferScene();
}

void FrameBufferScene::setBufferScene() {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  addChild(layout);

  if (gc::Model* train = makeModel("電車・緑")) {
    train->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    train->setRotation3D(engine::Vec3(0.0f, -90.0f, 0.0f));
    train->setCameraMask(kBufferFlag, true);
    train->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    layout->addChild(train);
  }

  const auto w = static_cast<unsigned>(zul::System::RENDER_WIDTH2);
  const auto h = static_cast<unsigned>(zul::System::RENDER_HEIGHT2);
  engine::FrameBuffer* buffer = engine::FrameBuffer::create(kFrameBufferId, w, h);
  engine::RenderTarget* colour = engine::RenderTarget::create(w, h);
  engine::RenderTargetDepthStencil* depth = engine::RenderTargetDepthStencil::create(w, h);
  // On failure the layout and its model stay in the tree, but no camera with flag 4 is made to
  // draw them.
  if (!buffer || !colour || !depth) {
    engine::log(engine::LogLevel::Warning, "frame-buffer test: no %ux%u frame buffer", w, h);
    return;
  }
  buffer->attachRenderTarget(colour);
  buffer->attachDepthStencilTarget(depth);
  buffer->setClearColor(engine::Color4F(0.0f, 0.0f, 0.5f, 1.0f));
  m_frameBuffer = buffer;

  if (engine::Sprite* picture = engine::Sprite::createWithTexture(colour->getTexture())) {
    picture->setPosition(engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2));
    // The rendered texture has its bottom row first, while a sprite expects the top row first.
    picture->setFlippedY(true);
    if (m_ui) m_ui->addChild(picture);
  }

  m_bufferCamera = makeCamera(kBufferFlag);
  m_bufferCamera->setFrameBufferObject(buffer);
  layout->setCameraMask(kBufferFlag, true);
  layout->addChild(m_bufferCamera);
}

void FrameBufferScene::touchBegan(const std::vector<engine::Touch*>&, engine::Event*) {
  engine::log(engine::LogLevel::Debug, "frame-buffer test: touch began");
}

void FrameBufferScene::touchMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  // One finger pulls the ground along, so the camera moves against the drag: 12 units to the right
  // within 1/60 second give dx = -12 and a step of 0.2 to the left. Drags with more fingers are
  // ignored.
  if (touches.size() != 1 || !touches[0] || !m_camera) return;
  const float dt = engine::Director::instance().getDeltaTime();
  const engine::Touch& touch = *touches[0];
  const float dx = touch.getPreviousLocation().x - touch.getLocation().x;
  const float dy = touch.getPreviousLocation().y - touch.getLocation().y;

  const engine::Mat4 world = m_camera->getNodeToWorldTransform();
  // Elements 8 to 10 are the camera's backward axis, negated because a camera looks down its own
  // -z; 0 to 2 are its right axis.
  const engine::Vec3 forward = level(-world.m[8], -world.m[9], -world.m[10]);
  const engine::Vec3 right = level(world.m[0], world.m[1], world.m[2]);
  m_camera->setPosition3D(m_camera->getPosition3D() + forward * (dy * dt) + right * (dx * dt));
  // Aimed after the move, at where the model has glided by now, or at the origin without one.
  const engine::Vec3 target = m_model ? m_model->getPosition3D() : engine::Vec3();
  m_camera->lookAt(target, engine::Vec3(0.0f, 1.0f, 0.0f));
}

void FrameBufferScene::touchEnded(const std::vector<engine::Touch*>&, engine::Event*) {
  engine::log(engine::LogLevel::Debug, "frame-buffer test: touch ended");
}

}  // namespace game
