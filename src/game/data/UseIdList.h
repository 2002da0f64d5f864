/// @file The registry of use ids: one number per kind of use of a station object.
#pragma once

#include <string>
#include <vector>

namespace game {

/// One registered use.
struct OBJ_USEID {
  int id = 0;
  std::string name;
};

/// The id of a use name is the CRC-32/BZIP2 of its bytes taken as a signed int, so everything
/// that knows the name agrees on the number without asking. The registration order gives every
/// use a dense position, which per-use tables index by; entries are never removed, so a
/// position holds for the whole run, reloads in another language included.
class UseIdList {
 public:
  /// The id of name, registered or not; 0 for the empty name.
  static int getUseID(const std::string& name);

  /// Registers name unless an entry already has its id (a second name with the same CRC shares
  /// the first one's entry), and returns the id.
  int addUseID(const std::string& name);
  /// The name of the first entry with id; "" when none has it.
  std::string getUseIDKey(int id) const;
  /// The position of the first entry with id; -1 when none has it.
  int getUseIndex(int id) const;
  int getUseIndexMax() const { return static_cast<int>(m_list.size()); }

  const std::vector<OBJ_USEID>& list() const { return m_list; }

 private:
  std::vector<OBJ_USEID> m_list;
};

}  // namespace game
