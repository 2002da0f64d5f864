/// @file A game character run by the character manager: its own messages, actions, transform
/// control, and a place in the manager's start, run and retire lists.
#pragma once

#include <string>

#include "zul/ActionReceiver.h"
#include "zul/ClassRegistry.h"
#include "zul/List.h"
#include "zul/MatrixControl.h"
#include "zul/MessageReceiver.h"

namespace zul {

/// Actor classes register under the base CharaActor and are created through the character
/// manager. A new actor waits in the start queue until the manager's next step starts it; the
/// manager owns it from then on and deletes it after destroy().
class CharaActor : public call::MessageReceiver<CharaActor>,
                   public call::ActionReceiver,
                   public TypeName {
 public:
  using InitQueue = AutoList<CharaActor, CharaInit>;
  /// The actors that run; also the receiver list of messages sent to actors.
  using RunList = AutoList<CharaActor, DefaultRegistKey>;
  using RetireList = AutoList<CharaActor, CharaDelete>;

  CharaActor();
  CharaActor(const CharaActor&) = delete;
  CharaActor& operator=(const CharaActor&) = delete;
  virtual ~CharaActor();

  /// Leaves the start queue, joins the run list's tail unless it is there already, then init().
  void startup();
  /// onInit, then a zero-length action step so that a pending action starts.
  virtual void init();
  virtual void execute(float dt);
  virtual void postExecute(float dt);
  virtual void draw();
  /// Retires the actor once: the manager deletes it after its next post-execution pass.
  void destroy();

  /// Free for subclasses.
  virtual void setVal(int, void*) {}

  /// The pose; subclasses step it from their own hooks.
  MatrixControl* getMatrixControl() { return &m_control; }

 protected:
  virtual void onInit() {}
  virtual void onExecute(float) {}
  virtual void onPostExecute(float) {}
  virtual void onDraw() {}

 private:
  friend class CharaManagerImplement;

  InitQueue::Node m_initNode;
  RunList::Node m_runNode;
  RetireList::Node m_retireNode;
  std::string m_strings[4];  ///< free text for subclasses; the library never reads it
  MatrixControl m_control;
};

}  // namespace zul
