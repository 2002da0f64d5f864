/// @file Start-up of the base library.
#include "zul/CoreInit.h"

#include <cstdlib>
#include <ctime>

#include "zul/List.h"

namespace zul {

void CoreInit() {
  for (ListBase* list : AutoListManager::lists()) list->detachAll();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

}  // namespace zul
