/// @file The kiosk, whose lamps light up at night, and its ruined form, whose lamps glow
/// unsteadily.
#pragma once

#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "objKiyosuku" (record convention).
class objKiyosukuImp : public objPutBase, public GameMessage {
 public:
  explicit objKiyosukuImp(const objRecordArgs& args);

  void onTouch() override {}

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~objKiyosukuImp() override = default;
};

/// Registered as "objKiyosukuImpRuins". Its own lights and sprites glow in the colours the
/// model gives its lights.
class objKiyosukuImpRuinsImp : public objKiyosukuImp {
 public:
  explicit objKiyosukuImpRuinsImp(const objRecordArgs& args);

 protected:
  ~objKiyosukuImpRuinsImp() override = default;
};

}  // namespace game
