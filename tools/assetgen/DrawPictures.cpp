/// @file The pictures of the item draw: the capsule buttons, the new-item badge and the pickaxe
/// badge of a duplicate.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

Canvas capsule() {
  // White and light grey so that the layouts can tint each button; the lower half reads as the
  // coloured shell once tinted.
  Canvas c(220, 240);
  c.circle(110, 128, 104, rgb(40, 40, 60, 90));
  c.circle(110, 120, 104, rgb(90, 90, 110));
  c.circle(110, 120, 97, rgb(255, 255, 255));
  c.fill([](float x, float y) {
    const float dx = x - 110, dy = y - 120;
    return y > 120 && dx * dx + dy * dy < 97.0f * 97.0f;
  }, rgb(205, 205, 215), 0, 120, 220, 240);
  c.rect(13, 114, 207, 126, rgb(90, 90, 110));
  c.circle(110, 120, 22, rgb(90, 90, 110));
  c.circle(110, 120, 15, rgb(255, 236, 120));
  c.circle(72, 70, 22, Rgba{1, 1, 1, 0.7f});
  return c;
}

Canvas newBadge() {
  // A red star burst with a white "NEW" drawn in strokes, readable in every language.
  Canvas c(150, 150);
  std::vector<float> burst;
  for (int i = 0; i < 24; ++i) {
    const float a = 3.14159265f * 2.0f * i / 24.0f;
    const float r = i % 2 == 0 ? 72.0f : 58.0f;
    burst.push_back(75 + r * std::cos(a));
    burst.push_back(75 + r * std::sin(a));
  }
  c.polygon(burst, rgb(150, 20, 30));
  c.circle(75, 75, 54, rgb(235, 50, 60));
  c.circle(75, 75, 46, rgb(250, 90, 90));
  const Rgba w = rgb(255, 255, 255);
  // N
  c.line(33, 92, 33, 58, 7, w);
  c.line(33, 58, 55, 92, 7, w);
  c.line(55, 92, 55, 58, 7, w);
  // E
  c.line(66, 58, 66, 92, 7, w);
  c.line(66, 58, 84, 58, 7, w);
  c.line(66, 75, 80, 75, 7, w);
  c.line(66, 92, 84, 92, 7, w);
  // W
  c.line(92, 58, 99, 92, 7, w);
  c.line(99, 92, 106, 70, 7, w);
  c.line(106, 70, 113, 92, 7, w);
  c.line(113, 92, 120, 58, 7, w);
  return c;
}

Canvas pickaxe() {
  // A pickaxe over a round plate: the duplicate turns into building capacity.
  Canvas c(130, 130);
  c.circle(65, 68, 60, rgb(40, 30, 20, 90));
  c.circle(65, 64, 60, rgb(120, 80, 30));
  c.circle(65, 64, 54, rgb(255, 206, 90));
  c.line(40, 100, 88, 44, 12, rgb(110, 66, 30));
  c.line(40, 100, 88, 44, 6, rgb(170, 110, 60));
  c.polygon({52, 30, 96, 24, 112, 56, 100, 52, 90, 38, 60, 40}, rgb(70, 80, 96));
  c.polygon({58, 33, 94, 28, 104, 48, 92, 36, 62, 37}, rgb(170, 185, 205));
  return c;
}

}  // namespace

void makeDrawPictures(Output& out) {
  save(out, "res/ui/gacha_capsule.png", capsule());
  save(out, "res/ui/gacha_new.png", newBadge());
  save(out, "res/ui/gacha_pickaxe.png", pickaxe());
}

}  // namespace assetgen
