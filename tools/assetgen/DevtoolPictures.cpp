/// @file Pictures of the developer scenes: the card-suit icons the developer menu maps into its
/// titles.
#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

Canvas heart() {
  Canvas c(64, 64);
  const Rgba red = rgb(220, 40, 60);
  c.circle(22, 24, 13, red);
  c.circle(42, 24, 13, red);
  c.polygon({10.5f, 30, 53.5f, 30, 32, 56}, red);
  return c;
}

Canvas club() {
  Canvas c(64, 64);
  const Rgba ink = rgb(30, 30, 40);
  c.circle(32, 17, 11, ink);
  c.circle(19, 35, 11, ink);
  c.circle(45, 35, 11, ink);
  c.polygon({28, 34, 36, 34, 42, 58, 22, 58}, ink);
  return c;
}

}  // namespace

void makeDevtoolPictures(Output& out) {
  // Named by the code points they stand for.
  out.write("moji/2665.png", heart().png());
  out.write("moji/2663.png", club().png());
}

}  // namespace assetgen
