/// @file The call form of the class registry: classes with a default constructor under the scene
/// base, the engine's node class and the API request class, created by registered name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "zul/ClassRegistry.h"

namespace gc {

template <class Base>
class CallEntryBase {
 public:
  virtual ~CallEntryBase() = default;
  virtual Base* getClass() { return nullptr; }

  std::string m_name = "NO NAME";
  const char* m_baseName = nullptr;
};

template <class Base>
class CallEntryMap {
 public:
  static CallEntryMap& instance() {
    static CallEntryMap table;
    return table;
  }
  CallEntryBase<Base>*& byName(const std::string& name) { return m_names[name]; }
  /// Every name a class is registered under, in order.
  std::vector<std::string> names() const { return zul::registeredNames(m_names); }

 private:
  std::unordered_map<std::string, CallEntryBase<Base>*> m_names;
};

template <class Base, class T>
class CallEntry : public CallEntryBase<Base> {
 public:
  static CallEntry& instance() {
    static CallEntry entry;
    return entry;
  }
  Base* getClass() override { return new T(); }

 private:
  CallEntry() = default;
};

template <class Base, class T>
void EntryCall(const char* baseName, const char* name) {
  CallEntry<Base, T>& entry = CallEntry<Base, T>::instance();
  entry.m_name = name;
  entry.m_baseName = baseName;
  CallEntryMap<Base>::instance().byName(name) = &entry;
}

template <class Base>
Base* NewCall(const std::string& name) {
  CallEntryBase<Base>* entry = CallEntryMap<Base>::instance().byName(name);
  return entry ? entry->getClass() : nullptr;
}

}  // namespace gc
