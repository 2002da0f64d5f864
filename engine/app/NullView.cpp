/// @file The headless view.
#include "engine/app/NullView.h"

namespace engine {

NullView* NullView::create(float frameWidth, float frameHeight) {
  NullView* view = makeAutoreleased<NullView>();
  if (view) view->setFrameSize(frameWidth, frameHeight);
  return view;
}

}  // namespace engine
