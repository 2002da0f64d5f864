/// @file What the director knows of the view it draws for: the part of the design space in sight.
/// The views of engine/app implement it; the director holds one without knowing the window or
/// surface behind it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ViewArea : public Ref {
 public:
  virtual const Size& getVisibleSize() const = 0;
  virtual Vec2 getVisibleOrigin() const = 0;
};

}  // namespace engine
