/// @file The sizes a drawing surface is asked for before it is created.
#pragma once

namespace engine {

struct SurfaceAttributes {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 24;
  int stencil = 8;
  int multisampling = 0;
};

}  // namespace engine
