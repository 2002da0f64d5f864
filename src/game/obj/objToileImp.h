/// @file The toilet, whose fluorescent lamp starts up at night.
#pragma once

#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "objToile" (record convention).
class objToileImp : public objPutBase, public GameMessage {
 public:
  explicit objToileImp(const objRecordArgs& args);

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~objToileImp() override = default;
};

}  // namespace game
