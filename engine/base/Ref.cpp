/// @file Intrusive reference counting for engine objects.
#include "engine/base/Ref.h"

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++m_referenceCount; }

void Ref::release() {
  if (m_referenceCount == 0) {
    // A release too many means someone still holds a dangling pointer; going on would corrupt
    // memory somewhere far from the fault.
    log(LogLevel::Error, "Ref %p released with no reference left", static_cast<void*>(this));
    std::abort();
  }
  if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().addObject(this);
  return this;
}

}  // namespace engine
