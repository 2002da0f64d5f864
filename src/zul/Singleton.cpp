/// @file Teardown of the published managers.
#include "zul/Singleton.h"

namespace zul {
namespace detail {
std::vector<SingletonSlot>& singletonSlots() {
  static std::vector<SingletonSlot> slots;
  return slots;
}
}  // namespace detail

void DestroyAllSingletons() {
  auto& slots = detail::singletonSlots();
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) it->destroy();
}

}  // namespace zul
