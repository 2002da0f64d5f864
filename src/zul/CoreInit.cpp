/// @file Start-up of the base library.
#include "zul/CoreInit.h"

#include "zul/List.h"
#include "zul/math/SRand.h"

namespace zul {

void CoreInit() {
  for (ListBase* list : AutoListManager::lists()) list->detachAll();
  math::SRand();
}

}  // namespace zul
