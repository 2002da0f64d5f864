/// @file Every picture of the game that is not part of a mesh: billboards, sky textures, icons,
/// UI pieces, character portraits.
#include <cmath>
#include <cstdio>
#include <string>

#include "Canvas.h"
#include "Output.h"

namespace assetgen {
namespace {

// Draws pictures in code and stores them as PNG files. makePictures at the end drives everything:
// it calls a drawing function with its colours or variant number, gets back a finished Canvas, and
// passes that to save with a fixed path. The drawing functions share no changing state, so they
// can be called in any order. Inside one, order matters, because later shapes paint over earlier
// ones. Coordinates are pixels with y growing downward, so angles increase clockwise on screen.
constexpr float kPi = 3.14159265358979f;

// Blends all four channels, alpha included, in a straight line: from 0.2 to 0.6 with t 0.25 gives
// 0.3. t is not clamped here, so callers keep it between 0 and 1.
Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The result of write is dropped on purpose of flow: Output remembers a failure in failed(), and
// the remaining pictures are still drawn.
void save(Output& out, const std::string& path, const Canvas& c) { out.write(path, c.png()); }

// ---- Sky textures: u around the dome (tiling), v from the zenith (top) to below the horizon.

Canvas sky(Rgba zenith, Rgba horizon, Rgba cloud, float cover, uint32_t seed) {
  Canvas c(512, 256);
  c.paint([&](float x, float y) {
    float v = y / 256.0f;  // 0 zenith, 0.5 horizon, 1 below
    // Reaches 1 at the horizon. The power of 1.6 below holds the zenith colour longer: halfway
    // down, at y 64, t is 0.5 but only about 0.33 of the horizon colour is mixed in.
    float t = std::fmin(1.0f, v / 0.5f);
    Rgba base = mix(zenith, horizon, std::pow(t, 1.6f));
    // Under the horizon the colour darkens to 0.9 of itself, complete at v 0.75 because (0.75 -
    // 0.5) * 4 is 1.
    if (v > 0.5f) base = mix(horizon, shade(horizon, 0.9f), std::fmin(1.0f, (v - 0.5f) * 4));
    float u = x / 512.0f * 16.0f;
    // Three layers of noise, each twice as fine as the one before, with weights that add up to 1.
    // The last argument equals the span of u in that layer (16, 32, 64); keep the two in step, or
    // the left and right edges of the texture no longer meet.
    float n = 0.55f * valueNoise(u, y / 32.0f, seed, 16) +
              0.3f * valueNoise(u * 2, y / 16.0f, seed + 1, 32) +
              0.15f * valueNoise(u * 4, y / 8.0f, seed + 2, 64);
    // Clouds thin out toward the zenith and sit above the horizon.
    float band = std::fmax(0.0f, 1.0f - std::fabs(v - 0.33f) / 0.22f);
    // Noise below 1 - cover gives clear sky and the rest is stretched back to start at 0. With
    // cover 0.45 the threshold is 0.55, so n 0.775 gives 0.5, and the next line lifts that to 0.9
    // where band is 1. cover is a divisor and must be above 0.
    float k = std::fmax(0.0f, (n - (1.0f - cover)) / cover) * band;
    k = std::fmin(1.0f, k * 1.8f);
    return mix(base, cloud, k);
  });
  return c;
}

// ---- Billboards

Canvas lightCircle() {
  Canvas c(128, 128);
  // The radius is half the canvas, so the glow reaches the edges without being cut; the smaller
  // one on top forms the bright core.
  c.glow(64, 64, 64, rgb(255, 240, 200), 2.2f);
  c.glow(64, 64, 20, rgb(255, 255, 240), 1.5f);
  return c;
}

Canvas wave() {
  // A foam streak: white crests along a soft band, lighter at the ends.
  Canvas c(256, 64);
  c.paint([](float x, float y) {
    float u = x / 256.0f, v = y / 64.0f;
    // Zero at both ends and 1 in the middle, so the streak fades out before the picture's left and
    // right borders.
    float ends = std::sin(u * kPi);
    // A bell curve around v 0.45: 0.12 away from it, about 8 pixels, the crest is down to 0.37.
    // The base is negative above the centre, which std::pow accepts because the exponent is a
    // whole number; a fractional one would give NaN there.
    float crest = std::exp(-std::pow((v - 0.45f) / 0.12f, 2.0f));
    float froth = 0.6f + 0.4f * valueNoise(u * 24, v * 6, 77);
    float a = std::fmin(1.0f, ends * crest * froth * 1.3f);
    // The colour is plain white throughout and the shape lives in alpha alone.
    return Rgba{1, 1, 1, a};
  });
  return c;
}

// ---- Small icons

Canvas coinIcon(int size) {
  Canvas c(size, size);
  // The shapes are laid out on a grid of 64 units and scaled by s, so other sizes keep the
  // proportions.
  float s = size / 64.0f;
  // Sits 2 units lower than the lighter disc drawn next, which leaves a dark rim showing along the
  // bottom edge.
  c.circle(32 * s, 33 * s, 28 * s, rgb(186, 122, 20));
  c.circle(32 * s, 31 * s, 28 * s, rgb(250, 196, 48));
  c.circle(32 * s, 31 * s, 21 * s, rgb(255, 216, 90));
  c.rect(29 * s, 18 * s, 35 * s, 44 * s, rgb(214, 150, 30));
  c.circle(24 * s, 22 * s, 5 * s, Rgba{1, 1, 1, 0.6f});
  return c;
}

// Returns ten corners as a flat x, y list, the form polygon takes. Even corners use r0 and odd
// ones r1, 36 degrees apart, starting at -90 degrees, which is straight up. For (64, 66, 38, 16)
// the first corner is (64, 28).
std::vector<float> starPoints(float cx, float cy, float r0, float r1) {
  std::vector<float> p;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    float r = i % 2 ? r1 : r0;
    p.push_back(cx + r * std::cos(a));
    p.push_back(cy + r * std::sin(a));
  }
  return p;
}

Canvas starIcon(int size, Rgba color) {
  Canvas c(size, size);
  float s = size / 64.0f;
  // The darker star lies 2 units below the main one as its lower edge; the small light one goes on
  // last as a highlight.
  c.polygon(starPoints(32 * s, 35 * s, 30 * s, 13 * s), shade(color, 0.7f));
  c.polygon(starPoints(32 * s, 33 * s, 30 * s, 13 * s), color);
  c.polygon(starPoints(32 * s, 33 * s, 18 * s, 8 * s), shade(color, 1.25f));
  return c;
}

Canvas starRow(int stars) {
  // Each star takes 40 pixels and 8 are left for margins. Five stars make 208 pixels, with the
  // last centre at 184 and its radius of 20 ending at 204.
  Canvas c(stars * 40 + 8, 48);
  for (int i = 0; i < stars; ++i) {
    c.polygon(starPoints(24.0f + i * 40, 26, 20, 9), rgb(190, 120, 20));
    c.polygon(starPoints(24.0f + i * 40, 24, 20, 9), rgb(255, 206, 60));
  }
  return c;
}

Canvas umbrella() {
  Canvas c(64, 64);
  std::vector<float> canopy;
  for (int i = 0; i <= 16; ++i) {
    // Half a turn from pi to 2 pi runs over the top because y points down: from (4, 32) through
    // (32, 8) to (60, 32). The polygon's closing side is the flat lower edge.
    float a = kPi + i * kPi / 16;
    canopy.push_back(32 + 28 * std::cos(a));
    canopy.push_back(32 + 24 * std::sin(a));
  }
  c.polygon(canopy, rgb(70, 130, 230));
  // Starts 2 pixels inside the canopy so that no gap shows between them.
  c.line(32, 30, 32, 54, 4, rgb(80, 60, 50));
  c.line(32, 54, 26, 56, 4, rgb(80, 60, 50));
  return c;
}

Canvas bulb(Rgba glass) {
  Canvas c(64, 64);
  // Drawn first so the halo stays behind the glass; it takes the colour of the glass but its own
  // alpha of 0.5.
  c.glow(32, 26, 30, Rgba{glass.r, glass.g, glass.b, 0.5f});
  c.circle(32, 26, 16, glass);
  c.rect(25, 38, 39, 50, rgb(150, 150, 160));
  c.rect(27, 50, 37, 55, rgb(110, 110, 120));
  return c;
}

Canvas exclamation() {
  Canvas c(64, 64);
  c.circle(32, 32, 30, rgb(255, 90, 70));
  c.roundRect(27, 12, 37, 40, 4, rgb(255, 255, 255));
  c.circle(32, 49, 5, rgb(255, 255, 255));
  return c;
}

Canvas raid() {
  // A red alert ring for passengers about to give up.
  Canvas c(64, 64);
  c.ring(32, 32, 22, 30, rgb(230, 60, 50));
  // The ends lie about 22.6 pixels from the centre, just past the ring's inner radius of 22, so
  // the slash joins the ring.
  c.line(16, 16, 48, 48, 7, rgb(230, 60, 50));
  return c;
}

Canvas doorIcon() {
  Canvas c(64, 64);
  c.rect(14, 8, 50, 58, rgb(90, 110, 140));
  // The two panes stop at x 31 and start again at 33, leaving a 2 pixel seam of frame colour
  // between them.
  c.rect(18, 12, 31, 54, rgb(170, 210, 240));
  c.rect(33, 12, 46, 54, rgb(170, 210, 240));
  return c;
}

Canvas actionIcon() {
  Canvas c(64, 64);
  c.circle(32, 32, 28, rgb(80, 180, 110));
  c.polygon({24, 16, 50, 32, 24, 48}, rgb(255, 255, 255));
  return c;
}

Canvas flashLight() {
  Canvas c(64, 64);
  c.polygon({8, 26, 30, 20, 30, 44, 8, 38}, rgb(120, 120, 130));
  c.polygon({30, 18, 60, 4, 60, 60, 30, 46}, Rgba{1, 0.95f, 0.6f, 0.7f});
  return c;
}

Canvas rotateArrow() {
  Canvas c(128, 128);
  c.ring(64, 64, 38, 52, Rgba{1, 1, 1, 0.95f});
  c.rect(0, 56, 64, 72, Rgba{0, 0, 0, 0});
  Canvas out(128, 128);
  out.circle(64, 64, 62, Rgba{0.1f, 0.3f, 0.6f, 0.5f});
  // Builds the arc from overlapping dots: a step of 0.04 at radius 45 is 1.8 pixels, far less than
  // the dot radius of 7, so they merge into one smooth stroke. The limits leave a gap on the right
  // for the arrowhead.
  for (float a = 0.3f; a < 2 * kPi - 0.6f; a += 0.04f)
    out.circle(64 + 45 * std::cos(a), 64 + 45 * std::sin(a), 7, rgb(255, 255, 255));
  // The head is placed where the arc ends, near (101, 39), and points down, the way a clockwise
  // turn moves on that side. Change this angle together with the loop's limit.
  float e = 2 * kPi - 0.6f;
  float ex = 64 + 45 * std::cos(e), ey = 64 + 45 * std::sin(e);
  out.polygon({ex - 16, ey - 2, ex + 16, ey - 2, ex, ey + 18}, rgb(255, 255, 255));
  return out;
}

Canvas finger() {
  Canvas c(96, 128);
  Rgba skin = rgb(255, 220, 190), line = rgb(150, 100, 70);
  // Outlines come from drawing a shape in the line colour and then the same shape in skin colour,
  // 3 pixels smaller on each side.
  c.roundRect(30, 4, 54, 80, 12, line);
  c.roundRect(33, 7, 51, 78, 9, skin);
  // The palm follows the finger, so its outline crosses the finger at y 56 and hides the finger's
  // lower end.
  c.roundRect(16, 56, 84, 124, 22, line);
  c.roundRect(19, 59, 81, 121, 19, skin);
  for (int i = 0; i < 3; ++i) c.line(56 + i * 9.0f, 64, 56 + i * 9.0f, 80, 3, line);
  return c;
}

Canvas logo(int w, int h, bool mark) {
  // The company's badge: a green rounded tile with the face of a little train on it, and for the
  // wide version a stretch of track underneath.
  Canvas c(w, h);
  // Lengths are in units of a 300 pixel square. The 600 x 360 version gets s 1.2, the 300 x 300
  // mark gets 1.
  float s = std::fmin(w, h) / 300.0f;
  // The wide version moves up 10 units to make room for the track. At 360 pixels high, cy is 168
  // and the sleepers end at 345.6, still inside the picture.
  float cx = w / 2.0f, cy = h / 2.0f - (mark ? 0 : 10 * s);
  c.roundRect(cx - 120 * s, cy - 120 * s, cx + 120 * s, cy + 120 * s, 44 * s, rgb(30, 110, 80));
  c.roundRect(cx - 108 * s, cy - 108 * s, cx + 108 * s, cy + 108 * s, 36 * s, rgb(60, 160, 110));
  // Train face: body, windscreen split in two, headlights and a bumper.
  c.roundRect(cx - 72 * s, cy - 80 * s, cx + 72 * s, cy + 70 * s, 30 * s, rgb(255, 250, 240));
  c.roundRect(cx - 56 * s, cy - 62 * s, cx - 4 * s, cy - 8 * s, 10 * s, rgb(50, 70, 100));
  c.roundRect(cx + 4 * s, cy - 62 * s, cx + 56 * s, cy - 8 * s, 10 * s, rgb(50, 70, 100));
  c.circle(cx - 40 * s, cy + 30 * s, 12 * s, rgb(255, 200, 60));
  c.circle(cx + 40 * s, cy + 30 * s, 12 * s, rgb(255, 200, 60));
  c.rect(cx - 72 * s, cy + 52 * s, cx + 72 * s, cy + 62 * s, rgb(240, 120, 50));
  c.rect(cx - 50 * s, cy + 70 * s, cx - 34 * s, cy + 92 * s, rgb(50, 50, 60));
  c.rect(cx + 34 * s, cy + 70 * s, cx + 50 * s, cy + 92 * s, rgb(50, 50, 60));
  if (!mark) {
    c.rect(cx - 150 * s, cy + 130 * s, cx + 150 * s, cy + 138 * s, rgb(90, 90, 100));
    // Seven sleepers 45 units apart span -140 to 146, within the rail's -150 to 150.
    for (int i = 0; i < 7; ++i)
      c.rect(cx - 140 * s + i * 45 * s, cy + 138 * s, cx - 124 * s + i * 45 * s, cy + 148 * s,
             rgb(140, 100, 70));
  }
  return c;
}

Canvas balloon() {
  Canvas c(128, 96);
  c.roundRect(2, 2, 126, 80, 24, rgb(120, 110, 100));
  c.roundRect(5, 5, 123, 77, 21, rgb(255, 253, 245));
  // Begins at y 76, inside the white area, so it paints over the border there and the tail opens
  // into the balloon.
  c.polygon({30, 76, 52, 76, 26, 94}, rgb(255, 253, 245));
  return c;
}

Canvas buttonOff() {
  Canvas c(160, 64);
  c.roundRect(0, 0, 160, 64, 30, rgb(150, 150, 150));
  // The face is inset 3 pixels on top and at the sides but 6 at the bottom, which gives the button
  // a thick lower lip. buttonOn uses the same two shapes, so swapping the pictures does not shift
  // the button.
  c.roundRect(3, 3, 157, 58, 27, rgb(200, 200, 200));
  return c;
}

Canvas inputBack() {
  // Nine-slice friendly: plain middle, rounded frame. The middle is a mid tone, so that both
  // the white typed text and the black placeholder read on it.
  Canvas c(64, 64);
  // The rounding ends 14 pixels in, so slice margins must be at least that wide to keep the
  // corners from being stretched.
  c.roundRect(0, 0, 64, 64, 14, rgb(230, 236, 244));
  c.roundRect(4, 4, 60, 60, 10, rgb(92, 128, 170));
  return c;
}

// Dialog pieces: the window is sliced in nine (corners 32 pixels), the buttons are whole.
Canvas dialogWindow() {
  Canvas c(96, 96);
  c.roundRect(0, 2, 96, 96, 28, rgb(120, 86, 50, 120));  // a soft shadow below
  // Ends 4 pixels above the shadow. The corner radius of 28 fits inside the 32 pixel slice, and
  // the inner radius of 23 is 28 less the 5 pixel border, which keeps the border even around the
  // corners.
  c.roundRect(0, 0, 96, 92, 28, rgb(138, 98, 56));
  c.roundRect(5, 5, 91, 87, 23, rgb(255, 250, 236));
  return c;
}

Canvas buttonOn(Rgba face) {
  Canvas c(160, 64);
  c.roundRect(0, 0, 160, 64, 30, shade(face, 0.7f));
  c.roundRect(3, 3, 157, 58, 27, face);
  c.roundRect(10, 6, 150, 26, 12, Rgba{1, 1, 1, 0.25f});
  return c;
}

Canvas closeButton() {
  Canvas c(80, 80);
  c.circle(40, 40, 38, rgb(138, 98, 56));
  c.circle(40, 40, 33, rgb(230, 110, 80));
  c.line(26, 26, 54, 54, 8, rgb(255, 255, 255));
  c.line(54, 26, 26, 54, 8, rgb(255, 255, 255));
  return c;
}

// kind 1 adds mountains and kind 2 the sea with a sandy shore; other values leave sky over grass.
Canvas terrainIcon(int kind) {
  Canvas c(128, 96);
  c.roundRect(0, 0, 128, 96, 14, rgb(150, 205, 245));
  if (kind == 1) {
    c.polygon({0, 80, 40, 24, 70, 60, 92, 34, 128, 80}, rgb(95, 150, 90));
    // The snow cap shares the left peak's tip, and its lower corners at y 34 lie just inside the
    // slopes, which are at about x 32.9 and 48.3 there.
    c.polygon({40, 24, 33, 34, 47, 34}, rgb(255, 255, 255));
  } else if (kind == 2) {
    c.rect(0, 56, 128, 96, rgb(60, 140, 210));
    c.line(10, 68, 50, 68, 3, rgb(230, 245, 255));
    c.line(70, 80, 118, 80, 3, rgb(230, 245, 255));
  }
  // Comes after the scenery so that the ground covers its lower part.
  c.rect(0, 80, 128, 96, kind == 2 ? rgb(235, 215, 160) : rgb(120, 190, 90));
  return c;
}

Canvas attributeIcon(int kind) {
  // Work (briefcase), home (house), travel (suitcase), play (ball): 50 x 50.
  Canvas c(50, 50);
  const Rgba colors[] = {rgb(70, 110, 200), rgb(230, 120, 60), rgb(60, 170, 120),
                         rgb(230, 80, 150)};
  // kind indexes the table unchecked and must be 0 to 3. The order has to match the attributes
  // list in makePictures, which supplies the file names.
  Rgba col = colors[kind];
  c.circle(25, 25, 24, col);
  Rgba w = rgb(255, 255, 255);
  switch (kind) {
    case 0:
      c.roundRect(11, 18, 39, 37, 3, w);
      c.rect(20, 13, 30, 18, w);
      // Details in the disc's own colour look like holes cut through the white symbol; the other
      // symbols do the same.
      c.rect(11, 25, 39, 27, col);
      break;
    case 1:
      c.polygon({8, 26, 25, 11, 42, 26}, w);
      c.rect(13, 26, 37, 39, w);
      c.rect(22, 30, 28, 39, col);
      break;
    case 2:
      c.roundRect(12, 16, 38, 38, 4, w);
      c.rect(20, 11, 30, 16, w);
      c.rect(17, 20, 19, 34, col);
      c.rect(31, 20, 33, 34, col);
      break;
    default:
      c.circle(25, 25, 13, w);
      c.line(14, 20, 36, 30, 3, col);
      break;
  }
  return c;
}

Canvas trainPart(int part) {
  // The depot's paint menu: a little side view of a car with one part picked out.
  Canvas c(160, 96, Rgba{0, 0, 0, 0});
  Rgba base = rgb(225, 228, 232), mark = rgb(240, 90, 60), dark = rgb(70, 74, 84);
  // Returns the highlight for the part asked for and the normal colour for the others. The numbers
  // 0 to 6 used below are the ones makePictures loops over and puts in the file names.
  auto pick = [&](int p, Rgba normal) { return p == part ? mark : normal; };
  c.roundRect(8, 22, 152, 76, 10, pick(0, base));                // body
  c.rect(8, 56, 152, 62, pick(1, rgb(60, 130, 200)));            // stripe
  c.roundRect(14, 14, 146, 26, 5, pick(2, rgb(170, 175, 185)));  // roof
  for (int i = 0; i < 2; ++i)
    c.rect(40 + i * 64.0f, 32, 56 + i * 64.0f, 74, pick(3, rgb(200, 205, 215)));  // doors
  c.rect(8, 24, 22, 74, pick(4, rgb(235, 238, 240)));                             // front
  for (int i = 0; i < 3; ++i)
    c.rect(62 + i * 28.0f - (i == 2 ? 40 : 0), 32, 80 + i * 28.0f - (i == 2 ? 40 : 0), 46,
           pick(5, rgb(90, 120, 160)));   // windows
  c.rect(8, 74, 152, 80, pick(6, dark));  // skirt
  c.circle(38, 84, 7, dark);
  c.circle(122, 84, 7, dark);
  return c;
}

Canvas portrait(Rgba hair, Rgba cloth, bool longHair, bool cap) {
  // Bust of a character for the talk scenes: big friendly head, simple shapes.
  Canvas c(512, 640);
  Rgba skin = rgb(255, 224, 196), line = rgb(90, 60, 50);
  // Runs to y 700, past the canvas height of 640, so the shoulders are rounded while the lower
  // corners fall outside the picture.
  c.roundRect(96, 420, 416, 700, 120, shade(cloth, 0.8f));
  c.roundRect(104, 428, 408, 700, 112, cloth);
  c.polygon({226, 430, 256, 500, 286, 430}, rgb(255, 255, 255));
  c.rect(222, 380, 290, 440, skin);
  // Must precede the head: long hair hangs behind the face and shows only around it.
  if (longHair) c.roundRect(118, 150, 394, 470, 120, shade(hair, 0.85f));
  c.circle(256, 270, 142, skin);
  // Hair cap over the top of the head.
  c.fill(
      [&](float x, float y) {
        // Keeps the part of a circle slightly larger than the head that lies above a shallow V:
        // the fringe ends at y 190 in the middle and at 220 when dx is 120. The four numbers after
        // the colour bound the area and must enclose the shape, whose top is at y 94.
        float dx = x - 256, dy = y - 250;
        return dx * dx + dy * dy < 156 * 156 && y < 230 + 0.25f * std::fabs(dx) - 40;
      },
      hair, 90, 90, 420, 300);
  // Follows the hair so that the cap covers it.
  if (cap) {
    c.roundRect(120, 110, 392, 190, 30, rgb(40, 60, 110));
    c.rect(100, 180, 412, 200, rgb(30, 40, 80));
    c.circle(256, 140, 16, rgb(250, 200, 60));
  }
  c.circle(204, 290, 14, line);
  c.circle(308, 290, 14, line);
  // The glints are shifted by the same 4 pixels right and 5 up in both eyes, as if lit from one
  // side.
  c.circle(208, 285, 5, rgb(255, 255, 255));
  c.circle(312, 285, 5, rgb(255, 255, 255));
  c.circle(180, 330, 16, Rgba{1, 0.6f, 0.6f, 0.4f});
  c.circle(332, 330, 16, Rgba{1, 0.6f, 0.6f, 0.4f});
  c.fill(
      [&](float x, float y) {
        // The lower half of an ellipse 34 wide and 20 high from its centre gives an open smile
        // from x 222 to 290 and y 336 to 356, inside the bounds passed below.
        float dx = (x - 256) / 34, dy = (y - 336) / 20;
        return dx * dx + dy * dy < 1 && y > 336;
      },
      line, 220, 330, 292, 360);
  return c;
}

Canvas particle(Rgba color) {
  Canvas c(32, 32);
  c.glow(16, 16, 16, color, 1.6f);
  return c;
}

// ---- Shop pictures: a rounded tile with a pictogram of the item's kind, tinted per item.

void pictogram(Canvas& c, const std::string& kind, Rgba ink) {
  // Shapes assume the 128 x 128 tile of itemIcon. White is the symbol and ink, a darker tone of
  // the tile, marks details inside it.
  Rgba w = rgb(255, 255, 255);
  if (kind == "kaisatsu") {
    for (int i = 0; i < 3; ++i) c.roundRect(22 + i * 30.0f, 50, 38 + i * 30.0f, 100, 4, w);
    c.rect(18, 30, 110, 42, w);
  } else if (kind == "baiten" || kind == "natsu") {
    c.rect(26, 56, 102, 100, w);
    // Four strips of 21 pixels touch each other from x 22 to 106 and alternate ink and white as an
    // awning.
    for (int i = 0; i < 4; ++i) c.rect(22 + i * 21.0f, 34, 43 + i * 21.0f, 54, i % 2 ? w : ink);
  } else if (kind == "inshoku") {
    c.circle(64, 74, 30, w);
    c.circle(64, 74, 20, ink);
    c.line(92, 30, 80, 62, 5, w);
    c.line(100, 34, 86, 64, 5, w);
  } else if (kind == "bench") {
    c.rect(24, 58, 104, 68, w);
    c.rect(24, 40, 104, 50, w);
    c.rect(30, 68, 38, 96, w);
    c.rect(90, 68, 98, 96, w);
  } else if (kind == "toilet") {
    c.circle(46, 38, 10, w);
    c.roundRect(36, 52, 56, 98, 6, w);
    c.circle(82, 38, 10, w);
    c.polygon({82, 50, 98, 86, 66, 86}, w);
  } else if (kind == "jihanki") {
    c.roundRect(40, 24, 88, 104, 6, w);
    c.rect(46, 32, 82, 62, ink);
    c.rect(52, 84, 76, 92, ink);
  } else if (kind == "gaitou" || kind == "haieki") {
    c.rect(60, 40, 68, 104, w);
    // The halo goes under the lamp's disc, which would otherwise be veiled by it.
    c.glow(64, 36, 30, Rgba{1, 1, 0.8f, 0.8f});
    c.circle(64, 36, 12, w);
  } else if (kind == "yane") {
    c.polygon({16, 60, 64, 26, 112, 60}, w);
    c.rect(36, 60, 44, 104, w);
    c.rect(84, 60, 92, 104, w);
  } else if (kind == "homedoor") {
    c.rect(18, 50, 38, 100, w);
    c.rect(90, 50, 110, 100, w);
    // The inner panels are partly see-through, so they stand apart from the solid posts beside
    // them.
    c.rect(42, 56, 62, 100, Rgba{1, 1, 1, 0.7f});
    c.rect(66, 56, 86, 100, Rgba{1, 1, 1, 0.7f});
  } else if (kind == "denwa") {
    c.roundRect(30, 40, 98, 96, 10, w);
    c.roundRect(36, 26, 92, 40, 6, w);
    c.circle(64, 68, 14, ink);
  } else if (kind == "ekimei") {
    c.roundRect(16, 34, 112, 74, 8, w);
    c.rect(36, 74, 42, 104, w);
    c.rect(86, 74, 92, 104, w);
    c.rect(28, 50, 100, 58, ink);
  } else if (kind == "saku") {
    for (int i = 0; i < 4; ++i)
      c.polygon({24 + i * 26.0f, 104, 24 + i * 26.0f, 44, 31 + i * 26.0f, 34, 38 + i * 26.0f, 44,
                 38 + i * 26.0f, 104},
                w);
    c.rect(18, 56, 110, 64, w);
  } else if (kind == "ueki" || kind == "meruhen") {
    c.circle(64, 52, 30, w);
    c.rect(58, 76, 70, 104, w);
    c.circle(54, 46, 6, ink);
    c.circle(74, 58, 6, ink);
  } else if (kind == "michi") {
    c.polygon({44, 104, 56, 24, 72, 24, 84, 104}, w);
    for (int i = 0; i < 3; ++i) c.rect(61, 34 + i * 24.0f, 67, 48 + i * 24.0f, ink);
  } else if (kind == "ousama") {
    c.polygon({24, 92, 24, 40, 44, 64, 64, 30, 84, 64, 104, 40, 104, 92}, w);
    c.circle(64, 76, 8, ink);
  } else if (kind == "yofu") {
    c.rect(34, 50, 94, 100, w);
    c.polygon({28, 52, 64, 24, 100, 52}, w);
    c.roundRect(56, 70, 72, 100, 6, ink);
  } else {
    // A kind without a branch gets a star instead of an empty tile; of the menu names, zakka and
    // theme end up here.
    c.polygon(starPoints(64, 66, 38, 16), w);
  }
}

Canvas itemIcon(const std::string& kind, int index) {
  static const Rgba tints[] = {rgb(70, 130, 200), rgb(230, 120, 60),  rgb(70, 170, 110),
                               rgb(200, 80, 120), rgb(130, 100, 200), rgb(40, 160, 170),
                               rgb(220, 170, 40)};
  // Tints repeat after seven: index 7 has the colour of index 0 and index 15 that of index 1.
  Rgba tint = tints[static_cast<size_t>(index) % 7];
  Canvas c(128, 128);
  // The dark tile reaches 4 pixels lower than the coloured one and shows as its bottom edge.
  c.roundRect(4, 6, 124, 126, 22, shade(tint, 0.7f));
  c.roundRect(4, 2, 124, 122, 22, tint);
  c.roundRect(10, 8, 118, 40, 16, Rgba{1, 1, 1, 0.18f});
  pictogram(c, kind, shade(tint, 0.75f));
  return c;
}

// 0 is the coin shared with the gold icon, 1 the pickaxe, and other values give the person.
Canvas moji(int which) {
  if (which == 0) return coinIcon(64);
  Canvas c(64, 64);
  if (which == 1) {  // pickaxe
    c.line(16, 50, 44, 20, 7, rgb(140, 100, 60));
    c.polygon({24, 14, 44, 10, 58, 24, 54, 30, 42, 20, 30, 22}, rgb(150, 160, 175));
  } else {  // a person
    c.circle(32, 20, 12, rgb(70, 130, 200));
    c.roundRect(14, 34, 50, 60, 12, rgb(70, 130, 200));
  }
  return c;
}
}  // namespace

// Each path may occur once per run, since Output refuses a second write to it and marks the run as
// failed. A new picture needs a drawing function and a save line here.
void makePictures(Output& out) {
  save(out, "model/bin/sky003.png",
       sky(rgb(70, 140, 230), rgb(200, 228, 250), rgb(255, 255, 255), 0.45f, 5));
  save(out, "model/img/sky_sea2.png",
       sky(rgb(60, 150, 225), rgb(215, 240, 250), rgb(250, 252, 255), 0.3f, 6));
  // With cover 0.8, noise above 0.2 already counts as cloud, which makes this sky overcast.
  save(out, "model/img/sky_cloud.png",
       sky(rgb(120, 130, 145), rgb(175, 182, 190), rgb(205, 208, 212), 0.8f, 7));
  save(out, "model/billbord/lightCircle.png", lightCircle());
  save(out, "model/billbord/wave.png", wave());

  save(out, "res/ui/gold.png", coinIcon(64));
  save(out, "res/ui/star.png", starIcon(64, rgb(255, 206, 60)));
  // The number in the file name is the number of stars drawn, 1 to 5.
  for (int i = 1; i <= 5; ++i) save(out, "res/ui/star" + std::to_string(i) + ".png", starRow(i));
  save(out, "res/ui/st_plain.png", terrainIcon(0));
  save(out, "res/ui/st_mountain.png", terrainIcon(1));
  save(out, "res/ui/st_sea.png", terrainIcon(2));
  const char* attributes[] = {"work50", "home50", "travel50", "asobi50"};
  for (int i = 0; i < 4; ++i)
    save(out, std::string("res/ui/") + attributes[i] + ".png", attributeIcon(i));
  save(out, "res/ui/inputback.png", inputBack());
  save(out, "res/ui/Balloon.png", balloon());
  save(out, "res/ui/bt_off.png", buttonOff());
  save(out, "res/ui/dlg_window.png", dialogWindow());
  save(out, "res/ui/bt_on.png", buttonOn(rgb(240, 150, 50)));
  save(out, "res/ui/bt_no.png", buttonOn(rgb(110, 150, 200)));
  save(out, "res/ui/bt_x.png", closeButton());

  save(out, "img/2d/raid.png", raid());
  save(out, "img/2d/light.png", bulb(rgb(255, 230, 120)));
  save(out, "img/2d/bikuri.png", exclamation());
  save(out, "img/2d/umbrella.png", umbrella());
  save(out, "img/2d/finger.png", finger());
  save(out, "img/2d/logo.png", logo(600, 360, false));
  save(out, "img/2d/logo_mark300.png", logo(300, 300, true));
  for (int i = 0; i <= 6; ++i)
    save(out, "img/2d/TrainPart" + std::to_string(i) + ".png", trainPart(i));
  save(out, "img/default_ptr_rotate.png", rotateArrow());
  save(out, "img/effect/gold_particle.png", particle(rgb(255, 210, 60)));
  save(out, "img/effect/pickaxe_particle.png", particle(rgb(150, 220, 255)));

  // Pictures the master data names: category icons and inline text icons. The item icons are
  // drawn from the models by the build (tools/itemicons).
  const char* menus[] = {"kaisatsu", "baiten", "inshoku",  "bench", "toilet", "jihanki",
                         "gaitou",   "yane",   "homedoor", "denwa", "ekimei", "saku",
                         "ueki",     "michi",  "zakka",    "theme"};
  // The limit must equal the length of menus. The position also picks the tint, so inserting a
  // name in the middle recolours the icons after it.
  for (int i = 0; i < 16; ++i)
    save(out, std::string("img/item/menu_") + menus[i] + ".png", itemIcon(menus[i], i));
  save(out, "moji/gold.png", moji(0));
  save(out, "moji/pickaxe.png", moji(1));
  save(out, "moji/people.png", moji(2));

  save(out, "debug/light_bulb.png", bulb(rgb(255, 240, 160)));
  save(out, "debug/star.png", starIcon(64, rgb(120, 200, 255)));
  save(out, "debug/door.png", doorIcon());
  save(out, "debug/action.png", actionIcon());
  save(out, "debug/flash_light.png", flashLight());

  // The two flags are long hair and cap.
  save(out, "img/chara_men02.png", portrait(rgb(60, 45, 40), rgb(40, 60, 110), false, true));
  save(out, "img/chara_girl01.png", portrait(rgb(120, 70, 40), rgb(240, 140, 160), true, false));
  save(out, "img/chara_girl02.png", portrait(rgb(30, 30, 40), rgb(90, 170, 210), true, false));
  save(out, "img/chara_girl03.png", portrait(rgb(230, 180, 90), rgb(250, 210, 90), false, false));
}

}  // namespace assetgen
