/// @file Base of every passenger group, boarding or alighting: the list of all live groups,
/// which the passenger spawner walks to clear the station.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

/// Groups are made by name ("objChara") with objCharaArgs.
class objCharaBase : public objBase {
 public:
  using List = zul::AutoList<objCharaBase>;

 protected:
  objCharaBase() : m_charaNode(this) {}
  ~objCharaBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_charaNode.cancel();
  }

 private:
  List::Node m_charaNode;
};

}  // namespace game
