/// @file Calls between the program and the platform layer: static methods found by class, name
/// and JNI-style signature, and the native entries the platform layer calls from its own threads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

/// An argument or a result. Signature letters map to: Z bool, I int32_t, J int64_t, F float,
/// "Ljava/lang/String;" std::string (UTF-8), and V (results only) std::monostate.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string>;

/// The registry the game calls through. The desktop host registers its implementations of the
/// platform methods at start-up; tests register a JavaBridgeRecorder. A method that is not
/// registered is reported as missing, and callers then skip the call and keep their default.
class JavaBridge {
 public:
  using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;
  using NativeEntry = std::function<void(const std::vector<JavaValue>& args)>;

  /// The class every static method of the game lives in.
  static constexpr const char* kStaticCallClass = "zul/StaticCall";
  /// Native entries: ends the program (by default through exit(0)), and the rewarded-video
  /// status (status text, flag), which the game registers.
  static constexpr const char* kExitEntry = "exitCpp";
  static constexpr const char* kAdVideoStatusEntry = "AdVideoStatusCpp";

  static JavaBridge& instance();
  JavaBridge();
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  /// Registers or replaces a method. False (and nothing registered) for an empty function or a
  /// signature with a kind the bridge does not carry.
  bool registerStaticMethod(const std::string& className, const std::string& method,
                            const std::string& signature, StaticMethod fn);
  bool unregisterStaticMethod(const std::string& className, const std::string& method,
                              const std::string& signature);
  /// The registered function, or an empty one.
  StaticMethod findStaticMethod(const std::string& className, const std::string& method,
                                const std::string& signature) const;
  bool hasStaticMethod(const std::string& className, const std::string& method,
                       const std::string& signature) const;

  /// Calls a method on the calling thread. std::nullopt when the method is missing, when the
  /// arguments do not match the signature, or when the method answered with a value of another
  /// kind than the signature's result; the last two are logged.
  std::optional<JavaValue> callStaticMethod(const std::string& className, const std::string& method,
                                            const std::string& signature,
                                            const std::vector<JavaValue>& args = {});
  /// Shorthands for the result kinds the game uses.
  std::optional<std::string> callStaticStringMethod(const std::string& className,
                                                    const std::string& method,
                                                    const std::string& signature,
                                                    const std::vector<JavaValue>& args = {});
  bool callStaticVoidMethod(const std::string& className, const std::string& method,
                            const std::string& signature, const std::vector<JavaValue>& args = {});
  std::optional<bool> callStaticBooleanMethod(const std::string& className,
                                              const std::string& method,
                                              const std::string& signature,
                                              const std::vector<JavaValue>& args = {});
  std::optional<float> callStaticFloatMethod(const std::string& className,
                                             const std::string& method,
                                             const std::string& signature,
                                             const std::vector<JavaValue>& args = {});

  /// Sets the handler of a native entry (an empty function removes it).
  void setNativeEntry(const std::string& name, NativeEntry fn);
  /// Safe from any thread: the arguments are copied and the entry runs on the main thread at the
  /// next drain of the main-thread queue, between frames (so an exit never cuts a save short).
  void callNative(const std::string& name, std::vector<JavaValue> args = {});

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  mutable std::mutex m_mutex;
  std::map<Key, StaticMethod> m_methods;
  std::map<std::string, NativeEntry> m_natives;
};

}  // namespace engine
