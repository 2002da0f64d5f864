/// @file Intrusive reference counting for engine objects, and the helpers that create them.
///
/// An object starts with one reference, owned by whoever created it. `create` functions hand
/// that reference to the autorelease pool, so an object nobody retains (a node never added to a
/// parent, for instance) is deleted at the end of the frame. Main thread only.
#pragma once

#include <new>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  /// Drops one reference; the object deletes itself when the last one goes.
  void release();
  /// Hands one reference to the autorelease pool, which drops it at the end of the frame.
  Ref* autorelease();
  unsigned getReferenceCount() const { return m_referenceCount; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  unsigned m_referenceCount = 1;
};

/// Constructs a T, runs its `bool init()` and autoreleases it; null (and nothing left behind)
/// when init fails. The usual body of a class's static create().
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!object) return nullptr;
  if (!object->init()) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

/// Hands the one reference of a freshly made object to the pool and returns the object.
template <class T>
T* autoreleased(T* object) {
  if (object) object->autorelease();
  return object;
}

/// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : m_ptr(p) {  // NOLINT: implicit on purpose, like a raw pointer
    if (m_ptr) m_ptr->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
  RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(m_ptr, o.m_ptr);
    return *this;
  }

  void reset() {
    T* p = m_ptr;
    m_ptr = nullptr;
    if (p) p->release();
  }
  T* get() const { return m_ptr; }
  /// Hands the reference to the autorelease pool and lets go of the object, which then lives
  /// until the end of the frame unless someone retains it.
  T* autorelease() {
    T* p = m_ptr;
    m_ptr = nullptr;
    if (p) p->autorelease();
    return p;
  }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }

 private:
  T* m_ptr = nullptr;
};

}  // namespace engine
