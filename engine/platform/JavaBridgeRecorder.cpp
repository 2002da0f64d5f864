/// @file Test double of the platform layer.
#include "engine/platform/JavaBridgeRecorder.h"

#include <algorithm>
#include <utility>

namespace engine {

// Puts scripted functions into a JavaBridge and logs each call that reaches them. The installed
// functions point back to the recorder, so the destructor takes them out of the bridge, which must
// outlive it. What each one displaced is kept for that moment. A mutex guards the call log, since
// bridge methods run on the calling thread.
JavaBridgeRecorder::JavaBridgeRecorder(JavaBridge& bridge) : m_bridge(bridge) {}

JavaBridgeRecorder::~JavaBridgeRecorder() {
  // An empty previous means that the method did not exist before, so it is removed instead of
  // restored.
  for (const auto& i : m_installed) {
    if (i.previous)
      m_bridge.registerStaticMethod(i.className, i.method, i.signature, i.previous);
    else
      m_bridge.unregisterStaticMethod(i.className, i.method, i.signature);
  }
}

void JavaBridgeRecorder::answer(const std::string& method, const std::string& signature,
                                JavaValue result, const std::string& className) {
  // Only the first answer of a method remembers what it replaced.
  const bool known = std::any_of(m_installed.begin(), m_installed.end(), [&](const Installed& i) {
    return i.className == className && i.method == method && i.signature == signature;
  });
  JavaBridge::StaticMethod previous = m_bridge.findStaticMethod(className, method, signature);
  auto fn = [this, className, method, signature, result](const std::vector<JavaValue>& args) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({className, method, signature, args});
    return result;
  };
  // A refused registration leaves nothing to undo. For a known method, previous is this recorder's
  // own earlier function and is dropped.
  if (m_bridge.registerStaticMethod(className, method, signature, fn) && !known)
    m_installed.push_back({className, method, signature, std::move(previous)});
}

// Returns a copy, so later calls do not alter what a test is examining.
std::vector<JavaBridgeRecorder::Call> JavaBridgeRecorder::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

std::vector<std::string> JavaBridgeRecorder::calledMethods() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> names;
  for (const auto& c : m_calls) names.push_back(c.method);
  return names;
}

void JavaBridgeRecorder::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

}  // namespace engine
