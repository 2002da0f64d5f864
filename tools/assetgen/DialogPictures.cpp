/// @file The pieces of the result, status, backup, trophy and menu dialogs: check boxes, bars,
/// the station sign of the day result and the trophy cup.
#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

const Rgba kFrame = rgb(138, 98, 56);
const Rgba kPaper = rgb(255, 250, 236);

Canvas checkBox() {
  Canvas c(64, 64);
  c.roundRect(2, 2, 62, 62, 12, kFrame);
  c.roundRect(7, 7, 57, 57, 8, kPaper);
  return c;
}

Canvas checkMark() {
  Canvas c(64, 64);
  c.line(16, 33, 28, 46, 8, rgb(60, 170, 90));
  c.line(28, 46, 50, 18, 8, rgb(60, 170, 90));
  return c;
}

Canvas barBack() {
  Canvas c(64, 32);
  c.roundRect(0, 0, 64, 32, 15, kFrame);
  c.roundRect(3, 3, 61, 29, 12, rgb(235, 225, 205));
  return c;
}

Canvas barFill() {
  // Filled from the left; a stretched picture, so it stays a plain band with a light top.
  Canvas c(600, 26);
  c.roundRect(0, 0, 600, 26, 12, rgb(240, 170, 40));
  c.roundRect(6, 3, 594, 10, 4, Rgba{1, 1, 1, 0.35f});
  return c;
}

Canvas signboard() {
  // A station name board: white face, dark frame, a green band along its foot.
  Canvas c(128, 96);
  c.roundRect(0, 0, 128, 96, 14, rgb(60, 70, 80));
  c.roundRect(5, 5, 123, 91, 10, rgb(252, 252, 248));
  c.rect(5, 70, 123, 80, rgb(40, 150, 90));
  return c;
}

Canvas trophy() {
  Canvas c(96, 96);
  const Rgba gold = rgb(250, 196, 48), deep = rgb(200, 140, 30);
  c.ring(20, 34, 10, 15, deep);  // handles
  c.ring(76, 34, 10, 15, deep);
  c.fill(
      [](float x, float y) {
        const float half = 30.0f - (y - 14.0f) * 0.45f;
        return y >= 14 && y <= 56 && x >= 48 - half && x <= 48 + half;
      },
      gold, 0, 14, 96, 57);
  c.circle(48, 56, 14, gold);
  c.rect(42, 60, 54, 76, deep);
  c.roundRect(28, 74, 68, 88, 4, deep);
  c.circle(38, 26, 5, Rgba{1, 1, 1, 0.6f});
  return c;
}

}  // namespace

void makeDialogPictures(Output& out) {
  save(out, "res/ui/check_off.png", checkBox());
  save(out, "res/ui/check_on.png", checkMark());
  save(out, "res/ui/bar_back.png", barBack());
  save(out, "res/ui/bar_fill.png", barFill());
  save(out, "res/ui/signboard.png", signboard());
  save(out, "res/ui/trophy.png", trophy());
}

}  // namespace assetgen
