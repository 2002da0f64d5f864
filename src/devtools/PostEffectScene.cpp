/// @file The post-effect test scene.
#include "devtools/PostEffectScene.h"

#include "devtools/PostEffectSprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace lab {
namespace {

// Draws the 3D test view into a frame buffer half the screen wide and shows it through a
// post-processing sprite, beside the sprite's intermediate pictures. The constructor does all the
// building: it attaches the scene, adds a plain background and calls setupScene. Touches are
// passed to the orbit gestures.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, PostEffectScene>("gc::SceneBase", "lab::PostEffectScene");
});

}  // namespace

PostEffectScene::PostEffectScene() {
  if (game::GameManager* game = game::GameManager::getReference()) {
    game->initScene(this);
    m_uiNode = game->getUINode();
    m_3dNode = game->get3DNode();
  }
  attachment(this);
  // The background is added before anything in setupScene, so the sprite and the pictures are
  // drawn over it.
  if (m_uiNode) {
    auto* background = engine::ui::Layout::create();
    background->setContentSize(engine::Director::instance().getVisibleSize());
    background->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    background->setBackGroundColor(engine::Color3B(100, 0, 0));
    m_uiNode->addChild(background);
  }
  setupScene();
}

PostEffectScene::~PostEffectScene() = default;

void PostEffectScene::setupScene() {
  engine::Director::instance().setDisplayStats(true);
  const float width = zul::System::RENDER_WIDTH, height = zul::System::RENDER_HEIGHT;
  game::CameraManager* camera = game::CameraManager::getReference();
  // The buffer must be made before getFbo is asked for it below; the sprite factory returns null
  // for a null buffer.
  if (camera) camera->createFbo(width / 2, height);
  if (camera && m_uiNode) {
    m_sprite = PostEffectSprite::createPostEffectSprite(camera->getFbo());
    if (m_sprite) {
      m_sprite->setPosition(0.0f, 0.0f);
      m_sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      // A texture rendered by OpenGL has its first row at the bottom, so without the flip the view
      // would stand on its head.
      m_sprite->setFlippedY(true);
      m_uiNode->addChild(m_sprite);
      engine::RenderTexture* scene = m_sprite->getSceneTarget();
      scene->setPosition(width / 2 + 200, height - 200);
      // Anchored at its top left corner, so the picture extends right and down from its position.
      scene->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
      m_uiNode->addChild(scene);
      m_sprite->getHorizontalTarget()->setPosition(width / 2 + 500, height - 200);
      m_uiNode->addChild(m_sprite->getHorizontalTarget());
      m_sprite->getVerticalTarget()->setPosition(width / 2 + 200, height - 500);
      m_uiNode->addChild(m_sprite->getVerticalTarget());
    }
  }
  // Runs even when the sprite could not be made.
  setupOrbitView(this, m_3dNode);
}

void PostEffectScene::onTouchStart(const engine::Touch&, const engine::Vec2&) {
  m_gestures.start();
}
void PostEffectScene::onTouchDoubleTap() {}
// Only the back vector moves the view; the location and the total are not used.
void PostEffectScene::onTouchMove(const engine::Touch&, const engine::Vec2&,
                                  const engine::Vec2& back, const engine::Vec2&) {
  m_gestures.move(back);
}
void PostEffectScene::onTouchPinch(float change) { m_gestures.pinch(change); }
void PostEffectScene::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

}  // namespace lab
