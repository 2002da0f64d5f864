/// @file The pictures of the station dialogs: the choice tiles of size and terrain, the figure
/// bars, the sponsor badges of the rebuild and its video button.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

// A choice tile of the size and terrain rows: cream when free; the chosen one carries a thick
// orange frame over it.
constexpr float kTileW = 220;
constexpr float kTileH = 180;

Canvas choiceBack() {
  Canvas c(220, 180);
  c.roundRect(0, 4, kTileW, kTileH, 24, rgb(120, 86, 50, 110));
  c.roundRect(0, 0, kTileW, kTileH - 4, 24, rgb(196, 170, 130));
  c.roundRect(4, 4, kTileW - 4, kTileH - 8, 20, rgb(250, 242, 222));
  return c;
}

Canvas choicePressed() {
  Canvas c = choiceBack();
  c.roundRect(4, 4, kTileW - 4, kTileH - 8, 20, rgb(236, 222, 190));
  return c;
}

bool inRound(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float cx = x < x0 + r ? x0 + r : (x > x1 - r ? x1 - r : x);
  const float cy = y < y0 + r ? y0 + r : (y > y1 - r ? y1 - r : y);
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

Canvas choiceMark() {
  // A thick frame, a light wash inside and a tick in the corner.
  Canvas c(220, 180);
  const float w = kTileW, h = kTileH - 4;
  c.fill(
      [w, h](float x, float y) {
        return inRound(x, y, 0, 0, w, h, 24) && !inRound(x, y, 8, 8, w - 8, h - 8, 16);
      },
      rgb(240, 140, 40), 0, 0, w, h);
  c.roundRect(8, 8, w - 8, h - 8, 16, rgb(255, 200, 120, 60));
  c.circle(w - 24, 24, 16, rgb(240, 140, 40));
  c.line(w - 32, 24, w - 26, 31, 5, rgb(255, 255, 255));
  c.line(w - 26, 31, w - 14, 16, 5, rgb(255, 255, 255));
  return c;
}

// Bars: a dark groove, the filled part and the lighter part of what the station may reach.
Canvas barBack() {
  Canvas c(64, 40);
  c.roundRect(0, 0, 64, 40, 18, rgb(120, 96, 70));
  c.roundRect(3, 3, 61, 37, 15, rgb(70, 56, 42));
  return c;
}

Canvas barFill(Rgba color) {
  Canvas c(800, 32);
  c.roundRect(0, 0, 800, 32, 14, color);
  c.roundRect(6, 3, 794, 13, 6, Rgba{1, 1, 1, 0.30f});
  return c;
}

// The rebuild's sponsors: three round badges, each with its own colour and number of stars.
Canvas sponsor(int n) {
  const Rgba colors[] = {rgb(230, 90, 80), rgb(70, 140, 220), rgb(240, 180, 40)};
  const Rgba col = colors[n];
  Canvas c(120, 120);
  c.circle(60, 63, 57, rgb(90, 60, 30, 110));
  c.circle(60, 60, 57, shade(col, 0.7f));
  c.circle(60, 60, 51, col);
  c.circle(60, 60, 38, rgb(255, 250, 236));
  for (int i = 0; i <= n; ++i) {
    const float x = 60.0f + (static_cast<float>(i) - n / 2.0f) * 22.0f;
    const float r0 = 11, r1 = 4.5f;
    std::vector<float> star;
    for (int k = 0; k < 10; ++k) {
      const float a = -kPi / 2 + k * kPi / 5;
      const float r = k % 2 ? r1 : r0;
      star.push_back(x + r * std::cos(a));
      star.push_back(61 + r * std::sin(a));
    }
    c.polygon(star, col);
  }
  return c;
}

Canvas movieButton(bool pressed) {
  Canvas c(200, 120);
  c.roundRect(0, 6, 200, 120, 30, rgb(20, 60, 30, 110));
  const float y = pressed ? 4.0f : 0.0f;
  c.roundRect(0, y, 200, y + 112, 30, rgb(40, 150, 80));
  c.roundRect(5, y + 5, 195, y + 105, 25, rgb(70, 190, 110));
  c.roundRect(40, y + 24, 160, y + 88, 12, rgb(255, 255, 255));
  c.polygon({86, y + 38, 86, y + 74, 118, y + 56}, rgb(40, 150, 80));
  return c;
}

}  // namespace

void makeStationDialogPictures(Output& out) {
  save(out, "res/ui/choice_back.png", choiceBack());
  save(out, "res/ui/choice_back_p.png", choicePressed());
  save(out, "res/ui/choice_mark.png", choiceMark());
  save(out, "res/ui/figure_bar_back.png", barBack());
  save(out, "res/ui/bar_now.png", barFill(rgb(250, 170, 50)));
  save(out, "res/ui/bar_max.png", barFill(rgb(160, 140, 110)));
  for (int i = 0; i < 3; ++i)
    save(out, "res/ui/sponsor" + std::to_string(i + 1) + ".png", sponsor(i));
  save(out, "res/ui/bt_movie.png", movieButton(false));
  save(out, "res/ui/bt_movie_p.png", movieButton(true));
}

}  // namespace assetgen
