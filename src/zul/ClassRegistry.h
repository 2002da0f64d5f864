/// @file Class registry: create an object of a class known only by its registered name.
///
/// Three forms live side by side. The plain form (EntryClass / NewClass) builds with the default
/// constructor and also maps each class to its task class id; the argument form (EntryArgClass /
/// NewArgClass) builds from C variable arguments read back through a va_list; the call form of the
/// game-common layer is in gc/CallRegistry.h. Every table and entry is a function-local static, so
/// registrations made by static initialisers find them ready whatever the link order.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace zul {

class Task;

/// The keys of a name table whose entries are set (a lookup of an unknown name leaves an empty
/// one behind), in order.
template <class Map>
std::vector<std::string> registeredNames(const Map& table) {
  std::vector<std::string> out;
  for (const auto& [name, entry] : table)
    if (entry) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

/// Empty tag that passes a type to template functions.
template <class T>
struct type {};

/// Dense ids per base: 0, 1, 2 ... in the order classes are first asked for.
template <class Base>
class ClassID {
 public:
  template <class T>
  static int get(type<T>) {
    static const int id = increment();
    return id;
  }
  static int increment() { return counter()++; }

 private:
  static int& counter() {
    static int value = 0;
    return value;
  }
};

struct TypeName {
  int id = -1;
  std::string name = "NO NAME";
};

/// Tag bases of the registry (no virtual functions).
struct ManagerImp {};
struct ClassBase {};
struct ClassArgBase {};

/// Platform and story calls do all their work in their constructor and are not wanted afterwards.
/// A class that derives from this and calls disposeAfterConstruction() in its constructor is
/// deleted by the registry as soon as construction has finished, and creation yields null, so no
/// caller can ever hold a pointer to it.
class SelfDisposing {
 public:
  bool disposeRequested() const { return m_dispose; }

 protected:
  void disposeAfterConstruction() { m_dispose = true; }

 private:
  bool m_dispose = false;
};

namespace detail {
template <class Base, class T>
Base* finishConstruction(T* made) {
  if constexpr (std::is_base_of_v<SelfDisposing, T>) {
    if (made->disposeRequested()) {
      delete made;
      return nullptr;
    }
  }
  return made;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Plain form

template <class Base>
class ClassEntryBase {
 public:
  virtual ~ClassEntryBase() = default;
  virtual Base* getClass() = 0;
  virtual int getClassId() = 0;
  virtual std::shared_ptr<Base> getClassAutoPtr() = 0;

  TypeName m_typeName;
  const char* m_baseName = nullptr;
};

template <class Base>
class ClassEntryMap {
 public:
  static ClassEntryMap& instance() {
    static ClassEntryMap table;
    return table;
  }
  /// Find-or-insert: an unknown name leaves an empty slot that a later registration fills.
  ClassEntryBase<Base>*& byName(const std::string& name) { return m_names[name]; }
  ClassEntryBase<Base>*& byId(int id) { return m_ids[id]; }
  /// Every name a class is registered under, in order.
  std::vector<std::string> names() const { return registeredNames(m_names); }
  void addEntry(const std::string& name, int taskId, ClassEntryBase<Base>* entry) {
    m_names[name] = entry;
    m_ids[taskId] = entry;
  }

 private:
  std::unordered_map<std::string, ClassEntryBase<Base>*> m_names;
  std::unordered_map<int, ClassEntryBase<Base>*> m_ids;
};

template <class Base, class T>
class ClassEntry : public ClassEntryBase<Base> {
 public:
  static ClassEntry& instance() {
    static ClassEntry entry;
    return entry;
  }
  Base* getClass() override { return detail::finishConstruction<Base>(new T()); }
  int getClassId() override { return ClassID<Task>::get(type<T>()); }
  std::shared_ptr<Base> getClassAutoPtr() override { return std::shared_ptr<Base>(new T()); }

 private:
  ClassEntry() { this->m_typeName.id = ClassID<Base>::get(type<T>()); }
};

template <class Base, class T>
void EntryClass(const char* baseName, const char* name) {
  ClassEntry<Base, T>& entry = ClassEntry<Base, T>::instance();
  entry.m_typeName.name = name;
  entry.m_baseName = baseName;
  ClassEntryMap<Base>::instance().addEntry(name, entry.getClassId(), &entry);
}

template <class Base>
Base* NewClass(const std::string& name) {
  ClassEntryBase<Base>* entry = ClassEntryMap<Base>::instance().byName(name);
  return entry ? entry->getClass() : nullptr;
}

template <class Base>
int GetClassId(const std::string& name) {
  ClassEntryBase<Base>* entry = ClassEntryMap<Base>::instance().byName(name);
  return entry ? entry->getClassId() : -1;
}

/// Creation by task class id (used by the character manager).
template <class Base>
Base* NewClassById(int taskClassId) {
  ClassEntryBase<Base>* entry = ClassEntryMap<Base>::instance().byId(taskClassId);
  return entry ? entry->getClass() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Argument form

template <class Base>
class ClassArgEntryBase {
 public:
  virtual ~ClassArgEntryBase() = default;
  /// The int only anchors the variable list; the constructor arguments follow it.
  virtual Base* getClass(int anchor, ...) = 0;

  TypeName m_typeName;
  const char* m_baseName = nullptr;
};

template <class Base>
class ClassArgEntryMap {
 public:
  static ClassArgEntryMap& instance() {
    static ClassArgEntryMap table;
    return table;
  }
  ClassArgEntryBase<Base>*& byName(const std::string& name) { return m_names[name]; }
  /// Every name a class is registered under, in order.
  std::vector<std::string> names() const { return registeredNames(m_names); }

 private:
  std::unordered_map<std::string, ClassArgEntryBase<Base>*> m_names;
};

template <class Base, class T>
class ClassArgEntry : public ClassArgEntryBase<Base> {
 public:
  static ClassArgEntry& instance() {
    static ClassArgEntry entry;
    return entry;
  }
  Base* getClass(int anchor, ...) override {
    va_list args;
    va_start(args, anchor);
    T* made = new T(args);
    va_end(args);
    return detail::finishConstruction<Base>(made);
  }

 private:
  ClassArgEntry() { this->m_typeName.id = ClassID<Base>::get(type<T>()); }
};

template <class Base, class T>
void EntryArgClass(const char* baseName, const char* name) {
  ClassArgEntry<Base, T>& entry = ClassArgEntry<Base, T>::instance();
  entry.m_typeName.name = name;
  entry.m_baseName = baseName;
  ClassArgEntryMap<Base>::instance().byName(name) = &entry;
}

/// Arguments travel by the C variadic convention: a float arrives as double, a char or short as
/// int. Constructors read them back with va_arg in those promoted types.
template <class Base, class... Args>
Base* NewArgClass(const std::string& name, Args... args) {
  static_assert((std::is_trivially_copyable_v<Args> && ...),
                "only C types can travel through variable arguments");
  ClassArgEntryBase<Base>* entry = ClassArgEntryMap<Base>::instance().byName(name);
  return entry ? entry->getClass(0, args...) : nullptr;
}

}  // namespace zul
