/// @file Owner-alive tokens. An owner embeds a OneHandlePre; code that calls back later keeps a
/// OneHandle copy and acts only while it reads alive. Main thread only: the shared count is a
/// plain int and a copy reads its source without locking.
#pragma once

#include <mutex>

namespace zul {

class OneHandle {
 public:
  OneHandle() = default;
  OneHandle(const OneHandle& other);
  OneHandle& operator=(const OneHandle& other);
  virtual ~OneHandle();

  /// Gives up this handle's share now; the handle is empty afterwards.
  void remove();

  bool isAlive() const { return m_alive != nullptr && *m_alive == 0; }
  bool isEmpty() const { return m_count == nullptr; }
  bool isOwner() const { return m_owner; }
  void* target() const { return m_target; }
  /// Number of handles sharing this owner's state (0 for an empty handle).
  int shareCount() const { return m_count ? *m_count : 0; }

 protected:
  void release();
  void shareFrom(const OneHandle& other);

  std::mutex m_mutex;
  bool m_owner = false;
  void* m_target = nullptr;
  int* m_count = nullptr;
  unsigned char* m_alive = nullptr;  // 0 while the owner lives, 1 once it is gone
};

/// The owning handle, embedded in its owner; its destruction turns every copy dead.
class OneHandlePre : public OneHandle {
 public:
  OneHandlePre();
  OneHandlePre(const OneHandlePre&) = delete;
  OneHandlePre& operator=(const OneHandlePre&) = delete;
  ~OneHandlePre() override = default;

  /// A copy for a callback to keep.
  OneHandle handle() const { return OneHandle(*this); }
};

/// The T that the owner of `handle` is (or also is, as another base of the same object), while
/// the handle reads alive; null otherwise.
template <class T>
T* ownerAs(const OneHandle& handle) {
  if (!handle.isAlive() || handle.target() == nullptr) return nullptr;
  // The target is always the owning OneHandlePre, alive as long as the handle reads alive.
  return dynamic_cast<T*>(static_cast<OneHandlePre*>(handle.target()));
}

}  // namespace zul
