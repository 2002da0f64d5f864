/// @file Base of the waiting crowd at one train door: the list of all live crowds, which the
/// spawner clears and the train dispatch watches, and the number of passengers settled in it.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

/// Crowds are made by name ("objCharaWait").
class objCharaWait : public objBase {
 public:
  using List = zul::AutoList<objCharaWait>;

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
