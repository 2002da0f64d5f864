/// @file Base of the waiting crowd at one train door: the list of all live crowds, which the
/// spawner clears and the train dispatch watches, and the number of passengers settled in it.
#pragma once

#include "engine/base/Vec.h"
#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

/// Crowds are made by name ("objCharaWait") with objCharaWaitArgs.
class objCharaWait : public objBase {
 public:
  using List = zul::AutoList<objCharaWait>;

  /// The door's path point.
  virtual int getPassIndex() = 0;
  /// Offers one passenger of that model variant, standing at position (relative to the crowd;
  /// only x and z count). A crowd that is boarding, or is already large while frames are slow,
  /// turns the passenger away.
  virtual void add(int modelNo, const engine::Vec3& position) = 0;
  /// The passengers settled in the crowd; those still walking up do not count.
  virtual int getGuestNum() = 0;

 protected:
  objCharaWait() : m_waitNode(this) {}
  ~objCharaWait() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_waitNode.cancel();
  }

 private:
  List::Node m_waitNode;
};

}  // namespace game
