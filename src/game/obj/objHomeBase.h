/// @file The platform pieces: the slabs along the track that everything else stands on, each
/// on a list of the live platform pieces.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

class objHomeBase : public objBase {
 public:
  using List = zul::AutoList<objHomeBase>;

 protected:
  objHomeBase() : m_homeNode(this) {}
  ~objHomeBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_homeNode.cancel();
  }

 private:
  List::Node m_homeNode;
};

}  // namespace game
