/// @file The rewarded-video bridge: choosing the ad network from the server's list, showing a
/// video, and the platform layer's status reports, all of which reach the game as gc::sysAdStatus
/// on the system channel, on the main thread.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "zul/ClassRegistry.h"
#include "zul/OneHandle.h"

namespace platform {

/// Arguments: the reward tag (const char*). Stores it in gc::sysAdStatus::m_gTag and asks the
/// chosen network to show its video; the platform layer reports the outcome ("AdEnd"). Creation
/// yields null.
class AdVideoOpen : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit AdVideoOpen(va_list args);

  /// The chosen ad network, which is also the name of the platform method that shows its video.
  /// Main thread only.
  static std::string m_gUseVideoAD;
};

/// No arguments. Asks the game's server which ad networks to try and answers exactly once,
/// with "ReadyCompleted" (the first listed network with a video ready is now m_gUseVideoAD) or
/// "ReadyFailed". The object lives until the answer and then deletes itself, so its creator
/// must not keep the pointer.
class IsAdVideoOpen : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  using Completion = std::function<void(int status, const std::string& body)>;
  /// A form post without parameters whose completion runs on the main thread, once per
  /// response (a transport failure as status -1), and only while owner reads alive.
  using FormPost =
      std::function<void(const std::string& url, const zul::OneHandle& owner, Completion done)>;

  /// The system manager installs its form post here. Without one every request answers
  /// "ReadyFailed" at the next frame.
  static void setFormPost(FormPost post);

  explicit IsAdVideoOpen(va_list args);
  ~IsAdVideoOpen() = default;

  /// The server's answer: network names, one a line, by priority.
  void onSendAdSelect(int status, const std::string& body);

 private:
  zul::OneHandlePre m_handle;
  bool m_constructing = true;
};

/// The name of a listed network is used as a platform method name, so it is taken only when it
/// is made of ASCII letters, digits and "_".
bool isAdNetworkName(const std::string& name);

}  // namespace platform
