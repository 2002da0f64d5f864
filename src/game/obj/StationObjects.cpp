/// @file The live station objects as the save of the current station sees them.
#include "game/obj/StationObjects.h"

#include "engine/scene/Node.h"
#include "game/data/GameStatus.h"
#include "game/obj/objBGBase.h"
#include "game/obj/objPutBase.h"

namespace game {
namespace {

/// A child of the world's root that tells when the root leaves the scene (or is freed before
/// it ever entered one).
class RootWatcher : public engine::Node {
 public:
  void onExit() override {
    engine::Node::onExit();
    StationObjects::instance().rootLeft(getParent());
  }

 protected:
  ~RootWatcher() override { StationObjects::instance().rootLeft(m_root); }

 public:
  const engine::Node* m_root = nullptr;
};

bool isUnder(const engine::Node* node, const engine::Node* root) {
  for (const engine::Node* n = node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}

template <class List>
void collect(const engine::Node* root, std::vector<STATION_OBJ>& out) {
  if (!root) return;
  for (auto& member : List::instance()) {
    objBase& object = member;
    // A closed object stays on its list until its removal has run; saving it would keep, for
    // instance, yesterday's scenery beside today's.
    if (object.isClosed() || !isUnder(&object, root)) continue;
    out.push_back(object.getSTATION_OBJ());
  }
}

}  // namespace

StationObjects& StationObjects::instance() {
  static StationObjects objects;
  return objects;
}

void StationObjects::open(engine::Node* root, GameStatus& status) {
  close();
  if (!root) return;
  auto* watcher = engine::makeAutoreleased<RootWatcher>();
  if (!watcher) return;
  watcher->m_root = root;
  root->addChild(watcher);
  m_root = root;
  m_watcher = watcher;
  m_status = &status;
  m_status->setStationObjectSource(this);
}

void StationObjects::close() {
  if (m_status) m_status->setStationObjectSource(nullptr);
  m_status = nullptr;
  engine::Node* watcher = m_watcher;
  m_root = nullptr;
  m_watcher = nullptr;
  // The watcher goes with the root; one left under a root that lives on is taken away.
  if (watcher && watcher->getParent()) watcher->removeFromParent();
}

void StationObjects::rootLeft(const engine::Node* root) {
  if (root && root == m_root) close();
}

void StationObjects::collectPlaced(std::vector<STATION_OBJ>& out) const {
  collect<objPutBase::List>(m_root, out);
}

void StationObjects::collectBackground(std::vector<STATION_OBJ>& out) const {
  collect<objBGBase::List>(m_root, out);
}

}  // namespace game
