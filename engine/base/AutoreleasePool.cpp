/// @file The pool of references dropped at the end of each frame.
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (object) m_objects.push_back(object);
}

void AutoreleasePool::clear() {
  while (!m_objects.empty()) {
    std::vector<Ref*> batch;
    batch.swap(m_objects);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
