/// @file The application: the callbacks the platform calls, and the loop that runs the frames.
#include "engine/app/Application.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/app/View.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
volatile std::sig_atomic_t g_quitRequested = 0;
}  // namespace

Application* Application::getInstance() { return g_instance; }

void Application::requestQuit() { g_quitRequested = 1; }
bool Application::isQuitRequested() { return g_quitRequested != 0; }

Application::Application() { g_instance = this; }

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

std::string Application::getCurrentLanguageCode() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v(value);
    // "ja_JP.UTF-8", "pt_BR", "ja:en" (LANGUAGE lists several): the first two letters.
    if (v.size() >= 2 && std::isalpha(static_cast<unsigned char>(v[0])) &&
        std::isalpha(static_cast<unsigned char>(v[1])) &&
        (v.size() == 2 || !std::isalpha(static_cast<unsigned char>(v[2])))) {
      std::string code = v.substr(0, 2);
      for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return code;
    }
    if (v == "C" || v == "POSIX") return "en";
  }
  return "en";
}

int Application::run(int frames) {
  Director& director = Director::instance();
  initSurfaceAttributes();
  if (!onLaunchFinished()) return 1;
  if (!director.getView()) director.setView(View::createWindow(""));
  auto next = std::chrono::steady_clock::now();
  for (int n = 0; (frames < 0 || n < frames) && !isQuitRequested(); ++n) {
    View* view = director.getView();
    if (!view || !view->isOpen()) break;
    view->pollEvents();
    if (!view->isOpen() || isQuitRequested()) break;
    if (view->isHeadless())
      director.mainLoop(static_cast<float>(director.getAnimationInterval()));
    else
      director.mainLoop();
    // A run without an end is watched (or left running): it keeps the display's pace, as a
    // window does. A run of a given number of headless frames goes as fast as it can.
    if (!view->isHeadless() || frames < 0) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(director.getAnimationInterval()));
      auto now = std::chrono::steady_clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else
        next = now;  // behind: do not try to catch up
    }
    view->swapBuffers();
  }
  g_quitRequested = 0;
  onQuit();
  return 0;
}

}  // namespace engine
