/// @file The system channel: application-level messages (the application going to the
/// background and back, files dropped on the window, time spent away, ad statuses) to every
/// receiver that registered for them.
#pragma once

#include <string>
#include <utility>

#include "zul/Message.h"
#include "zul/MessageReceiver.h"

namespace gc {

class SystemMessage : public call::MessageChannel<SystemMessage> {};

/// The application went to the background: no frames run until gc::sysForeground.
struct sysBackground : call::Message {
  sysBackground() : Message(zul::type<sysBackground>(), "sysBackground") {}
};

/// The application is back from the background. Always follows one gc::sysBackground.
struct sysForeground : call::Message {
  sysForeground() : Message(zul::type<sysForeground>(), "sysForeground") {}
};

/// Files were dropped on the window. The names belong to the sender and live only as long as the
/// broadcast: a receiver that wants one later copies it.
struct sysDropFiles : call::Message {
  sysDropFiles() : Message(zul::type<sysDropFiles>(), "sysDropFiles") {}
  sysDropFiles(int fileCount, char** fileNames) : sysDropFiles() {
    count = fileCount;
    files = fileNames;
  }

  int count = 0;
  /// count zero-terminated paths.
  char** files = nullptr;
};

/// Time spent in the background, sent by the system manager on the way back to the foreground,
/// and only when the last server time check had confirmed the device clock.
struct sysTimeGoes : call::Message {
  sysTimeGoes() : Message(zul::type<sysTimeGoes>(), "sysTimeGoes") {}
  explicit sysTimeGoes(double away) : sysTimeGoes() { seconds = away; }

  /// Always greater than 0.
  double seconds = 0;
};

/// How a rewarded video went: "ReadyCompleted" or "ReadyFailed" from the ad bridge itself, or
/// whatever the platform layer reports, "AdEnd" when a video has ended.
struct sysAdStatus : call::Message {
  sysAdStatus() : Message(zul::type<sysAdStatus>(), "sysAdStatus") {}
  sysAdStatus(std::string statusText, bool statusFlag) : sysAdStatus() {
    status = std::move(statusText);
    flag = statusFlag;
  }

  std::string status;
  /// As the platform layer passed it; false in the statuses the bridge raises itself.
  bool flag = false;

  /// The reward tag of the video being shown ("TimeSkip5", "GachaFree3", ...), which the reward
  /// receivers compare with their own. Main thread only.
  inline static std::string m_gTag;
};

}  // namespace gc
