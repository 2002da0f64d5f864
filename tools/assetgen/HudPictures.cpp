/// @file The pictures of the station HUD: its plates, the day dial in both weathers, the round
/// buttons of the top bar, the tiles of the bottom bar and the figure icons.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

const Rgba kWhite = rgb(255, 255, 255);

// ---- Plates (sliced in nine by the layouts)

Canvas figurePlate() {
  // A dark pill that white figures read on over any sky or ground.
  Canvas c(96, 64);
  // Layers go from the bottom up, since each shape covers what is there: the shadow two pixels
  // lower, the pale rim, then the dark inside. The inset of 3 goes with a radius of 27 instead of
  // 30, which keeps the rim equally wide round the corners.
  c.roundRect(0, 2, 96, 64, 30, rgb(10, 20, 40, 90));
  c.roundRect(0, 0, 96, 60, 30, rgb(150, 190, 235));
  c.roundRect(3, 3, 93, 57, 27, rgb(24, 46, 88, 225));
  c.roundRect(8, 6, 88, 26, 12, Rgba{1, 1, 1, 0.10f});
  return c;
}

Canvas namePlate() {
  // A station-name board: white with a line-colour stripe near its foot.
  Canvas c(96, 80);
  // The shadow runs to the foot of the canvas at 80 while the board ends at 76, so four pixels of
  // it show below.
  c.roundRect(0, 3, 96, 80, 16, rgb(10, 20, 40, 90));
  c.roundRect(0, 0, 96, 76, 16, rgb(44, 62, 84));
  c.roundRect(4, 4, 92, 72, 12, rgb(252, 251, 246));
  // Spans 4 to 92 like the white face, so the stripe meets the frame on both sides without
  // covering it.
  c.rect(4, 56, 92, 64, rgb(52, 160, 96));
  return c;
}

Canvas clockPlate() {
  Canvas c(96, 84);
  c.roundRect(0, 3, 96, 84, 26, rgb(10, 20, 40, 90));
  // The rim is four pixels wide: the inside is inset by 4 and its radius drops from 26 to 22 to
  // match.
  c.roundRect(0, 0, 96, 80, 26, rgb(236, 190, 80));
  c.roundRect(4, 4, 92, 76, 22, rgb(28, 44, 82, 240));
  c.roundRect(10, 8, 86, 30, 12, Rgba{1, 1, 1, 0.10f});
  return c;
}

Canvas dialMark() {
  // Points down at the sky of the hour on the dial.
  Canvas c(36, 30);
  // Two nested triangles with the tip at the bottom; what the smaller one leaves uncovered is the
  // outline.
  c.polygon({2, 2, 34, 2, 18, 28}, rgb(120, 96, 50));
  c.polygon({7, 5, 29, 5, 18, 22}, rgb(255, 214, 90));
  return c;
}

// ---- Figure icons

Canvas peopleIcon() {
  Canvas c(64, 64);
  Rgba body = rgb(110, 200, 255), edge = rgb(20, 60, 110);
  // The rear figure comes first, so that the outline of the front one cuts across it. Each part is
  // an edge shape with a copy three pixels smaller on top. The bodies end level with their edge
  // shapes, which leaves the outline open at the foot.
  c.circle(40, 20, 11, edge);
  c.circle(40, 20, 8, shade(body, 0.85f));
  c.roundRect(27, 32, 53, 58, 11, edge);
  c.roundRect(30, 35, 50, 58, 8, shade(body, 0.85f));
  c.circle(25, 22, 13, edge);
  c.circle(25, 22, 10, body);
  c.roundRect(9, 36, 41, 62, 13, edge);
  c.roundRect(12, 39, 38, 62, 10, body);
  return c;
}

Canvas costIcon() {
  // Building blocks: the room a station has left for new things.
  Canvas c(64, 64);
  Rgba edge = rgb(90, 50, 20);
  // Left, top and an index into faces, kept as float and cast back below. The upper block starts
  // at 19, halfway between 6 and 32, and 24 above the others, which is the height of a block, so
  // it rests on both.
  const float blocks[][3] = {{6, 36, 0}, {32, 36, 1}, {19, 12, 2}};
  const Rgba faces[] = {rgb(255, 150, 60), rgb(255, 196, 70), rgb(120, 210, 120)};
  for (const auto& b : blocks) {
    c.roundRect(b[0], b[1], b[0] + 26, b[1] + 24, 4, edge);
    c.roundRect(b[0] + 3, b[1] + 3, b[0] + 23, b[1] + 21, 3, faces[static_cast<int>(b[2])]);
    c.rect(b[0] + 5, b[1] + 5, b[0] + 21, b[1] + 8, Rgba{1, 1, 1, 0.35f});
  }
  return c;
}

// ---- The day dial: noon at the top, midnight at the bottom; the HUD turns it with the clock.

void stars(Canvas& c, float cx, float cy, float r) {
  // The fixed seed puts the stars in the same places on each run.
  Noise n(91);
  for (int i = 0; i < 26; ++i) {
    // y grows downwards, so angles from 0 to pi have a sine of at least 0 and fall below the
    // centre, on the night side.
    float a = kPi * n.unit();  // lower half only
    // Between 0.25 and 0.95 of the radius: with r = 122 the centres lie 30.5 to 115.9 out, inside
    // the rim that starts at 117.
    float d = r * (0.25f + 0.7f * n.unit());
    float x = cx + d * std::cos(a), y = cy + d * std::sin(a);
    c.circle(x, y, 1.2f + 1.4f * n.unit(), Rgba{1, 1, 0.9f, 0.6f + 0.4f * n.unit()});
  }
}

void moon(Canvas& c, float x, float y, float r, Rgba night) {
  c.glow(x, y, r * 2.2f, Rgba{1, 1, 0.8f, 0.35f});
  c.circle(x, y, r, rgb(255, 244, 190));
  // The crescent is made by covering the upper right of the disc with the sky's own colour, so
  // night has to equal the background the moon stands on.
  c.circle(x + r * 0.45f, y - r * 0.25f, r * 0.85f, night);
}

// Three puffs on a rounded base, all scaled by s around (x, y). Where they overlap the colour is
// blended more than once: two layers of alpha 0.9 cover 0.99 of what is below, so the seams of a
// translucent cloud hardly show.
void cloud(Canvas& c, float x, float y, float s, Rgba color) {
  c.circle(x - 16 * s, y + 4 * s, 14 * s, color);
  c.circle(x + 2 * s, y - 6 * s, 19 * s, color);
  c.circle(x + 20 * s, y + 4 * s, 13 * s, color);
  c.roundRect(x - 30 * s, y + 2 * s, x + 33 * s, y + 18 * s, 8 * s, color);
}

Canvas dial(bool rain) {
  Canvas c(256, 256);
  const float cx = 128, cy = 128, r = 122;
  const Rgba dayTop = rain ? rgb(120, 132, 150) : rgb(70, 150, 235);
  const Rgba dayLow = rain ? rgb(170, 180, 192) : rgb(175, 222, 255);
  const Rgba night = rain ? rgb(26, 30, 48) : rgb(18, 28, 72);
  Canvas disc(256, 256);
  // paint() replaces pixels instead of blending, so this sets the whole square: transparent
  // outside the disc, a gradient above the horizon and one flat colour below, which moon() depends
  // on.
  disc.paint([&](float x, float y) {
    float dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy > r * r) return Rgba{0, 0, 0, 0};
    if (y < cy) {
      // Runs from 0 at the top of the disc to 1 at the horizon: y = 6 gives 0 and y = 67 gives
      // 0.5. The clamp guards against rounding at the ends.
      float t = std::fmax(0.0f, std::fmin(1.0f, (y - (cy - r)) / r));
      return Rgba{dayTop.r + (dayLow.r - dayTop.r) * t, dayTop.g + (dayLow.g - dayTop.g) * t,
                  dayTop.b + (dayLow.b - dayTop.b) * t, 1};
    }
    return night;
  });
  // Overwrites all of c, so anything drawn on it has to come after this line.
  c = disc;
  if (!rain) {
    // The stars go first, so that the moon drawn later covers those behind it.
    stars(c, cx, cy, r);
    c.glow(cx, cy - 78, 44, Rgba{1, 0.9f, 0.5f, 0.7f});
    // Twelve rays, 30 degrees apart, from 26 to 36 pixels out. Their round ends reach 2.5 further
    // in, to 23.5, which leaves a narrow gap to the sun of radius 21.
    for (int i = 0; i < 12; ++i) {
      float a = i * kPi / 6;
      c.line(cx + 26 * std::cos(a), cy - 78 + 26 * std::sin(a), cx + 36 * std::cos(a),
             cy - 78 + 36 * std::sin(a), 5, rgb(255, 190, 60));
    }
    c.circle(cx, cy - 78, 21, rgb(255, 206, 60));
    c.circle(cx - 6, cy - 84, 8, Rgba{1, 1, 1, 0.5f});
    cloud(c, cx + 58, cy - 40, 0.7f, Rgba{1, 1, 1, 0.9f});
    moon(c, cx, cy + 78, 19, night);
  } else {
    cloud(c, cx, cy - 84, 1.1f, rgb(238, 240, 244));
    // Five drops 17 pixels apart, each leaning 6 to the left over a fall of 18. The night half
    // repeats them with a fall of 16.
    for (int i = 0; i < 5; ++i)
      c.line(cx - 34 + i * 17.0f, cy - 56, cx - 40 + i * 17.0f, cy - 38, 4, rgb(60, 130, 230));
    cloud(c, cx, cy + 70, 1.0f, rgb(84, 92, 116));
    for (int i = 0; i < 5; ++i)
      c.line(cx - 34 + i * 17.0f, cy + 94, cx - 40 + i * 17.0f, cy + 110, 3, rgb(110, 150, 220));
  }
  // The horizon and the rim.
  c.rect(cx - r, cy - 2, cx + r, cy + 2, Rgba{1, 1, 1, 0.55f});
  // Comes last to hide the disc's edge, which paint() leaves unsmoothed at 122: this ring covers
  // 117 to 126. The darker one overlaps it by a pixel and ends at 128, exactly at the canvas
  // border.
  c.ring(cx, cy, r - 5, r + 4, rgb(248, 240, 214));
  c.ring(cx, cy, r + 3, r + 6, rgb(120, 96, 50));
  return c;
}

// ---- Round buttons of the top bar

Canvas roundButton(Rgba ring, bool pressed, void (*icon)(Canvas&, Rgba)) {
  // The face is composed on its own canvas so that a press can move all of it by three pixels
  // while the shadow stays put. The result is four rows taller to make room for that.
  Canvas face(120, 120);
  face.circle(60, 58, 56, shade(ring, 0.7f));
  face.circle(60, 58, 52, ring);
  face.circle(60, 58, 44, rgb(252, 250, 244));
  // Icons draw straight into the face's coordinates, so they have to stay within the light disc of
  // radius 44 around (60, 58).
  icon(face, shade(ring, 0.9f));
  // Laid over the finished face so that the icon darkens too; the radius equals that of the outer
  // circle, so the transparent corners stay as they are.
  if (pressed) face.circle(60, 58, 56, Rgba{0, 0, 0, 0.18f});
  Canvas c(120, 124);
  c.circle(60, 64, 57, rgb(10, 20, 40, 100));
  c.draw(face, 0, pressed ? 3 : 0);
  return c;
}

void newsIcon(Canvas& c, Rgba ink) {
  c.roundRect(34, 32, 86, 84, 6, ink);
  c.roundRect(38, 36, 82, 80, 4, rgb(255, 255, 255));
  c.rect(43, 42, 77, 50, ink);
  // Three lines of print, 3 high and 7 apart; the last ends at 73, above the foot of the page at
  // 80.
  for (int i = 0; i < 3; ++i) c.rect(43, 56 + i * 7.0f, 77, 59 + i * 7.0f, shade(ink, 1.2f));
}

// The ink is ignored because the cup is gold on any button; the parameter remains so that the
// function fits the icon pointer.
void trophyIcon(Canvas& c, Rgba) {
  Rgba gold = rgb(250, 190, 40), edge = rgb(170, 110, 20);
  c.ring(40, 48, 9, 15, edge);
  c.ring(80, 48, 9, 15, edge);
  // The lower half of an ellipse, cut flat at y = 34 and reaching down to 72. The gold one below
  // starts at 36 and ends at 69, which leaves the dark outline all round.
  c.fill([](float x, float y) {
    float dx = (x - 60) / 24, dy = (y - 34) / 38;
    return y >= 34 && dx * dx + dy * dy <= 1;
  }, edge, 34, 30, 86, 74);
  c.fill([](float x, float y) {
    float dx = (x - 60) / 20, dy = (y - 36) / 33;
    return y >= 36 && dx * dx + dy * dy <= 1;
  }, gold, 38, 34, 82, 70);
  c.rect(55, 70, 65, 80, edge);
  c.roundRect(44, 80, 76, 90, 3, edge);
  c.rect(46, 82, 74, 88, gold);
  c.circle(52, 46, 4, Rgba{1, 1, 1, 0.7f});
}

void eventIcon(Canvas& c, Rgba ink) {
  // An exclamation mark: the bar ends at 70 and the dot begins at 74.
  c.roundRect(53, 30, 67, 70, 6, ink);
  c.circle(60, 82, 8, ink);
}

Canvas timeSkip(bool pressed) {
  // A fast-forward clock, with the little play mark of a video offer.
  Canvas c(176, 104);
  // A press changes the factor given to shade() for the face and shifts everything but the shadow
  // down by 3. The button's lower edge then reaches 99, so the shadow down to 104 still shows.
  float k = pressed ? 0.82f : 1.0f, dy = pressed ? 3.0f : 0.0f;
  Rgba face = shade(rgb(255, 140, 50), k);
  c.roundRect(0, 6, 176, 104, 44, rgb(10, 20, 40, 100));
  c.roundRect(0, dy, 176, 96 + dy, 44, shade(face, 0.7f));
  c.roundRect(4, 4 + dy, 172, 92 + dy, 40, face);
  c.roundRect(14, 8 + dy, 162, 34 + dy, 14, Rgba{1, 1, 1, 0.22f});
  c.circle(50, 48 + dy, 28, kWhite);
  c.ring(50, 48 + dy, 22, 25, shade(face, 0.8f));
  c.line(50, 48 + dy, 50, 32 + dy, 4, shade(face, 0.6f));
  c.line(50, 48 + dy, 62, 54 + dy, 4, shade(face, 0.6f));
  c.polygon({92, 26 + dy, 118, 48 + dy, 92, 70 + dy}, kWhite);
  c.polygon({120, 26 + dy, 146, 48 + dy, 120, 70 + dy}, kWhite);
  c.circle(152, 20 + dy, 14, rgb(230, 50, 60));
  c.polygon({147, 12 + dy, 160, 20 + dy, 147, 28 + dy}, kWhite);
  return c;
}

// ---- Tiles of the bottom bar: a coloured face, the icon above the caption the layout writes.

void stationIcon(Canvas& c, Rgba ink) {
  // Like the other tile icons, this is laid out for the 136 x 100 canvas that tile() passes in,
  // with its middle at x = 68: white shapes, with ink for the details.
  c.polygon({30, 52, 68, 22, 106, 52}, kWhite);
  c.rect(36, 52, 100, 58, kWhite);
  // Three columns, 10 wide and 21 apart, from 42 to 94, so they are centred on 68.
  for (int i = 0; i < 3; ++i) c.rect(42 + i * 21.0f, 58, 52 + i * 21.0f, 84, kWhite);
  c.rect(32, 84, 104, 90, kWhite);
  c.circle(68, 42, 6, ink);
}

void editIcon(Canvas& c, Rgba ink) {
  // A hammer.
  c.line(46, 88, 82, 48, 10, kWhite);
  c.polygon({62, 30, 96, 46, 88, 62, 56, 46}, kWhite);
  c.rect(60, 38, 66, 46, ink);
}

void gachaIcon(Canvas& c, Rgba ink) {
  // A gift box with a bow.
  c.rect(38, 52, 98, 90, kWhite);
  c.rect(34, 42, 102, 54, kWhite);
  // The ribbon follows the box and its lid, because it has to cross both.
  c.rect(64, 42, 72, 90, ink);
  c.rect(38, 54, 98, 57, shade(ink, 1.1f));
  c.circle(58, 36, 9, kWhite);
  c.circle(78, 36, 9, kWhite);
  // Small ink dots turn the white discs above into the loops of the bow.
  c.circle(58, 36, 4, ink);
  c.circle(78, 36, 4, ink);
}

void lookIcon(Canvas& c, Rgba) {
  // Four arrows: drag the view.
  c.line(68, 30, 68, 90, 7, kWhite);
  // Both bars run six pixels into the arrow heads, so no gap opens where they meet.
  c.line(38, 60, 98, 60, 7, kWhite);
  c.polygon({68, 20, 80, 36, 56, 36}, kWhite);
  c.polygon({68, 100, 80, 84, 56, 84}, kWhite);
  c.polygon({28, 60, 44, 48, 44, 72}, kWhite);
  c.polygon({108, 60, 92, 48, 92, 72}, kWhite);
}

void companyIcon(Canvas& c, Rgba ink) {
  c.rect(40, 28, 78, 90, kWhite);
  c.rect(78, 50, 98, 90, kWhite);
  // Windows in four rows and two columns: x starts at 46 and 64, y at 34, 47, 60 and 73, so the
  // last row ends at 81, above the foot at 90.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x)
      c.rect(46 + x * 18.0f, 34 + y * 13.0f, 56 + x * 18.0f, 42 + y * 13.0f, ink);
  c.rect(83, 58, 93, 66, ink);
  c.rect(83, 72, 93, 80, ink);
}

void cameraIcon(Canvas& c, Rgba ink) {
  c.roundRect(32, 40, 104, 88, 10, kWhite);
  c.rect(54, 32, 80, 42, kWhite);
  // The lens is built from shrinking discs in alternating colours, so the larger ones must come
  // first.
  c.circle(68, 64, 17, ink);
  c.circle(68, 64, 11, kWhite);
  c.circle(68, 64, 7, ink);
  c.circle(94, 49, 3, ink);
}

void returnIcon(Canvas& c, Rgba) {
  // A bent arrow: back to the station.
  c.line(44, 46, 84, 46, 9, kWhite);
  // Each stroke starts where the one before ended, and the round ends of line() fill the bends.
  c.line(84, 46, 94, 58, 9, kWhite);
  c.line(94, 58, 94, 70, 9, kWhite);
  c.line(94, 70, 84, 82, 9, kWhite);
  c.line(84, 82, 58, 82, 9, kWhite);
  c.polygon({28, 46, 50, 28, 50, 64}, kWhite);
}

void paintIcon(Canvas& c, Rgba ink) {
  // A paint roller.
  c.roundRect(34, 26, 94, 46, 8, kWhite);
  // The wire leaves the roller on the right, turns down and runs back to x = 68, where the grip is
  // centred.
  c.line(94, 36, 104, 36, 5, kWhite);
  c.line(104, 36, 104, 58, 5, kWhite);
  c.line(104, 58, 68, 58, 5, kWhite);
  c.line(68, 58, 68, 70, 5, kWhite);
  c.rect(62, 70, 74, 94, kWhite);
  c.rect(38, 30, 90, 34, ink);
}

Canvas tile(Rgba color, bool pressed, void (*icon)(Canvas&, Rgba)) {
  // Composed like roundButton: the face alone first, then shadow and face together, with a press
  // shifting the face by 5.
  Canvas face(136, 128);
  face.roundRect(2, 0, 134, 128, 28, shade(color, 0.68f));
  face.roundRect(2, 0, 134, 122, 28, color);
  face.roundRect(8, 4, 128, 52, 22, Rgba{1, 1, 1, 0.18f});
  // The caption's band at the foot.
  face.roundRect(12, 90, 124, 116, 12, Rgba{0, 0, 0, 0.18f});
  // A canvas of its own lets the icon be lifted by six pixels as a whole: a foot at 90 lands on
  // 84, clear of the caption band that starts at 90.
  Canvas art(136, 100);
  icon(art, shade(color, 0.8f));
  face.draw(art, 0, -6);
  // Covers the full outline down to 128, so the darker lip below the face is dimmed along with it.
  if (pressed) face.roundRect(2, 0, 134, 128, 28, Rgba{0, 0, 0, 0.18f});
  Canvas c(136, 136);
  c.roundRect(2, 8, 134, 136, 28, rgb(10, 20, 40, 110));
  c.draw(face, 0, pressed ? 5 : 0);
  return c;
}

// ---- Depot paint menus

Canvas swatch() {
  // A white patch the menus tint with a colour.
  Canvas c(96, 96);
  c.roundRect(4, 4, 92, 92, 18, kWhite);
  return c;
}

Canvas swatchGloss() {
  // The shine over a filled swatch.
  Canvas c(96, 96);
  c.roundRect(14, 12, 82, 34, 10, Rgba{1, 1, 1, 0.45f});
  // Apart from the shine and this thin ring the picture stays transparent, so the swatch beneath
  // shows its colour.
  c.ring(48, 48, 40, 44, Rgba{0, 0, 0, 0.25f});
  return c;
}

Canvas rowPlate(bool pressed) {
  Canvas c(128, 128);
  c.roundRect(2, 6, 126, 128, 22, rgb(10, 20, 40, 90));
  c.roundRect(2, 0, 126, 122, 22, rgb(120, 110, 96));
  // A pressed row changes only the tone of its face; nothing moves, unlike the buttons and tiles.
  c.roundRect(6, 4, 122, 118, 18, pressed ? rgb(236, 228, 210) : rgb(252, 248, 238));
  return c;
}

// The state picks the colour alone; the shape is the same, so switching tabs shifts nothing.
Canvas tab(bool on) {
  Canvas c(240, 76);
  c.roundRect(2, 2, 238, 76, 20, on ? rgb(240, 150, 50) : rgb(150, 160, 176));
  c.roundRect(8, 6, 232, 32, 14, Rgba{1, 1, 1, 0.22f});
  return c;
}

Canvas selectRing() {
  // Round the chosen box of a choice.
  Canvas c(128, 128);
  // The outer radius of 62 around 64 leaves two pixels free at each side of the canvas.
  c.ring(64, 64, 52, 62, rgb(240, 150, 50));
  return c;
}

// Back and fill share one outline, so a full bar covers its back exactly.
Canvas bar(bool fill) {
  Canvas c(256, 32);
  if (fill)
    c.roundRect(0, 0, 256, 32, 14, kWhite);
  else
    c.roundRect(0, 0, 256, 32, 14, rgb(60, 66, 80, 180));
  return c;
}

}  // namespace

// Draws each picture and hands it to the output under its path in res/ui. Buttons, tiles and row
// plates come in pairs, where the _p suffix marks the pressed one.
void makeHudPictures(Output& out) {
  save(out, "res/ui/hud_plate.png", figurePlate());
  save(out, "res/ui/hud_name.png", namePlate());
  save(out, "res/ui/hud_clock.png", clockPlate());
  save(out, "res/ui/hud_people.png", peopleIcon());
  save(out, "res/ui/hud_cost.png", costIcon());
  save(out, "res/ui/hud_dial_mark.png", dialMark());
  // The argument is the rain flag: hare.png is the dry dial and ame.png the rainy one.
  save(out, "res/ui/hare.png", dial(false));
  save(out, "res/ui/ame.png", dial(true));
  struct Round {
    const char* name;
    Rgba ring;
    void (*icon)(Canvas&, Rgba);
  };
  // The name becomes part of the file name, so renaming a row renames both of its pictures.
  const Round rounds[] = {{"info", rgb(60, 130, 220), newsIcon},
                          {"trophy", rgb(236, 170, 40), trophyIcon},
                          {"event", rgb(230, 70, 70), eventIcon}};
  for (const Round& r : rounds) {
    save(out, std::string("res/ui/bt_") + r.name + ".png", roundButton(r.ring, false, r.icon));
    save(out, std::string("res/ui/bt_") + r.name + "_p.png", roundButton(r.ring, true, r.icon));
  }
  save(out, "res/ui/bt_time5.png", timeSkip(false));
  save(out, "res/ui/bt_time5_p.png", timeSkip(true));
  // Reuses Round for the tiles; here the ring field holds the colour of the whole tile.
  const Round tiles[] = {{"station", rgb(60, 130, 210), stationIcon},
                         {"edit", rgb(60, 168, 92), editIcon},
                         {"gacha", rgb(238, 112, 84), gachaIcon},
                         {"look", rgb(36, 156, 168), lookIcon},
                         {"company", rgb(128, 96, 196), companyIcon},
                         {"camera", rgb(92, 108, 140), cameraIcon},
                         {"return", rgb(60, 130, 210), returnIcon},
                         {"paint", rgb(226, 96, 140), paintIcon}};
  for (const Round& t : tiles) {
    save(out, std::string("res/ui/tile_") + t.name + ".png", tile(t.ring, false, t.icon));
    save(out, std::string("res/ui/tile_") + t.name + "_p.png", tile(t.ring, true, t.icon));
  }
  save(out, "res/ui/paint_swatch.png", swatch());
  save(out, "res/ui/paint_roll.png", swatchGloss());
  save(out, "res/ui/row_plate.png", rowPlate(false));
  save(out, "res/ui/row_plate_p.png", rowPlate(true));
  save(out, "res/ui/tab_off.png", tab(false));
  save(out, "res/ui/tab_on.png", tab(true));
  save(out, "res/ui/select_ring.png", selectRing());
  save(out, "res/ui/tint_bar_back.png", bar(false));
  save(out, "res/ui/tint_bar_fill.png", bar(true));
}

}  // namespace assetgen
