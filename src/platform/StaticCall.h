/// @file Calls of the platform layer's static methods, all in the one class "zul/StaticCall".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace platform {

/// JNI-style signatures of the methods the game calls.
namespace sig {
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kFloat = "()F";
constexpr const char* kBoolean = "()Z";
constexpr const char* kVoid = "()V";
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kTwoStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kLogEvent = "(JJJI)V";
}  // namespace sig

/// Each call is skipped when the platform layer has no such method: a text result is then
/// empty, the others std::nullopt or false, and nothing is reported.
std::string callStaticString(const std::string& method, const char* signature,
                             const std::vector<engine::JavaValue>& args = {});
/// True when the method was there and ran.
bool callStaticVoid(const std::string& method, const char* signature,
                    const std::vector<engine::JavaValue>& args = {});
std::optional<bool> callStaticBoolean(const std::string& method, const char* signature);
std::optional<float> callStaticFloat(const std::string& method, const char* signature);

/// A text argument read from a variable argument list; a null pointer reads as empty.
std::string textArg(const char* text);

}  // namespace platform
