/// @file The registry of use ids.
#include "game/data/UseIdList.h"

#include <cstdint>
#include <cstring>

#include "zul/Algo.h"

namespace game {

int UseIdList::getUseID(const std::string& name) {
  const std::uint32_t crc =
      zul::math::Algo::Crc32(name.data(), static_cast<std::uint32_t>(name.size()));
  std::int32_t id;
  // Copies the bits unchanged, so a CRC of 0xFFFFFFFF becomes -1. Negative ids are therefore
  // valid, unlike negative positions.
  std::memcpy(&id, &crc, sizeof id);
  return id;
}

int UseIdList::addUseID(const std::string& name) {
  const int id = getUseID(name);
  // Compares ids, not names, so registering a name again leaves the list and its positions as they
  // are.
  if (getUseIndex(id) < 0) m_list.push_back({id, name});
  return id;
}

std::string UseIdList::getUseIDKey(int id) const {
  const int index = getUseIndex(id);
  return index < 0 ? std::string() : m_list[static_cast<size_t>(index)].name;
}

int UseIdList::getUseIndex(int id) const {
  for (size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace game
