/// @file The facilities: placed objects that passengers use, on a list of their own that the
/// overlap test, the touch picker and the station save walk.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

class objPutBase : public objBase {
 public:
  using List = zul::AutoList<objPutBase>;

 protected:
  objPutBase() : m_putNode(this) {}
  ~objPutBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_putNode.cancel();
  }

 private:
  List::Node m_putNode;
};

}  // namespace game
