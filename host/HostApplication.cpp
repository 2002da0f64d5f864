/// @file The application the host runs until the game brings its own.
#include "host/HostApplication.h"

#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {

// Sets up the director with a window, 60 frames a second and the first scene, and later pauses and
// resumes it as the application leaves and returns to the foreground.
bool HostApplication::onLaunchFinished() {
  engine::Director& director = engine::Director::instance();
  if (!director.getView()) director.setView(engine::View::createWindow("station"));
  director.setAnimationInterval(1.0 / 60.0);
  // Without a scene factory, or when it returns null, the launch reports failure and no scene is
  // run.
  engine::Scene* scene = m_firstScene ? m_firstScene() : nullptr;
  if (!scene) return false;
  director.runWithScene(scene);
  return true;
}

void HostApplication::onEnterBackground() { engine::Director::instance().stopAnimation(); }

void HostApplication::onEnterForeground() { engine::Director::instance().startAnimation(); }

void HostApplication::onFileDrop(int count, char** paths) {
  for (int i = 0; i < count; ++i) engine::log(engine::LogLevel::Info, "dropped: %s", paths[i]);
}

}  // namespace host
