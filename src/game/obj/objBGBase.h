/// @file Saved background scenery: station objects made from placement records, on a list of
/// their own that the station save walks.
#pragma once

#include "game/obj/objBase.h"
#include "zul/List.h"

namespace game {

/// Made with the record convention. Without a parent an object only measures where scenery
/// would stand: it is never shown, leaves every list and is freed at the end of the frame.
class objBGBase : public objBase {
 public:
  using List = zul::AutoList<objBGBase>;

  /// Whether the object is on the scenery list (false for one made only to measure).
  bool isInBGList() const { return m_bgNode.isLinked(); }

 protected:
  objBGBase() : m_bgNode(this) {}
  ~objBGBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_bgNode.cancel();
  }

 private:
  List::Node m_bgNode;
};

}  // namespace game
