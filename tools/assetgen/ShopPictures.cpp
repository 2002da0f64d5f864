/// @file The pictures of the item shop and the edit toolbar: the lock and "new" marks of the
/// shop rows, the row card, the tabs, the remove and rotate buttons.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

// Draws each picture from plain shapes on a Canvas of its own and writes it as PNG data through
// save. Shapes go down from back to front, usually a dark outline and then a lighter inset, so the
// order of the calls matters. roundButton draws the common button body and takes the symbol as a
// function, filled by dustIcon or rotIcon.
constexpr float kPi = 3.14159265358979f;

void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

const Rgba kWhite = rgb(255, 255, 255);

Canvas lockIcon() {
  Canvas c(72, 80);
  c.ring(36, 30, 16, 24, rgb(90, 90, 100));
  c.rect(8, 36, 64, 76, rgb(90, 90, 100));
  c.roundRect(10, 38, 62, 74, 6, rgb(250, 200, 70));
  c.circle(36, 52, 6, rgb(90, 70, 30));
  c.rect(33, 54, 39, 66, rgb(90, 70, 30));
  return c;
}

// Each radius is half its shape's height, 26 of 52 and 23 of 46, which makes the ends half
// circles.
Canvas newBadge() {
  Canvas c(112, 52);
  c.roundRect(0, 0, 112, 52, 26, rgb(150, 20, 30));
  c.roundRect(3, 3, 109, 49, 23, rgb(235, 50, 60));
  return c;
}

Canvas rowCard() {
  Canvas c(64, 64);
  c.roundRect(0, 0, 64, 64, 14, rgb(120, 90, 50));
  c.roundRect(3, 3, 61, 61, 11, rgb(255, 251, 240));
  return c;
}

Canvas tab(bool selected) {
  Canvas c(160, 64);
  c.roundRect(0, 0, 160, 64, 18, selected ? rgb(200, 110, 30) : rgb(140, 120, 100));
  c.roundRect(3, 3, 157, 61, 15, selected ? rgb(255, 190, 80) : rgb(235, 226, 212));
  return c;
}

// The icon must stay inside the light disc, radius 44 around (60, 58). The shadow reaches y = 121
// and the face ends at 114, hence the canvas 4 taller than the face.
Canvas roundButton(Rgba ring, void (*icon)(Canvas&, Rgba)) {
  Canvas face(120, 120);
  face.circle(60, 58, 56, shade(ring, 0.7f));
  face.circle(60, 58, 52, ring);
  face.circle(60, 58, 44, rgb(252, 250, 244));
  icon(face, shade(ring, 0.9f));
  Canvas c(120, 124);
  c.circle(60, 64, 57, rgb(10, 20, 40, 100));
  c.draw(face, 0, 0);
  return c;
}

void dustIcon(Canvas& c, Rgba ink) {
  // A bin with its lid.
  c.rect(38, 34, 82, 40, ink);
  c.rect(52, 28, 68, 34, ink);
  c.polygon({40, 44, 80, 44, 76, 90, 44, 90}, ink);
  for (float x : {52.0f, 60.0f, 68.0f}) c.line(x, 50, x, 84, 3, kWhite);
}

void rotIcon(Canvas& c, Rgba ink) {
  // Three quarters of a circle with an arrow head.
  for (int i = 0; i < 27; ++i) {
    // Steps of 10 degrees from 45 to 315; with y growing downwards this runs clockwise and leaves
    // the gap at the right.
    const float a0 = kPi * (0.25f + i * 1.5f / 27.0f);
    const float a1 = kPi * (0.25f + (i + 1) * 1.5f / 27.0f);
    c.line(60 + 24 * std::cos(a0), 58 + 24 * std::sin(a0), 60 + 24 * std::cos(a1),
           58 + 24 * std::sin(a1), 8, ink);
  }
  // Must match the angle where the loop ends, or the head leaves the arc.
  const float ex = 60 + 24 * std::cos(kPi * 1.75f), ey = 58 + 24 * std::sin(kPi * 1.75f);
  c.polygon({ex - 12, ey - 8, ex + 12, ey - 10, ex + 2, ey + 12}, ink);
}

}  // namespace

void makeShopPictures(Output& out) {
  save(out, "res/ui/ic_lock.png", lockIcon());
  save(out, "res/ui/ic_new.png", newBadge());
  save(out, "res/ui/item_card.png", rowCard());
  save(out, "res/ui/shop_tab_off.png", tab(false));
  save(out, "res/ui/shop_tab_on.png", tab(true));
  save(out, "res/ui/bt_dust.png", roundButton(rgb(200, 80, 70), dustIcon));
  save(out, "res/ui/bt_rot.png", roundButton(rgb(60, 140, 210), rotIcon));
}

}  // namespace assetgen
