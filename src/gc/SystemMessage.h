/// @file The system channel: messages about the application itself (background, foreground).
#pragma once

#include "zul/Message.h"
#include "zul/MessageReceiver.h"

namespace gc {

class SystemMessage : public call::MessageChannel<SystemMessage> {};

/// The application went to the background; no frames run until sysForeground.
struct sysBackground : call::Message {
  sysBackground() : Message(zul::type<sysBackground>(), "sysBackground") {}
};

/// The application came back to the foreground.
struct sysForeground : call::Message {
  sysForeground() : Message(zul::type<sysForeground>(), "sysForeground") {}
};

}  // namespace gc
