/// @file The system channel: application-level messages (ad statuses and the like) to every
/// receiver that registered for them.
#pragma once

#include <string>
#include <utility>

#include "zul/Message.h"
#include "zul/MessageReceiver.h"

namespace gc {

class SystemMessage : public call::MessageChannel<SystemMessage> {};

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
