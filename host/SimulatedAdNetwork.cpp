/// @file A rewarded-video network for the desktop.
#include "host/SimulatedAdNetwork.h"

#include <utility>
#include <vector>

namespace host {
namespace {
constexpr const char* kClass = engine::JavaBridge::kStaticCallClass;
}

SimulatedAdNetwork::SimulatedAdNetwork(engine::JavaBridge& bridge, std::string name,
                                       std::chrono::milliseconds showTime)
    : m_bridge(bridge), m_name(std::move(name)), m_showTime(showTime) {
  m_bridge.registerStaticMethod(
      kClass, "Is" + m_name, "()Z",
      [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(isReady()); });
  m_bridge.registerStaticMethod(kClass, m_name, "()V",
                                [this](const std::vector<engine::JavaValue>&) {
                                  show();
                                  return engine::JavaValue();
                                });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  m_bridge.unregisterStaticMethod(kClass, "Is" + m_name, "()Z");
  m_bridge.unregisterStaticMethod(kClass, m_name, "()V");
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_player.joinable()) m_player.join();
}

void SimulatedAdNetwork::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_showing; });
}

bool SimulatedAdNetwork::isReady() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_showing;
}

void SimulatedAdNetwork::show() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_showing) return;  // one video at a time, as on a phone
    m_showing = true;
  }
  // The previous player has already reported; joining it takes no time.
  if (m_player.joinable()) m_player.join();
  m_player = std::thread([this] { play(); });
}

void SimulatedAdNetwork::play() {
  bool stopped;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    stopped = m_changed.wait_for(lock, m_showTime, [this] { return m_stop; });
  }
  // Reported before the network reads idle again, so that whoever waits for idle finds the
  // report already queued. The flag false says the video was watched to its end.
  if (!stopped)
    m_bridge.callNative(engine::JavaBridge::kAdVideoStatusEntry, {std::string("AdEnd"), false});
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_showing = false;
  }
  m_changed.notify_all();
}

}  // namespace host
