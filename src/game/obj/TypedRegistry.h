/// @file A registry of classes created by name from a typed argument struct: each name records
/// the struct its class is built from, so a creator that passes another struct gets null
/// instead of a class reading arguments it was never given.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

namespace game {

/// One table per Base, made on first use so that registrations from static initialisers find
/// it ready. Main thread only.
template <class Base>
class TypedRegistry {
 public:
  static TypedRegistry& instance() {
    static TypedRegistry table;
    return table;
  }

  /// Files T under name, built with new T(const Args&). A second registration of a name
  /// replaces the first.
  template <class T, class Args>
  void entry(const std::string& name) {
    m_entries.erase(name);
    m_entries.emplace(name, Entry{std::type_index(typeid(Args)), [](const void* args) -> Base* {
                                    return new T(*static_cast<const Args*>(args));
                                  }});
  }

  /// The new object, or null when the name is not registered or its class takes another
  /// argument struct (logged once per name). Looking up never adds a name.
  template <class Args>
  Base* create(const std::string& name, const Args& args) {
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
      warnOnce(name, "is not a registered class");
      return nullptr;
    }
    if (found->second.convention != std::type_index(typeid(Args))) {
      warnOnce(name, "is made with other arguments than those given");
      return nullptr;
    }
    return found->second.make(&args);
  }

  bool isRegistered(const std::string& name) const { return m_entries.count(name) != 0; }
  /// Every registered name, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& named : m_entries) out.push_back(named.first);
    std::sort(out.begin(), out.end());
    return out;
  }
  /// Whether name is registered for the argument struct Args.
  template <class Args>
  bool takes(const std::string& name) const {
    auto found = m_entries.find(name);
    return found != m_entries.end() && found->second.convention == std::type_index(typeid(Args));
  }

 private:
  struct Entry {
    std::type_index convention;
    std::function<Base*(const void*)> make;
  };

  TypedRegistry() = default;

  void warnOnce(const std::string& name, const char* what) {
    if (!m_warned.insert(name).second) return;
    engine::log(engine::LogLevel::Warning, "create \"%s\": it %s; nothing is made", name.c_str(),
                what);
  }

  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_set<std::string> m_warned;
};

}  // namespace game
