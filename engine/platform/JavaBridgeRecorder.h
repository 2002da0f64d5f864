/// @file Test double of the platform layer: bridge methods that answer with set values and
/// record every call, for the tests of the game's platform calls.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class JavaBridgeRecorder {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaValue> args;
  };

  explicit JavaBridgeRecorder(JavaBridge& bridge = JavaBridge::instance());
  /// Takes its methods out of the bridge again and puts back any it had replaced.
  ~JavaBridgeRecorder();
  JavaBridgeRecorder(const JavaBridgeRecorder&) = delete;
  JavaBridgeRecorder& operator=(const JavaBridgeRecorder&) = delete;

  /// Makes the method exist; each call is recorded and answered with result (std::monostate{}
  /// for a void method). Answering the same method again changes its result.
  void answer(const std::string& method, const std::string& signature, JavaValue result,
              const std::string& className = JavaBridge::kStaticCallClass);

  std::vector<Call> calls() const;
  /// The method names of the recorded calls, in order.
  std::vector<std::string> calledMethods() const;
  void clearCalls();

 private:
  struct Installed {
    std::string className, method, signature;
    JavaBridge::StaticMethod previous;
  };
  JavaBridge& m_bridge;
  mutable std::mutex m_mutex;
  std::vector<Call> m_calls;
  std::vector<Installed> m_installed;
};

}  // namespace engine
