/// @file Calls of the platform layer's static methods.
#include "platform/StaticCall.h"

namespace platform {
namespace {
// Forwards a method name, a signature and arguments to the engine's Java bridge, always for the
// class kClass, and passes the bridge's result back to the caller.
engine::JavaBridge& bridge() { return engine::JavaBridge::instance(); }
constexpr const char* kClass = engine::JavaBridge::kStaticCallClass;
}  // namespace

std::string callStaticString(const std::string& method, const char* signature,
                             const std::vector<engine::JavaValue>& args) {
  // An absent result becomes empty text, so a caller cannot tell it from a method that returned an
  // empty string.
  return bridge().callStaticStringMethod(kClass, method, signature, args).value_or(std::string());
}

bool callStaticVoid(const std::string& method, const char* signature,
                    const std::vector<engine::JavaValue>& args) {
  return bridge().callStaticVoidMethod(kClass, method, signature, args);
}

std::optional<bool> callStaticBoolean(const std::string& method, const char* signature) {
  return bridge().callStaticBooleanMethod(kClass, method, signature);
}

std::optional<float> callStaticFloat(const std::string& method, const char* signature) {
  return bridge().callStaticFloatMethod(kClass, method, signature);
}

// Constructing a std::string from a null pointer is undefined, so null is tested first.
std::string textArg(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace platform
