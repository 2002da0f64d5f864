/// @file Interface of the character manager.
#pragma once

#include "zul/Singleton.h"

namespace zul {

class CharaActor;

class CharaManager : public SingletonInterface<CharaManager> {
 public:
  /// A new actor of the class registered under that name, or null.
  virtual CharaActor* getNewChara(const char* name) = 0;
  /// A new actor of the class registered under that task class id, or null.
  virtual CharaActor* getNewChara(int classId) = 0;
  /// Deletes every running actor.
  virtual void deleteAll() = 0;
};

}  // namespace zul
