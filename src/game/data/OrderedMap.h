/// @file A hash map that walks its entries in the order their keys were first inserted.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// The master-data tables are looked up by key, but some callers also walk them (the shop's
/// category search, the background draw). A plain hash map would walk them in an order that
/// changes with the library and the table size; this one walks them in reading order, so two
/// runs over the same files behave alike. Replacing a value keeps the key's place.
///
/// Pointers to values stay valid until the next insertion of a new key or clear().
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  V* find(const K& key) {
    auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
  }
  const V* find(const K& key) const {
    auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
  }
  bool contains(const K& key) const { return m_index.count(key) != 0; }

  /// The value of key, a default one appended first when the key is new.
  V& operator[](const K& key) {
    if (V* value = find(key)) return *value;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, V());
    return m_entries.back().second;
  }
  /// Stores value under key: in the key's place when it is known, at the end otherwise.
  void set(const K& key, V value) { (*this)[key] = std::move(value); }

  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  void clear() {
    m_entries.clear();
    m_index.clear();
  }

  // Walking: entries in insertion order. Keys are not to be changed through these.
  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<K, std::size_t> m_index;
};

}  // namespace game
