/// @file The buy object: a placed object, not a facility, with an overlap test of its own
/// against the facilities and the other buy objects.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

/// Called through this class, putCheck and drawAABB are the buy object's and use the buy hit
/// flag; called through objBase they are the placed object's, and isPutHit() always reports
/// the placed object's flag.
class objBuyBase : public objBase {
 public:
  using List = zul::AutoList<objBuyBase>;

  virtual void drawAABB(engine::DrawNode3D* draw) = 0;
  virtual void putCheck() = 0;

  bool isBuyHit() const { return m_buyHit; }

 protected:
  objBuyBase() : m_buyNode(this) {}
  ~objBuyBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_buyNode.cancel();
  }

  bool m_buyHit = false;

 private:
  List::Node m_buyNode;
};

}  // namespace game
