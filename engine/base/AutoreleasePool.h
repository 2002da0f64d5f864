/// @file The pool of references dropped at the end of each frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  /// Takes over one reference of the object until the next clear().
  void addObject(Ref* object);
  /// Releases every held reference, in the order they were added. Objects autoreleased while
  /// the pool is being cleared (by a destructor, say) are released in the same call.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return m_objects.size(); }

 private:
  std::vector<Ref*> m_objects;
};

}  // namespace engine
