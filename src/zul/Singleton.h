/// @file Manager singletons (an interface with one published implementation) and process-wide
/// objects made on first use.
#pragma once

#include <vector>

namespace zul {

template <class I>
class SingletonImplement;

namespace detail {
/// Every manager interface whose implementation has been published, so that tests can tear the
/// managers down and start from nothing. The game itself never destroys a manager.
struct SingletonSlot {
  void (*destroy)();
};
std::vector<SingletonSlot>& singletonSlots();
}  // namespace detail

/// Root of a manager interface.
template <class I>
class SingletonInterface {
 public:
  virtual ~SingletonInterface() = default;
  /// The current implementation (null until one has been constructed).
  static I*& getReference();
};

/// Publishes itself as the implementation of I when constructed. Destroying it does not clear
/// the published pointer; constructing a second one replaces it.
template <class I>
class SingletonImplement : public I {
 public:
  SingletonImplement() {
    static const bool slotted = [] {
      detail::singletonSlots().push_back({&SingletonImplement::destroyPublished});
      return true;
    }();
    (void)slotted;
    sm_impl = this;
  }
  static I*& getReference() { return sm_impl; }

 private:
  static void destroyPublished() {
    I* impl = sm_impl;
    sm_impl = nullptr;
    delete impl;
  }
  static inline I* sm_impl = nullptr;
};

template <class I>
I*& SingletonInterface<I>::getReference() {
  return SingletonImplement<I>::getReference();
}

/// Deletes every published manager (newest interface first) and clears the pointers. For tests.
void DestroyAllSingletons();

/// The one T of the process, made on first use. T derives from Singleton<T>; the pure virtual
/// operator makes T abstract, so only instance() can make one.
template <class T>
class Singleton {
 public:
  static T& instance() {
    static InstanceOfDerived object;
    return object;
  }

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

 private:
  struct Arg {};
  virtual void operator()(Arg) = 0;
  struct InstanceOfDerived : T {
    void operator()(Arg) override {}
  };
};

}  // namespace zul
