/// @file Base of every dialog.
#include "game/dlg/dlgBase.h"

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/scene/GameManager.h"
#include "platform/SystemManager.h"
#include "util/WidgetUtil.h"
#include "zul/System.h"

namespace game {
namespace {
constexpr const char* kExecuteKey = "game::dlgBase::execute";

engine::Vec2 screenCentre() {
  return engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
}
}  // namespace

// The object joins the autorelease pool here, so it must be made with new, and a derived
// constructor has to add it to a parent before the pool drains. After a failed init the mask stays
// null and no step is scheduled.
dlgBase::dlgBase() {
  if (!init()) return;
  autorelease();
  // Scheduled while the node is still paused: it steps once it is in the running scene.
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  m_blackMask = blackmask::addTo(*this);
}

dlgBase::~dlgBase() {
  // A dialog taken away during its flight back (its scene ended) still gives its lock back.
  releaseCloseLock();
  removeAllChildren();
  if (gc::SystemManager* system = gc::SystemManager::getReference()) system->purgeCachedData();
}

engine::Node* dlgBase::uiNode() {
  GameManager* manager = GameManager::getReference();
  return manager ? manager->getUINode() : nullptr;
}

std::string dlgBase::message(const std::string& id) {
  DataManager* data = DataManager::getReference();
  return data ? data->getMessage(id) : id;
}

// Each text is taken for a message id, so this belongs after create and before names or amounts
// are filled in, which would otherwise be looked up too.
void dlgBase::localize() {
  util::setAllText(m_layout, [](const std::string& id) { return message(id); });
}

void dlgBase::execute(float dt) {
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void dlgBase::create(const std::string& layoutFile, float x, float y) {
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(layoutFile);
  if (!layout) {
    engine::log(engine::LogLevel::Error, "dialog layout %s cannot be loaded: %s",
                layoutFile.c_str(), engine::ui::LayoutLoader::instance().getLastError().c_str());
    // m_layout stays null here, so a later closeAnime closes without a flight.
    close();
    return;
  }
  m_layout = layout;
  m_openPosition = engine::Vec2(x, y);
  m_layout->setPosition(m_openPosition);
  m_layout->setScale(kClosedScale);
  addChild(m_layout);
  m_layout->runAction(engine::Ease::backOut(
      engine::Spawn::create({engine::MoveTo::create(kFlySeconds, screenCentre()),
                             engine::ScaleTo::create(kFlySeconds, 1.0f)})));
}

void dlgBase::closeAnime() {
  if (m_closing) return;
  if (!m_layout) {
    close();
    return;
  }
  m_closing = true;
  // Held for the flight only: a lock while the dialog is open would make the game manager's
  // blocker swallow the dialog's own buttons.
  if (GameManager* manager = GameManager::getReference()) {
    manager->setTouchEnable(false);
    m_holdsLock = true;
  }
  // A dialog closed within its half-second opening still has that flight running; the two would
  // move and scale the layout against each other.
  m_layout->stopAllActions();
  m_layout->runAction(engine::Sequence::create(
      {engine::Ease::in(engine::Spawn::create({engine::MoveTo::create(kFlySeconds, m_openPosition),
                                               engine::ScaleTo::create(kFlySeconds, kClosedScale)}),
                        kCloseEaseRate),
       engine::CallFunc::create([this] {
         // close only posts the removal, so the dialog still exists when the lock is given back on
         // the next line.
         close();
         releaseCloseLock();
       })}));
  if (m_blackMask) m_blackMask->runAction(engine::FadeTo::create(kFlySeconds, 0));
}

void dlgBase::close() {
  m_closing = true;
  setTouchEnabled(false);
  // The posted function holds a reference, so the dialog stays alive until the queue reaches it,
  // even if its parent drops it earlier.
  engine::RefPtr<dlgBase> keep(this);
  engine::MainThreadQueue::instance().post([keep] { keep->removeFromParent(); });
}

void dlgBase::setBlackMask(bool block, std::uint8_t opacity) {
  blackmask::show(*this, m_blackMask, block, opacity);
}

// Looks at the actions of the content's root node only; those run on its children or on the mask
// do not count.
bool dlgBase::isRunAction() const {
  return m_layout != nullptr && m_layout->getNumberOfRunningActions() > 0;
}

void dlgBase::releaseCloseLock() {
  if (!m_holdsLock) return;
  // Clearing the flag makes the unlock happen once per flight: after a normal landing the
  // destructor finds nothing left to give back.
  m_holdsLock = false;
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(true);
}

}  // namespace game
