/// @file The character manager: a task that starts, runs, draws and retires the actors.
#pragma once

#include "zul/CharaManager.h"
#include "zul/ClassRegistry.h"
#include "zul/Singleton.h"
#include "zul/Task.h"

namespace zul {

/// Created by name ("CharaManagerImplement"); it queues itself for activation, so it first runs
/// at the task manager's next step. Its destruction (tests only) deletes the actors it still has.
class CharaManagerImplement : public ManagerImp,
                              public Task,
                              public SingletonImplement<CharaManager> {
 public:
  CharaManagerImplement();
  ~CharaManagerImplement() override;

  CharaActor* getNewChara(const char* className) override;
  CharaActor* getNewChara(int classId) override;
  void deleteAll() override;

 protected:
  /// Starts the waiting actors, delivers queued messages, then executes the running ones.
  void onExecute(float dt) override;
  /// Post-executes the running actors, then deletes the retired ones.
  void onPostExecute(float dt) override;
  void onDraw() override;
};

}  // namespace zul
