/// @file The ticket-gate interface: the list of every live gate, whether a gate reaches a train
/// door at all and at this hour, and the release of boarding groups at it.
#pragma once

#include "game/obj/objPutBase.h"
#include "zul/List.h"
#include "zul/OneHandle.h"

namespace game {

class objKaisatuAcc : public objPutBase {
 public:
  using List = zul::AutoList<objKaisatuAcc>;

  /// Some own path point reaches a train door, by day or by night.
  virtual bool isDoor() = 0;
  /// Some own path point reaches a door usable at this hour (by night only lit doors count).
  virtual bool isNowTimeUse() = 0;
  /// Releases one boarding group of n passengers; 1, released or not.
  virtual int popGuest(int /*n*/) { return 0; }
  /// Releases one boarding group of n passengers called by telephone; 1, released or not.
  virtual int popTelGuest(int /*n*/) { return 0; }

  /// A reference for lists that outlive their gates: it answers the gate only while the gate
  /// lives, stands in a scene and is not closing, so a removed gate is never reached.
  class WeakRef {
   public:
    explicit WeakRef(objKaisatuAcc& gate) : m_handle(gate.m_handle.handle()), m_gate(&gate) {}
    objKaisatuAcc* get() const {
      if (!m_handle.isAlive() || m_gate->isClosed() || !m_gate->getParent()) return nullptr;
      return m_gate;
    }

   private:
    zul::OneHandle m_handle;
    objKaisatuAcc* m_gate;
  };

 protected:
  objKaisatuAcc() : m_gateNode(this) {}
  ~objKaisatuAcc() override = default;

  void leaveLists() override {
    objPutBase::leaveLists();
    m_gateNode.cancel();
  }

 private:
  List::Node m_gateNode;
  zul::OneHandlePre m_handle;
};

}  // namespace game
