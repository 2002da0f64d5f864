/// @file The game's application object.
#include "game/scene/GameApplication.h"

#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/three/MeshCache.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"
#include "zul/System.h"

namespace game {
namespace {

std::unique_ptr<GameApplication>& owner() {
  static std::unique_ptr<GameApplication> application;
  return application;
}

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(msg);
}

}  // namespace

GameApplication* GameApplication::nativeInit() {
  engine::log(engine::LogLevel::Debug, "main: native start");
  // The old object goes first: the engine knows one application at a time.
  owner().reset();
  owner() = std::make_unique<GameApplication>();
  return owner().get();
}

GameApplication* GameApplication::owned() { return owner().get(); }

void GameApplication::initSurfaceAttributes() {
  engine::SurfaceAttributes attributes;
  attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  attributes.multisampling = 0;
  engine::View::setSurfaceAttributes(attributes);
}

bool GameApplication::onLaunchFinished() {
  zul::CoreInit();

  engine::Director& director = engine::Director::instance();
  if (!director.getView()) director.setView(engine::View::createWindow(kWindowTitle));
  engine::View* view = director.getView();
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0f / 60.0f);

  // The width is held fixed: 1080 design units high on screens of 16:9 and wider, more on
  // narrower ones, so nothing laid out for 16:9 is ever cut off at the sides.
  const engine::Size frame = view->getFrameSize();
  const float aspect = frame.width / frame.height;
  const float designWidth = aspect > kWideAspect ? aspect * kDesignHeight : kDesignWidth;
  view->setDesignResolutionSize(designWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);

  const engine::Size visible = director.getVisibleSize();
  zul::System::setRenderSize(visible.width, visible.height);
  zul::System::setViewSize(frame.width, frame.height);
  zul::System::setPerspective(45.0f, zul::System::RENDER_WIDTH / zul::System::RENDER_HEIGHT, 1.0f,
                              500.0f);
  zul::System::setOrtho2D(0.0f, zul::System::RENDER_WIDTH, 0.0f, zul::System::RENDER_HEIGHT);

  zul::NewClass<zul::ClassBase>("GetDensity");
  zul::NewClass<zul::ManagerImp>("gc::SystemManager");
  // The server address keeps its scheme whatever build level the platform reports: falling
  // back to plain HTTP would send the player's identifiers in the clear.

  startBootScene();
  return true;
}

void GameApplication::startBootScene() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  if (scenes && gc::CallEntryMap<gc::SceneBase>::instance().byName(m_bootScene)) {
    scenes->startScene(m_bootScene);
    return;
  }
  engine::log(engine::LogLevel::Info, "no scene is registered as \"%s\"; showing the host's start",
              m_bootScene.c_str());
  if (engine::Scene* scene = m_fallback ? m_fallback() : nullptr)
    engine::Director::instance().runWithScene(scene);
}

void GameApplication::onEnterBackground() {
  if (!m_foreground) return;
  m_foreground = false;
  engine::Director::instance().stopAnimation();
  broadcast(gc::sysBackground());
}

void GameApplication::onEnterForeground() {
  if (m_foreground) return;
  m_foreground = true;
  // Labels and models on screen hold their own shares; only the caches let go.
  engine::FontAtlasCache::instance().purgeCachedData();
  engine::MeshCache::instance().removeAll();
  engine::Director::instance().startAnimation();
  broadcast(gc::sysForeground());
}

void GameApplication::onQuit() {
  if (m_foreground) onEnterBackground();
}

void GameApplication::onFileDrop(int count, char** paths) {
  broadcast(gc::sysDropFiles(count, paths));
}

}  // namespace game
