/// @file Every mesh of the game. Units are metres of the diorama: a platform section is 5 x 5, a
/// passenger about 1.1 tall, a car 12 long. Models stand on y = 0 unless their placement says
/// otherwise (the ground pieces have their surface at y = 1, the platform its top at 0.91).
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Output.h"
#include "Palette.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// The common exit for every model: the mesh is encoded here, palette trailer included, and handed
// over under a path made from the name.
void save(Output& out, const std::string& name, const Mesh& m) {
  out.write("model/bin/" + name + ".c3b", m.encode());
}

// ---------------------------------------------------------------- scenery

Mesh skyDome() {
  // A dome of radius 200 with a skirt below the horizon, seen from inside, textured by the sky
  // picture (u around, v from the zenith down).
  Mesh m;
  // The camera is inside the dome, so the inner side of the faces has to be drawn as well.
  m.doubleSided = true;
  // Must be set by hand: no picture is packed into this mesh and no slot is used, so encode()
  // would otherwise leave out the coordinates given to quadUV().
  m.withUV = true;
  const int seg = 32, rings = 10;
  const float r = 200;
  // Returns a grid point with its texture coordinate. Ring 5 of 10 is 45 degrees down from the
  // zenith, at height 141 with v = 0.25. The horizon has v = 0.5, and the skirt's foot at y -60
  // jumps to v = 1.
  auto at = [&](int ring, int s) {
    // Rings 0..rings cover the zenith to the horizon, ring rings + 1 is the skirt's foot.
    float u = static_cast<float>(s) / seg, a = 2 * kPi * u;
    if (ring > rings)
      return std::pair<V3, std::array<float, 2>>{{r * std::cos(a), -60, r * std::sin(a)},
                                                 {u, 1.0f}};
    float t = 0.5f * kPi * ring / rings;
    return std::pair<V3, std::array<float, 2>>{
        {r * std::sin(t) * std::cos(a), r * std::cos(t), r * std::sin(t) * std::sin(a)},
        {u, 0.5f * ring / rings}};
  };
  // Runs one band past the dome's ten: band 10 joins the horizon to the foot of the skirt.
  for (int i = 0; i <= rings; ++i)
    for (int s = 0; s < seg; ++s) {
      auto a = at(i, s), b = at(i, s + 1), c = at(i + 1, s + 1), d = at(i + 1, s);
      // The order a, d, c, b matters in the top band, where a and b are both the zenith. quadUV()
      // takes its normal from the first three corners, and these remain distinct.
      m.quadUV(a.first, d.first, c.first, b.first,
               {a.second[0], a.second[1], d.second[0], d.second[1], c.second[0], c.second[1],
                b.second[0], b.second[1]},
               Rgba());
    }
  return m;
}

/// Heights of a 100 x 100 ground on a 5-unit grid, flat where the station stands.
using HeightFn = float (*)(float x, float z, uint32_t seed);

// Flat at 1 for z from -18 to 14, then rising with the square of the distance, so the slope starts
// without a crease. At z = -50 the factor is 32 / 30, and 6 * 1.14, about 6.8, scales the noise.
float plainHeight(float x, float z, uint32_t seed) {
  float far = std::fmax(0.0f, std::fabs(z + 2) - 16) / 30.0f;
  return 1.0f + far * far * 6.0f * valueNoise(x / 14 + 3, z / 14, seed);
}

// Flat at 1 for z from -14 to 18. At z = -50 back reaches 1 and the ridge rises 34 * (0.5 + n), so
// it keeps a height even where n is 0; at z = 50 the front rises by 5 * n.
float mountainHeight(float x, float z, uint32_t seed) {
  float back = std::fmax(0.0f, -z - 14) / 36.0f;  // rises behind the station
  float front = std::fmax(0.0f, z - 18) / 32.0f;
  // Mixes broad shapes (12 units) with finer ones (5 units) in the ratio 0.6 to 0.4; the shifted
  // seed keeps the two layers from following the same pattern.
  float n = valueNoise(x / 12 + 7, z / 12, seed) * 0.6f + valueNoise(x / 5, z / 5, seed + 9) * 0.4f;
  return 1.0f + back * back * 34.0f * (0.5f + n) + front * front * 5.0f * n;
}

/// Every variant of a terrain (seed) eases into the same profile along x = -50 and x = 50 (from
/// seamSeed), so a ground and the copy the station lays 100 units on along x meet without a gap.
Mesh ground(HeightFn h, uint32_t seed, bool sea, uint32_t seamSeed) {
  Mesh m;
  const float step = 5;
  // One seeded sequence colours the whole grid in loop order, so an extra or missing draw can
  // change the colours of the cells that follow.
  Noise pick(seed);
  // Blends the variant's height into the shared edge profile, which is read at x = 50 for both
  // edges. The weight is 0 up to |x| = 35, about 0.26 at 40, 0.74 at 45 and exactly 1 at 50,
  // easing in and out smoothly.
  auto height = [&](float x, float z) {
    float w = std::fmin(1.0f, std::fmax(0.0f, (std::fabs(x) - 35.0f) / 15.0f));
    w = w * w * (3.0f - 2.0f * w);
    return h(x, z, seed) * (1.0f - w) + h(50.0f, z, seamSeed) * w;
  };
  // A step of 5 is exact in floating point, so the loops give precisely 20 by 20 cells and the
  // last one ends at 50.
  for (float x = -50; x < 50; x += step)
    for (float z = -50; z < 50; z += step) {
      // The middle of the cell decides between water, sand and land, so a cell has a single kind.
      float cz = z + step / 2;
      V3 a{x, height(x, z), z}, b{x, height(x, z + step), z + step},
          c{x + step, height(x + step, z + step), z + step}, d{x + step, height(x + step, z), z};
      // Colours follow the variant's own heights, so the eased edges do not change them.
      float top = std::fmax(std::fmax(h(x, z, seed), h(x, z + step, seed)),
                            std::fmax(h(x + step, z + step, seed), h(x + step, z, seed)));
      Rgba col = pick.unit() < 0.5f ? pal::grass : pal::grassDark;
      col = shade(col, 0.96f + 0.08f * pick.unit());
      if (sea) {
        // Cell middles lie at 2.5, 7.5 and so on. A middle of 22.5 gives 22 and one of -22.5 gives
        // 23, both sand; 27.5 and -27.5 give 27 and 28, both water. The land between the two
        // beaches covers z from -20 to 20.
        float az = std::fabs(cz - 0.5f);
        if (az > 24.5f) {
          // Overrides the terrain so that the water is level. 0.96 is under the land's base height
          // of 1 but still above the skirt's top at 0.95.
          a.y = b.y = c.y = d.y = 0.96f;
          col = shade(pal::water, 0.95f + 0.1f * pick.unit());
        } else if (az > 19.5f) {
          col = shade(pal::sand, 0.97f + 0.05f * pick.unit());
        }
      } else if (top > 9) {
        // The highest corner decides, with the largest threshold tested first: over 22 is snow,
        // over 9 rock and over 4 dark foliage, while the rest keeps the grass colour drawn above.
        col = top > 22 ? pal::snow : shade(pal::rock, 0.95f + 0.1f * pick.unit());
      } else if (top > 4) {
        col = shade(pal::leafDark, 0.95f + 0.1f * pick.unit());
      }
      m.quad(a, b, c, d, col);
    }
  // A skirt hides the underside when the camera looks from low down. Its top would lie under
  // the whole surface (never lower than 0.96), where it would only cost a second layer of fill.
  m.walls({-50, -1, -50}, {50, 0.95f, 50}, shade(pal::soil, 0.8f));
  return m;
}

// A level yard at y = 1, the same base height as the other grounds, so it needs neither noise nor
// a seam.
Mesh depotGround() {
  Mesh m;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      float x = -50 + i * 5.0f, z = -50 + j * 5.0f;
      // The sum of the cell's row and column alternates between odd and even, which gives a
      // chequerboard of slabs.
      Rgba c = (i + j) % 2 ? pal::concrete : shade(pal::concrete, 0.93f);
      m.quad({x, 1, z}, {x, 1, z + 5}, {x + 5, 1, z + 5}, {x + 5, 1, z}, c);
    }
  for (int t = 0; t < 3; ++t) {
    // Puts three tracks 6 apart, at z = -4.5, 1.5 and 7.5.
    float z = 1.5f + t * 6.0f - 6.0f;
    // The ballast stands 0.02 above the slabs instead of in their plane, where the two surfaces
    // would flicker; the rails start on its top at 1.02.
    m.box({-50, 1, z - 0.8f}, {50, 1.02f, z + 0.8f}, pal::ballast);
    m.box({-50, 1.02f, z - 0.8f}, {50, 1.12f, z - 0.68f}, pal::rail);
    m.box({-50, 1.02f, z + 0.68f}, {50, 1.12f, z + 0.8f}, pal::rail);
  }
  // Four outer walls without a top, ending 0.01 below the slabs that cover them.
  m.walls({-50, -1, -50}, {50, 0.99f, 50}, shade(pal::concreteSide, 0.86f));
  return m;
}

Mesh platform() {
  // A 5 x 5 section; the top at y 0.91 meets the ground line of the station.
  Mesh m;
  // Top and side colours are given separately here, so the default darkening of 0.86 does not
  // apply.
  m.box({-2.5f, 0, -2.5f}, {2.5f, 0.91f, 2.5f}, pal::concrete, pal::concreteSide);
  // Yellow tactile strip near the track edge (+z), and a white edge line.
  m.box({-2.5f, 0.91f, 1.75f}, {2.5f, 0.93f, 2.05f}, pal::tileYellow);
  // Markings are thin boxes standing on the slab, because a face at exactly 0.91 would flicker
  // against its top. This one is 0.015 high.
  m.box({-2.5f, 0.91f, 2.3f}, {2.5f, 0.925f, 2.5f}, pal::white);
  // Joint lines between the paving slabs.
  for (int i = 0; i < 5; ++i)
    m.box({-2.5f + i * 1.0f, 0.91f, -2.5f}, {-2.46f + i * 1.0f, 0.915f, 1.7f},
          shade(pal::concrete, 0.9f));
  return m;
}

Mesh trackPiece() {
  // 5 units along z, rails 1.5 apart along x; the railroad turns it and repeats it along x.
  Mesh m;
  // The outline is a trapezoid in x/y, 3.4 wide at the foot and 2.6 at the top, drawn out along
  // the 5 units of the piece.
  m.prismZ({{-1.7f, 0}, {1.7f, 0}, {1.3f, 0.1f}, {-1.3f, 0.1f}}, -2.5f, 2.5f, pal::ballast,
           pal::ballast);
  for (int i = 0; i < 8; ++i) {
    // Starts half a step in, so the spacing continues over the joint between pieces: the last
    // sleeper is at 2.1875 and the first of the next piece at 2.8125, again 0.625 apart.
    float z = -2.5f + 0.3125f + i * 0.625f;
    m.box({-1.15f, 0.1f, z - 0.12f}, {1.15f, 0.17f, z + 0.12f}, pal::sleeper);
  }
  // The rails start at 0.17, the top of the sleepers, and run the full length so that adjoining
  // pieces meet.
  for (float x : {-0.75f, 0.75f}) {
    m.box({x - 0.05f, 0.17f, -2.5f}, {x + 0.05f, 0.3f, 2.5f}, pal::rail, shade(pal::rail, 0.7f));
  }
  return m;
}

Mesh crossing() {
  // Turned 90 degrees by the station: local x runs across the line (the road), local z along
  // it. The track passes at local x = -2.5.
  Mesh m;
  m.box({-10, 0, -2.0f}, {6, 0.12f, 2.0f}, pal::asphalt);
  // Eight dashes, 0.5 long and 2 apart, from x = -9.5 to 5, along one edge of the road and 0.01
  // above its surface.
  for (int i = 0; i < 8; ++i)
    m.box({-9.5f + i * 2.0f, 0.12f, -1.9f}, {-9.0f + i * 2.0f, 0.13f, -1.6f}, pal::white);
  // A hump centred on x = -2.5, where the track passes, and as wide as the road.
  m.box({-3.4f, 0.12f, -2.0f}, {-1.6f, 0.32f, 2.0f}, shade(pal::asphalt, 1.1f));
  // The two posts stand 2.5 to either side of the track at x = -2.5.
  for (float side : {-5.0f, 0.0f}) {
    // Puts the posts on opposite edges of the road, just outside its half width of 2, so they are
    // diagonal to one another.
    float z = side < -1 ? -2.3f : 2.3f;
    m.cylinder({side, 0, z}, 0.08f, 0.08f, 2.2f, 6, pal::white);
    // Striped warning board and two lamps.
    m.box({side - 0.05f, 1.6f, z - 0.45f}, {side + 0.05f, 1.75f, z + 0.45f}, pal::black);
    // The yellow half stands on the black one and is 0.01 thicker on either face.
    m.box({side - 0.06f, 1.75f, z - 0.45f}, {side + 0.06f, 1.9f, z + 0.45f}, pal::tileYellow);
    m.box({side - 0.1f, 1.35f, z - 0.35f}, {side + 0.1f, 1.55f, z - 0.15f}, pal::red);
    m.box({side - 0.1f, 1.35f, z + 0.15f}, {side + 0.1f, 1.55f, z + 0.35f}, pal::red);
    // Barrier arm, raised.
    m.box({side - 0.06f, 0.8f, z - 0.06f}, {side + 0.06f, 3.8f, z + 0.06f}, pal::tileYellow);
  }
  return m;
}

Mesh arch() {
  // A steel portal over the line: posts either side of the track, a lattice beam on top.
  Mesh m;
  for (float x : {-2.4f, 2.4f}) {
    m.box({x - 0.15f, 0, -0.15f}, {x + 0.15f, 5.2f, 0.15f}, pal::steel, shade(pal::steel, 0.8f));
    // The footing is wider than the post on all sides and hides where it enters the ground.
    m.box({x - 0.3f, 0, -0.3f}, {x + 0.3f, 0.3f, 0.3f}, pal::concreteSide);
  }
  m.box({-2.6f, 5.0f, -0.12f}, {2.6f, 5.2f, 0.12f}, pal::steel);
  m.box({-2.6f, 4.5f, -0.12f}, {2.6f, 4.6f, 0.12f}, pal::steel);
  // Six struts at a step of 0.88 run from x = -2.2 to 2.2 and fill the gap between the two beams,
  // from y 4.6 to 5.0.
  for (int i = 0; i < 6; ++i) {
    float x = -2.2f + i * 0.88f;
    m.box({x - 0.04f, 4.6f, -0.08f}, {x + 0.04f, 5.0f, 0.08f}, shade(pal::steel, 0.85f));
  }
  // Overhead wire hangers and a beacon.
  m.box({-0.02f, 4.0f, -0.02f}, {0.02f, 4.5f, 0.02f}, pal::metal);
  m.box({-2.5f, 5.2f, -0.1f}, {-2.3f, 5.4f, 0.1f}, pal::red);
  return m;
}

Mesh softSquare(float inner, float alpha) {
  // Unit square in x/z: full shadow in the middle, fading to clear at the rim.
  Mesh m;
  // Without blending, the alpha stored in the vertices would have no effect and the fade would be
  // lost.
  m.blend = true;
  const Rgba in{0, 0, 0, alpha}, out{0, 0, 0, 0};
  // inner is the half width of the full shadow and must stay below 0.5, the half width of the
  // square; what remains is the fading rim, 0.08 wide for an inner of 0.42.
  const float o = 0.5f, i = inner;
  m.quad({-i, 0, -i}, {-i, 0, i}, {i, 0, i}, {i, 0, -i}, in);
  // Four trapezoids surround the middle. Each lists an outer corner, two inner ones and an outer
  // one, so the colours go out, in, in, out and match along the shared diagonals.
  m.quadColors({-o, 0, -o}, {-i, 0, -i}, {i, 0, -i}, {o, 0, -o}, out, in, in, out);
  m.quadColors({o, 0, -o}, {i, 0, -i}, {i, 0, i}, {o, 0, o}, out, in, in, out);
  m.quadColors({o, 0, o}, {i, 0, i}, {-i, 0, i}, {-o, 0, o}, out, in, in, out);
  m.quadColors({-o, 0, o}, {-i, 0, i}, {-i, 0, -i}, {-o, 0, -o}, out, in, in, out);
  return m;
}

Mesh volume(V3 lo, V3 hi) {
  // A closed box for the stencil effects: every face wound outward.
  Mesh m;
  // The last argument is what closes the shape, since box() leaves the underside open by default.
  m.box(lo, hi, Rgba(), Rgba(), true);
  return m;
}

Mesh gateGround() {
  // The concourse slab under a ticket gate: it rises from the ground to the platform's height,
  // so the gate stands level with the platform it leads onto.
  Mesh m;
  // The top is at 0.92, that is 0.01 above the platform's 0.91, so the two surfaces do not
  // coincide where they touch.
  m.box({-2.2f, 0, -1.6f}, {2.2f, 0.92f, 1.6f}, shade(pal::concrete, 1.03f), pal::concreteSide);
  for (int i = 0; i < 5; ++i)
    m.box({-2.2f + i * 1.1f, 0.92f, -1.6f}, {-2.16f + i * 1.1f, 0.925f, 1.6f},
          shade(pal::concrete, 0.9f));
  return m;
}

Mesh doorPanel() {
  // One leaf of a platform door: spans x -0.5..0, slides along x.
  Mesh m;
  m.box({-0.5f, 0, -0.04f}, {0, 1.25f, 0.04f}, pal::white);
  // The pane is 0.1 thick against the leaf's 0.08, so it shows on both faces without cutting a
  // hole. The blue band below uses the same method.
  m.box({-0.44f, 0.5f, -0.05f}, {-0.06f, 1.15f, 0.05f}, pal::glass, shade(pal::glass, 0.9f));
  m.box({-0.5f, 0.25f, -0.05f}, {0, 0.32f, 0.05f}, pal::blue);
  return m;
}

Mesh roofTop() {
  // The canopy over a platform section; the stencil shadow fills the space below it.
  Mesh m;
  // The pairs are (z, y): a flat underside at 2.8, eaves at 2.95 and the ridge at 3.2 over z = 0.
  // The underside counts as a side, so it gets the full roof colour and the two ends the darker
  // one.
  m.prismX({{-2.3f, 2.8f}, {2.3f, 2.8f}, {2.3f, 2.95f}, {0, 3.2f}, {-2.3f, 2.95f}}, -2.5f, 2.5f,
           shade(pal::roofBlue, 0.85f), pal::roofBlue);
  m.box({-2.5f, 2.62f, -0.12f}, {2.5f, 2.8f, 0.12f}, pal::white);
  // Three lamps hang from the beam, whose underside is at 2.62.
  for (float x : {-1.6f, 0.0f, 1.6f})
    m.box({x - 0.35f, 2.56f, -0.06f}, {x + 0.35f, 2.62f, 0.06f}, pal::lamp);
  return m;
}

// ---------------------------------------------------------------- facilities
// A facility's front is +z: that is where its entrance points lead onto the platform grid.

Mesh gate(bool ruined, Rgba accentColor = pal::blue, Rgba bodyColor = pal::white) {
  Mesh m;
  // Ruined gates use fixed faded colours, so the colour arguments have no effect on them.
  Rgba body = ruined ? rgb(150, 140, 128) : bodyColor;
  Rgba accent = ruined ? rgb(120, 90, 70) : accentColor;
  // Three cabinets 0.3 wide and 1.2 apart leave two passages of 0.9 between them.
  for (float x : {-1.5f, -0.3f, 0.9f}) {
    m.box({x - 0.15f, 0, -0.6f}, {x + 0.15f, 0.95f, 0.6f}, body);
    m.box({x - 0.16f, 0.95f, -0.6f}, {x + 0.16f, 1.0f, 0.6f}, accent);
    // The panel reaches z = 0.62, slightly beyond the cabinet's front at 0.6, so that it is
    // visible from the front as well as from above.
    m.box({x - 0.1f, 0.7f, 0.45f}, {x + 0.1f, 0.85f, 0.62f}, ruined ? pal::black : pal::green);
  }
  // The sign over the gates, on two posts.
  m.box({-1.9f, 0, -0.08f}, {-1.8f, 2.6f, 0.08f}, pal::metal);
  m.box({1.8f, 0, -0.08f}, {1.9f, 2.6f, 0.08f}, pal::metal);
  if (ruined) {
    // The fourth value tilts by 8 degrees about z. The pivot is the origin on the ground, not the
    // sign's middle, so at a height of 2.4 the board also shifts about 0.33 toward -x.
    m.setPlace({{0, 0, 0}, 0, 0, 8});
    m.box({-1.9f, 2.2f, -0.1f}, {1.9f, 2.6f, 0.1f}, rgb(110, 100, 90));
    m.resetPlace();
  } else {
    m.box({-1.9f, 2.2f, -0.1f}, {1.9f, 2.6f, 0.1f}, shade(accent, 0.7f));
    // The plate starts at the board's front face, z = 0.1, and stands 0.01 out from it.
    m.box({-1.6f, 2.3f, 0.1f}, {1.6f, 2.5f, 0.11f}, pal::white);
  }
  return m;
}

Mesh bench(Rgba seat = pal::wood, bool back = true) {
  Mesh m;
  // The top keeps the given colour and the sides take 0.8 of it, a stronger contrast than the 0.86
  // that box() would use for a single colour.
  m.box({-0.9f, 0.38f, -0.22f}, {0.9f, 0.44f, 0.22f}, seat, shade(seat, 0.8f));
  if (back) m.box({-0.9f, 0.5f, -0.26f}, {0.9f, 0.8f, -0.2f}, seat, shade(seat, 0.8f));
  // The legs end at 0.38, the underside of the seat, and stand slightly in from its ends.
  for (float x : {-0.75f, 0.75f}) {
    m.box({x - 0.04f, 0, -0.2f}, {x + 0.04f, 0.38f, 0.2f}, pal::metal);
    m.box({x - 0.04f, 0.38f, -0.26f}, {x + 0.04f, 0.8f, -0.2f}, pal::metal);
  }
  return m;
}

Mesh kiosk(bool ruined, Rgba awningColor = pal::red, Rgba wallColor = pal::cream) {
  Mesh m;
  // A ruined kiosk replaces both passed colours with fixed faded ones, and below it also loses its
  // goods and gets a plank on the ground.
  Rgba wall = ruined ? rgb(160, 150, 130) : wallColor;
  Rgba awning = ruined ? rgb(140, 100, 90) : awningColor;
  m.box({-1.2f, 0, -0.9f}, {1.2f, 2.2f, 0.6f}, wall);
  m.box({-1.0f, 0.9f, 0.6f}, {1.0f, 1.9f, 0.62f}, ruined ? pal::black : rgb(255, 240, 200));
  // The counter fills z from 0.6 to 0.9, directly before the wall, and its top at 0.9 is where the
  // window begins and the goods stand.
  m.box({-1.3f, 0, 0.6f}, {1.3f, 0.9f, 0.9f}, ruined ? rgb(120, 100, 80) : pal::wood,
        pal::woodDark);
  // Goods on the counter.
  if (!ruined)
    for (int i = 0; i < 5; ++i)
      m.box({-1.1f + i * 0.45f, 0.9f, 0.65f}, {-0.8f + i * 0.45f, 1.05f + 0.05f * (i % 2), 0.85f},
            i % 2 ? pal::orange : pal::teal);
  // Striped awning.
  for (int i = 0; i < 6; ++i)
    m.prismX({{0.5f, 2.25f}, {1.2f, 1.95f}, {1.2f, 2.0f}, {0.5f, 2.35f}}, -1.3f + i * 0.433f,
             -1.3f + (i + 1) * 0.433f, i % 2 ? pal::white : awning, i % 2 ? pal::white : awning);
  m.box({-1.3f, 2.2f, -1.0f}, {1.3f, 2.35f, 0.6f}, ruined ? rgb(110, 100, 90) : pal::roofRed);
  if (ruined) {
    // Moves the plank in front of the counter, which ends at z = 0.9, and turns it 30 degrees
    // about y. The tilts are left at zero, so it lies flat.
    m.setPlace({{0.6f, 0, 1.2f}, 30});
    m.box({-0.3f, 0, -0.1f}, {0.3f, 0.15f, 0.1f}, pal::woodDark);
    m.resetPlace();
  }
  return m;
}

// Base, pole and arm are common to all kinds; kind picks the head, and a value outside 1 to 4
// gives the plain lamp.
Mesh streetLight(bool ruined, Rgba poleColor = pal::navy, int kind = 0) {
  Mesh m;
  Rgba pole = ruined ? rgb(120, 100, 90) : poleColor;
  // Set before the first part and kept until the end, so the whole lamp leans as one piece about
  // its foot, 6 degrees forward and 4 to the side.
  if (ruined) m.setPlace({{0, 0, 0}, 0, 6, 4});
  m.cylinder({0, 0, 0}, 0.14f, 0.14f, 0.2f, 8, pole);
  m.cylinder({0, 0.2f, 0}, 0.06f, 0.06f, 2.6f, 6, pole);
  // The arm reaches forward to z = 0.45, the point around which the heads below are centred.
  m.box({-0.05f, 2.7f, -0.05f}, {0.05f, 2.78f, 0.45f}, pole);
  if (kind == 1) {  // paper lantern
    m.ball({0, 2.45f, 0.45f}, 0.26f, 4, 8, pal::red);
    m.cylinder({0, 2.66f, 0.45f}, 0.1f, 0.1f, 0.06f, 6, pal::black);
  } else if (kind == 2) {  // gas lamp
    m.box({-0.16f, 2.38f, 0.29f}, {0.16f, 2.72f, 0.61f}, pal::lamp);
    // Four sides turn the cone into a pyramid parallel to the lamp box. Its faces lie 0.26 *
    // 0.707, about 0.18, from the middle, so it overhangs the box's 0.16 a little.
    m.cylinder({0, 2.72f, 0.45f}, 0.26f, 0.0f, 0.2f, 4, pole);
  } else if (kind == 3) {  // mushroom
    // Wide at the bottom and narrow at the top, from radius 0.45 to 0.1, which forms the cap; the
    // spots sit near its upper edge at 2.75.
    m.cylinder({0, 2.45f, 0.45f}, 0.45f, 0.1f, 0.3f, 9, pal::red);
    for (int i = 0; i < 3; ++i)
      m.ball({-0.2f + i * 0.2f, 2.66f, 0.45f + (i % 2) * 0.15f}, 0.06f, 2, 5, pal::white);
    m.ball({0, 2.4f, 0.45f}, 0.15f, 3, 6, pal::lamp);
  } else if (kind == 4) {  // crown
    m.ball({0, 2.5f, 0.45f}, 0.2f, 3, 7, pal::lamp);
    for (int i = 0; i < 5; ++i) {
      // 1.2566 radians is 72 degrees, a fifth of a turn, so the five spikes are evenly spaced.
      float a = i * 1.2566f;
      m.cylinder({0.2f * std::cos(a), 2.62f, 0.45f + 0.2f * std::sin(a)}, 0.05f, 0.0f, 0.22f, 4,
                 pal::tileYellow);
    }
  } else {
    m.cylinder({0, 2.5f, 0.45f}, 0.22f, 0.08f, 0.28f, 8, ruined ? rgb(170, 160, 140) : pal::lamp);
    // The lid begins at 2.78, the top of the shade below it (2.5 + 0.28), and is wider than the
    // shade's upper end.
    m.cylinder({0, 2.78f, 0.45f}, 0.26f, 0.02f, 0.12f, 8, pole);
  }
  m.resetPlace();
  return m;
}

Mesh toilet(Rgba roof = pal::roofBlue, Rgba wall = pal::cream) {
  Mesh m;
  m.box({-1.4f, 0, -1.2f}, {1.4f, 2.3f, 0.6f}, wall);
  // The outline is in (z, y). The ridge at z = -0.3 is midway between the walls at -1.2 and 0.6,
  // and the roof overhangs them by 0.2 on all four sides.
  m.prismX({{-1.4f, 2.3f}, {0.8f, 2.3f}, {-0.3f, 2.9f}}, -1.6f, 1.6f, roof, roof);
  m.box({-1.0f, 0, 0.6f}, {-0.3f, 1.8f, 0.62f}, pal::blue);
  m.box({0.3f, 0, 0.6f}, {1.0f, 1.8f, 0.62f}, pal::red);
  m.box({-0.15f, 1.9f, 0.6f}, {0.15f, 2.2f, 0.63f}, pal::white);
  return m;
}

Mesh vending(Rgba body, bool ruined) {
  Mesh m;
  if (ruined) {
    // Unlike a ruined gate or kiosk, a ruined machine keeps its own colour, darkened to 0.6.
    body = shade(body, 0.6f);
    // A negative tilt about x leans the top toward -z, backward: at the top, 1.8 high, by about
    // 0.16.
    m.setPlace({{0, 0, 0}, 0, -5, 0});
  }
  m.box({-0.45f, 0, -0.35f}, {0.45f, 1.8f, 0.35f}, body);
  m.box({-0.38f, 0.95f, 0.35f}, {0.38f, 1.65f, 0.37f}, ruined ? pal::black : rgb(235, 245, 255));
  // Two rows of four goods. The colour follows (c + r) % 3, so direct neighbours differ: the lower
  // row is red, yellow, green, red and the upper one yellow, green, red, yellow.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c)
      m.box({-0.33f + c * 0.18f, 1.05f + r * 0.3f, 0.37f},
            {-0.23f + c * 0.18f, 1.25f + r * 0.3f, 0.38f},
            (c + r) % 3 == 0 ? pal::red : ((c + r) % 3 == 1 ? pal::tileYellow : pal::green));
  m.box({-0.3f, 0.2f, 0.35f}, {0.3f, 0.4f, 0.4f}, pal::black);
  m.resetPlace();
  return m;
}

Mesh homeDoorFrame(float h = 1.3f, Rgba band = pal::blue) {
  // The fixed housings of a platform door; the two leaves slide between them.
  Mesh m;
  // x is the left edge of a housing 0.6 wide. The two cover -1.6 to -1.0 and 1.0 to 1.6, leaving
  // an opening of 2 between them.
  for (float x : {-1.6f, 1.0f}) {
    m.box({x, 0, -0.12f}, {x + 0.6f, h, 0.12f}, pal::white);
    m.box({x, h, -0.13f}, {x + 0.6f, h + 0.06f, 0.13f}, band);
    m.box({x + 0.2f, 1.05f, 0.12f}, {x + 0.4f, 1.2f, 0.13f}, pal::tileYellow);
  }
  return m;
}

Mesh roofPosts(Rgba post = pal::white) {
  // The roof's own model: its posts along the middle of the platform.
  Mesh m;
  for (float z : {-1.2f, 1.2f}) {
    // The posts end at 2.62, the height at which the beam under the canopy of roofTop() begins;
    // changing one without the other would leave a gap or an overlap.
    m.box({-0.12f, 0, z - 0.12f}, {0.12f, 2.62f, z + 0.12f}, post);
    m.box({-0.2f, 0, z - 0.2f}, {0.2f, 0.1f, z + 0.2f}, pal::concreteSide);
  }
  m.box({-0.1f, 2.4f, -1.3f}, {0.1f, 2.62f, 1.3f}, pal::white);
  return m;
}

Mesh road() {
  Mesh m;
  m.box({-2.5f, 0, -2.5f}, {2.5f, 0.05f, 2.5f}, pal::asphalt);
  // Three centre dashes, 0.8 long and 1.7 apart, starting at z = -2.2.
  for (int i = 0; i < 3; ++i)
    m.box({-0.08f, 0.05f, -2.2f + i * 1.7f}, {0.08f, 0.055f, -1.4f + i * 1.7f}, pal::white);
  // The kerbs occupy the outer 0.3 of the tile on either side and rise 0.1 above the asphalt.
  m.box({-2.5f, 0, -2.5f}, {-2.2f, 0.15f, 2.5f}, pal::concreteSide);
  m.box({2.2f, 0, -2.5f}, {2.5f, 0.15f, 2.5f}, pal::concreteSide);
  return m;
}

Mesh tree(int kind) {
  Mesh m;
  m.cylinder({0, 0, 0}, 0.16f, 0.12f, 1.0f, 6, pal::trunk);
  // Kind 0 is a round tree and 1 a conifer; any other number gives the cherry. The trunk is common
  // to all and its top disappears into the foliage.
  if (kind == 0) {
    m.ball({0, 1.6f, 0}, 0.8f, 4, 7, pal::leaf);
    m.ball({0.35f, 2.1f, 0.1f}, 0.5f, 3, 6, shade(pal::leaf, 1.1f));
  } else if (kind == 1) {
    // Three cones 1.0 high start 0.55 apart, so each new one covers the tip of the one below. The
    // radii are 0.9, 0.68 and 0.46, with slightly lighter greens toward the top.
    for (int i = 0; i < 3; ++i)
      m.cylinder({0, 0.8f + i * 0.55f, 0}, 0.9f - i * 0.22f, 0.0f, 1.0f, 7,
                 shade(pal::leafDark, 1.0f + 0.06f * i));
  } else {
    // Cherry in bloom.
    m.ball({0, 1.6f, 0}, 0.85f, 4, 7, rgb(250, 196, 214));
    m.ball({-0.4f, 2.0f, 0.2f}, 0.5f, 3, 6, rgb(255, 214, 228));
  }
  return m;
}

Mesh fence() {
  Mesh m;
  // The outer posts end at x = -1 and 1, flush with the rails, so a piece fills 2 units exactly.
  for (float x : {-0.95f, 0.0f, 0.95f})
    m.box({x - 0.05f, 0, -0.05f}, {x + 0.05f, 0.9f, 0.05f}, pal::white);
  m.box({-1.0f, 0.7f, -0.03f}, {1.0f, 0.8f, 0.03f}, pal::white);
  m.box({-1.0f, 0.35f, -0.03f}, {1.0f, 0.45f, 0.03f}, pal::white);
  return m;
}

Mesh stationSign() {
  Mesh m;
  for (float x : {-0.9f, 0.9f}) m.box({x - 0.05f, 0, -0.05f}, {x + 0.05f, 1.4f, 0.05f}, pal::metal);
  m.box({-1.1f, 1.4f, -0.06f}, {1.1f, 2.0f, 0.06f}, pal::white);
  // The stripe and the name bar below stand 0.01 out from the board's front at z = 0.06, which
  // keeps them from flickering against it.
  m.box({-1.1f, 1.4f, 0.06f}, {1.1f, 1.5f, 0.07f}, pal::teal);
  m.box({-0.5f, 1.62f, 0.06f}, {0.5f, 1.82f, 0.07f}, pal::black);
  return m;
}

Mesh flowerBed() {
  Mesh m;
  m.box({-0.9f, 0, -0.4f}, {0.9f, 0.3f, 0.4f}, pal::soil, pal::wood);
  // A fixed seed keeps the choice of petals the same from one run to the next.
  Noise n(5);
  const Rgba petals[] = {pal::red, pal::tileYellow, rgb(240, 140, 200), pal::white};
  for (int i = 0; i < 10; ++i) {
    // i % 5 is the place in a row and i < 5 selects the row, giving two rows of five flowers from
    // x = -0.75 to 0.73.
    float x = -0.75f + (i % 5) * 0.37f, z = i < 5 ? -0.18f : 0.18f;
    // The stem's top at 0.48 is inside the flower, which spans 0.42 to 0.62, so its cap is left
    // out.
    m.cylinder({x, 0.3f, z}, 0.02f, 0.02f, 0.18f, 4, pal::leafDark, false);
    m.ball({x, 0.52f, z}, 0.1f, 2, 5, petals[n.next() % 4]);
  }
  return m;
}

Mesh clockPost() {
  Mesh m;
  m.cylinder({0, 0, 0}, 0.06f, 0.06f, 2.4f, 6, pal::navy);
  m.box({-0.4f, 2.3f, -0.12f}, {0.4f, 2.9f, 0.12f}, pal::navy);
  m.cylinder({0, 2.6f, 0.12f}, 0.26f, 0.26f, 0.0f, 10, pal::white);
  for (float z : {0.125f, -0.125f}) {
    // Tilting by 90 degrees about x turns the cylinder's upright axis to +z, so its flat cap
    // becomes an upright disc.
    m.setPlace({{0, 2.6f, z}, 0, 90, 0});
    m.cylinder({0, 0, 0}, 0.25f, 0.25f, 0.01f, 10, pal::white);
    m.resetPlace();
  }
  // The hands reach z = 0.14, just beyond the front dial's face at 0.135.
  m.box({-0.015f, 2.6f, 0.13f}, {0.015f, 2.8f, 0.14f}, pal::black);
  m.box({-0.015f, 2.52f, 0.13f}, {0.14f, 2.6f, 0.14f}, pal::black);
  return m;
}

Mesh trashBin() {
  Mesh m;
  // Widens upward from 0.25 to 0.28; the lid starts at 0.3 and so covers the rim.
  m.cylinder({0, 0, 0}, 0.25f, 0.28f, 0.8f, 8, pal::green);
  m.cylinder({0, 0.8f, 0}, 0.3f, 0.26f, 0.08f, 8, pal::metal);
  return m;
}

Mesh infoBoard() {
  Mesh m;
  for (float x : {-0.8f, 0.8f}) m.box({x - 0.05f, 0, -0.05f}, {x + 0.05f, 1.0f, 0.05f}, pal::metal);
  m.box({-1.0f, 1.0f, -0.08f}, {1.0f, 2.2f, 0.08f}, pal::navy);
  m.box({-0.9f, 1.1f, 0.08f}, {0.9f, 2.1f, 0.09f}, rgb(230, 240, 250));
  // Four lines of mock text in two colours; the odd ones are 0.2 shorter so that they do not look
  // like a plain grid.
  for (int i = 0; i < 4; ++i)
    m.box({-0.8f, 1.25f + i * 0.22f, 0.09f}, {0.5f - 0.2f * (i % 2), 1.35f + i * 0.22f, 0.1f},
          i % 2 ? pal::orange : pal::blue);
  return m;
}

Mesh telephone() {
  Mesh m;
  m.box({-0.5f, 0, -0.5f}, {0.5f, 0.1f, 0.5f}, pal::concreteSide);
  // The posts rise from the floor plate's top at 0.1 to the roof's underside at 2.1.
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.45f, 0.45f})
      m.box({x - 0.04f, 0.1f, z - 0.04f}, {x + 0.04f, 2.1f, z + 0.04f}, pal::green);
  m.box({-0.5f, 2.1f, -0.5f}, {0.5f, 2.3f, 0.5f}, pal::green);
  m.box({-0.44f, 0.3f, -0.44f}, {0.44f, 2.05f, 0.44f}, Rgba{0.75f, 0.88f, 0.92f, 1.0f});
  m.box({-0.2f, 1.0f, -0.2f}, {0.2f, 1.5f, 0.0f}, pal::tileYellow);
  return m;
}

// ---------------------------------------------------------------- background pieces

Mesh house(Rgba wall, Rgba roof, float w, float d, float h) {
  Mesh m;
  m.box({-w / 2, 0, -d / 2}, {w / 2, h, d / 2}, wall);
  // The roof overhangs by 0.3 at front and back and 0.2 at the ends, and its ridge runs along x.
  // With a depth of 3 and walls of 2, the ridge is at 2 + 3 * 0.45 = 3.35.
  m.prismX({{-d / 2 - 0.3f, h}, {d / 2 + 0.3f, h}, {0, h + d * 0.45f}}, -w / 2 - 0.2f, w / 2 + 0.2f,
           shade(wall, 0.9f), roof);
  for (int i = 0; i < 2; ++i) {
    // The windows are centred a quarter of the width to either side of the middle, which leaves
    // room for the door between them.
    float x = -w / 4 + i * w / 2;
    m.box({x - 0.35f, h * 0.45f, d / 2}, {x + 0.35f, h * 0.8f, d / 2 + 0.03f}, pal::glass);
  }
  m.box({-0.35f, 0, d / 2}, {0.35f, h * 0.6f, d / 2 + 0.03f}, pal::woodDark);
  // The chimney starts inside the roof and ends at h + d * 0.5, above the ridge by 0.05 * d: for a
  // depth of 3 that is 0.15.
  m.box({w / 4 - 0.2f, h + 0.2f, -0.3f}, {w / 4 + 0.2f, h + d * 0.5f, 0.1f}, pal::roofRed);
  return m;
}

Mesh building(Rgba wall, int floors) {
  Mesh m;
  const float w = 4.2f, d = 3.6f, fh = 1.4f;
  // Every floor adds 1.4 and a strip of 0.3 remains above the last, so 3 floors give a wall 4.5
  // high. The parapet and the rooftop unit are measured from the same sum.
  m.box({-w / 2, 0, -d / 2}, {w / 2, floors * fh + 0.3f, d / 2}, wall);
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < 3; ++i) {
      // Three window columns at x = -1.4, 0 and 1.4; y starts 0.4 above the floor. Windows are
      // made for the front wall alone.
      float x = -w / 3 + i * w / 3, y = 0.4f + f * fh;
      m.box({x - 0.45f, y, d / 2}, {x + 0.45f, y + 0.75f, d / 2 + 0.03f}, pal::glass);
    }
  m.box({-w / 2 - 0.1f, floors * fh + 0.3f, -d / 2 - 0.1f},
        {w / 2 + 0.1f, floors * fh + 0.45f, d / 2 + 0.1f}, shade(wall, 0.8f));
  m.box({-1.0f, floors * fh + 0.45f, -0.8f}, {0.2f, floors * fh + 1.2f, 0.4f}, pal::steel);
  return m;
}

Mesh shop() {
  // Starts from a finished house and goes on adding to it, in the house's own coordinates.
  Mesh m = house(pal::cream, pal::roofBlue, 4.0f, 3.2f, 2.2f);
  // Five strips of 0.8 span the house's width of 4, and they start at z = 1.6, half its depth of
  // 3.2. A change to the house's size has to be repeated here.
  for (int i = 0; i < 5; ++i)
    m.prismX({{1.6f, 1.9f}, {2.3f, 1.6f}, {2.3f, 1.65f}, {1.6f, 2.0f}}, -2.0f + i * 0.8f,
             -1.2f + i * 0.8f, i % 2 ? pal::white : pal::green, i % 2 ? pal::white : pal::green);
  return m;
}

Mesh field() {
  Mesh m;
  m.box({-2.4f, 0, -2.4f}, {2.4f, 0.08f, 2.4f}, rgb(120, 170, 200));
  // Thirty-six plants, 0.8 apart from -2 to 2. They taper to a tip of 0.02, too small to need a
  // cap, and leaving it out saves 4 triangles per plant.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      m.cylinder({-2.0f + c * 0.8f, 0.08f, -2.0f + r * 0.8f}, 0.12f, 0.02f, 0.35f, 4,
                 rgb(120, 190, 80), false);
  // The banks close the field at its two z ends, standing 0.06 above its surface.
  m.box({-2.5f, 0, -2.5f}, {2.5f, 0.14f, -2.4f}, pal::soil);
  m.box({-2.5f, 0, 2.4f}, {2.5f, 0.14f, 2.5f}, pal::soil);
  return m;
}

Mesh lighthouse() {
  Mesh m;
  m.cylinder({0, 0, 0}, 1.1f, 1.1f, 0.4f, 10, pal::rock);
  // Four stacked sections, each as wide at the foot as the one below is at the top (0.8 to 0.72,
  // then 0.72 to 0.64), so the wall tapers without steps. They end at 5.2, where the lamp room
  // starts.
  for (int i = 0; i < 4; ++i)
    m.cylinder({0, 0.4f + i * 1.2f, 0}, 0.8f - i * 0.08f, 0.72f - i * 0.08f, 1.2f, 10,
               i % 2 ? pal::red : pal::white);
  m.cylinder({0, 5.2f, 0}, 0.5f, 0.5f, 0.6f, 10, pal::lamp);
  m.cylinder({0, 5.8f, 0}, 0.65f, 0.0f, 0.6f, 10, pal::red);
  return m;
}

Mesh hut(Rgba wall) {
  Mesh m;
  m.box({-1.6f, 0, -1.2f}, {1.6f, 1.8f, 1.2f}, wall);
  // The ridge runs along z, unlike a house's, so the gable is over the door at the front. The
  // eaves are 0.3 wider than the walls.
  m.prismZ({{-1.9f, 1.8f}, {1.9f, 1.8f}, {0, 2.8f}}, -1.4f, 1.4f, shade(wall, 0.9f), pal::roofRed);
  m.box({-0.4f, 0, 1.2f}, {0.4f, 1.3f, 1.23f}, pal::woodDark);
  return m;
}

Mesh pine() {
  Mesh m;
  m.cylinder({0, 0, 0}, 0.14f, 0.1f, 1.6f, 6, pal::trunk);
  m.setPlace({{0.2f, 0, 0}, 0, 0, -8});
  m.ball({0.3f, 1.9f, 0}, 0.7f, 3, 7, pal::leafDark);
  m.resetPlace();
  return m;
}

Mesh rockHill() {
  Mesh m;
  m.cylinder({0, 0, 0}, 2.4f, 1.0f, 1.6f, 7, pal::rock);
  m.cylinder({0.8f, 0, 0.6f}, 1.2f, 0.4f, 1.0f, 6, shade(pal::rock, 0.9f));
  // Starts at the height and radius of the big rock's top, so the green continues its outline.
  m.cylinder({0, 1.6f, 0}, 1.0f, 0.2f, 0.6f, 7, pal::leaf);
  return m;
}

// ---------------------------------------------------------------- markers for the editor

Mesh cursor() {
  Mesh m;
  // One side of the frame with its arrow is modelled at +z and repeated at quarter turns about the
  // middle.
  for (int i = 0; i < 4; ++i) {
    m.setPlace({{0, 0, 0}, i * 90.0f});
    m.box({-0.5f, 0.02f, 0.4f}, {0.5f, 0.08f, 0.5f}, pal::tileYellow);
    // The arrow's base is at z = 0.6, 0.1 outside the frame, and its tip at 0.85 points away from
    // the middle.
    m.prism({{-0.15f, 0.6f}, {0.15f, 0.6f}, {0, 0.85f}}, 0.02f, 0.08f, pal::orange, pal::orange);
  }
  m.resetPlace();
  return m;
}

Mesh pointMarker() {
  Mesh m;
  m.cylinder({0, 0, 0}, 0.12f, 0.12f, 0.05f, 8, pal::red);
  m.cylinder({0, 0.05f, 0}, 0.03f, 0.03f, 0.5f, 5, pal::white);
  // The ball's middle is at 0.6 with a radius of 0.1, so it takes in the tip of the stick, which
  // ends at 0.55.
  m.ball({0, 0.6f, 0}, 0.1f, 2, 6, pal::red);
  return m;
}

// ---------------------------------------------------------------- passengers

struct Person {
  // legs is used for more than trousers: the cap of extra 1 and the skirt of extra 3 take this
  // colour too.
  Rgba top, legs, hair;
  float height;  // 1 for an adult
  int extra;     // 0 none, 1 cap, 2 backpack, 3 skirt and bag, 4 grey hair and stoop, 5 hat
                 // and telephone
};

Mesh person(const Person& p) {
  // Chunky, big-headed figures so they read from the default camera distance. They face +z.
  Mesh m;
  // Scales heights up to the shoulders, but not widths or the head, so small figures look
  // childlike. The hair ends at 1.15 for a height of 1 and at about 0.93 for 0.72.
  const float s = p.height;
  // Leans the whole figure 8 degrees toward +z, the way it faces, pivoting at the feet. The
  // placement stays in force for all the parts until it is reset at the end.
  m.setPlace({{0, 0, 0}, 0, p.extra == 4 ? 8.0f : 0.0f, 0});
  // Legs and shoes.
  for (float x : {-0.08f, 0.08f}) {
    m.box({x - 0.06f, 0.06f * s, -0.07f}, {x + 0.06f, 0.45f * s, 0.07f}, p.legs);
    m.box({x - 0.07f, 0, -0.08f}, {x + 0.07f, 0.06f * s, 0.11f}, pal::black);
  }
  // Overlaps the lower body, which starts at 0.44 * s, so no gap shows at the waist.
  if (p.extra == 3) m.cylinder({0, 0.3f * s, 0}, 0.2f, 0.15f, 0.22f * s, 6, p.legs);
  // Body and arms.
  m.box({-0.16f, 0.44f * s, -0.11f}, {0.16f, 0.8f * s, 0.11f}, p.top);
  for (float x : {-0.2f, 0.2f})
    m.box({x - 0.045f, 0.5f * s, -0.06f}, {x + 0.045f, 0.78f * s, 0.06f}, shade(p.top, 0.9f));
  // Head with hair on top and at the back, a face at the front.
  float hy = 0.8f * s + 0.17f;
  // hy is the middle of the head. Its underside, hy - 0.16, is 0.01 above the body's top at 0.8 *
  // s for every height.
  m.box({-0.16f, hy - 0.16f, -0.15f}, {0.16f, hy + 0.15f, 0.15f}, pal::skin);
  // For extra 4 the grey replaces the person's own hair colour, which is then unused.
  Rgba hair = p.extra == 4 ? rgb(210, 210, 215) : p.hair;
  m.box({-0.17f, hy + 0.06f, -0.16f}, {0.17f, hy + 0.18f, 0.16f}, hair);
  m.box({-0.17f, hy - 0.1f, -0.16f}, {0.17f, hy + 0.06f, -0.08f}, hair);
  // The eyes stand 0.005 out from the face at z = 0.15.
  m.box({-0.08f, hy - 0.02f, 0.15f}, {-0.04f, hy + 0.03f, 0.155f}, pal::black);
  m.box({0.04f, hy - 0.02f, 0.15f}, {0.08f, hy + 0.03f, 0.155f}, pal::black);
  switch (p.extra) {
    case 1:
      // The cap starts inside the hair and ends 0.04 above it, and is 0.01 wider all round, so no
      // hair shows through. The second box is the peak, toward +z.
      m.box({-0.18f, hy + 0.14f, -0.17f}, {0.18f, hy + 0.22f, 0.17f}, p.legs);
      m.box({-0.18f, hy + 0.14f, 0.17f}, {0.18f, hy + 0.17f, 0.3f}, p.legs);
      break;
    case 2:
      // The pack lies against the back of the body at z = -0.11 and scales with the height, as the
      // body does.
      m.box({-0.14f, 0.48f * s, -0.25f}, {0.14f, 0.78f * s, -0.11f}, pal::orange);
      break;
    case 3:
      m.box({0.2f, 0.42f * s, -0.05f}, {0.3f, 0.58f * s, 0.12f}, pal::woodDark);
      break;
    case 5:
      // A flat brim with the crown on top of it; the box after them is the telephone, held at the
      // side of the head.
      m.cylinder({0, hy + 0.15f, 0}, 0.26f, 0.26f, 0.03f, 8, pal::tileYellow);
      m.cylinder({0, hy + 0.18f, 0}, 0.15f, 0.13f, 0.12f, 8, pal::tileYellow);
      m.box({0.17f, hy - 0.08f, -0.02f}, {0.22f, hy + 0.1f, 0.06f}, pal::black);
      break;
    default:
      break;
  }
  m.resetPlace();
  return m;
}

// A row's position is the number in its file name, person_0 to person_9, so inserting a row
// renames those after it. The loop in makeModels() runs to 10 and must match the size.
const Person kPeople[10] = {
    {rgb(60, 70, 100), rgb(50, 56, 80), rgb(50, 40, 36), 1.0f, 0},        // office worker
    {rgb(236, 120, 140), rgb(80, 80, 110), rgb(110, 70, 40), 0.96f, 3},   // shopper
    {rgb(40, 50, 70), rgb(40, 50, 70), rgb(30, 30, 34), 0.94f, 1},        // student
    {rgb(250, 250, 250), rgb(40, 60, 120), rgb(60, 40, 30), 0.92f, 3},    // schoolgirl
    {rgb(150, 120, 90), rgb(100, 90, 80), rgb(200, 200, 200), 0.95f, 4},  // elderly
    {rgb(240, 200, 70), rgb(70, 120, 190), rgb(90, 60, 40), 0.72f, 2},    // child
    {rgb(80, 170, 120), rgb(150, 120, 80), rgb(70, 50, 30), 1.0f, 2},     // hiker
    {rgb(250, 140, 60), rgb(60, 60, 70), rgb(40, 40, 40), 1.02f, 1},      // worker
    {rgb(140, 90, 190), rgb(60, 60, 80), rgb(170, 110, 60), 0.98f, 0},    // tourist
    {rgb(230, 70, 60), rgb(60, 60, 70), rgb(40, 30, 30), 1.0f, 5},        // caller
};

// ---------------------------------------------------------------- more props for the shop items

Mesh fenceStyled(Rgba c, int kind) {
  Mesh m;
  // The wall has neither posts nor rails, so it is finished here and returned early.
  if (kind == 4) {  // brick wall
    m.box({-1.0f, 0, -0.12f}, {1.0f, 0.9f, 0.12f}, c);
    // Four lighter joint lines at 0.2, 0.4, 0.6 and 0.8, standing 0.005 out from the front face.
    for (int r = 0; r < 4; ++r)
      m.box({-1.0f, 0.2f + r * 0.2f, 0.12f}, {1.0f, 0.215f + r * 0.2f, 0.125f}, shade(c, 1.3f));
    return m;
  }
  for (float x : {-0.95f, 0.0f, 0.95f}) m.box({x - 0.05f, 0, -0.05f}, {x + 0.05f, 0.9f, 0.05f}, c);
  // t is half the rail's thickness. Kind 1 gets a single thin rail of 0.03 in its own red; the
  // others get two of 0.08 in the fence's colour. Kinds 0 and 2 have the same shape.
  float t = kind == 1 ? 0.015f : 0.04f;
  Rgba rail = kind == 1 ? rgb(200, 60, 50) : c;
  m.box({-1.0f, 0.7f, -t}, {1.0f, 0.7f + 2 * t, t}, rail);
  if (kind != 1) m.box({-1.0f, 0.35f, -t}, {1.0f, 0.35f + 2 * t, t}, rail);
  // Kind 3 adds a row of six small flowers along the upper rail, alternating between two colours.
  if (kind == 3)
    for (int i = 0; i < 6; ++i)
      m.ball({-0.85f + i * 0.34f, 0.85f, 0}, 0.09f, 2, 5, i % 2 ? pal::red : rgb(240, 140, 200));
  return m;
}

Mesh hedge(Rgba c) {
  Mesh m;
  m.box({-0.9f, 0, -0.35f}, {0.9f, 0.12f, 0.35f}, pal::concreteSide);
  // The balls are 0.6 apart with a radius of 0.42, so they merge into one hedge, and they sink
  // slightly into the trough.
  for (int i = 0; i < 3; ++i) m.ball({-0.6f + i * 0.6f, 0.45f, 0}, 0.42f, 3, 6, c);
  return m;
}

Mesh pathTile(Rgba c, bool stones) {
  Mesh m;
  m.box({-1.0f, 0, -1.0f}, {1.0f, 0.04f, 1.0f}, c);
  // Sixteen stones, 0.4 wide at a step of 0.5, leave joints of 0.1 in which the base shows. A
  // shade of 0.9 or 1.08 alternates as on a chequerboard.
  if (stones)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        m.box({-0.95f + i * 0.5f, 0.04f, -0.95f + j * 0.5f},
              {-0.55f + i * 0.5f, 0.06f, -0.55f + j * 0.5f}, shade(c, (i + j) % 2 ? 0.9f : 1.08f));
  return m;
}

Mesh footbridge() {
  Mesh m;
  for (float x : {-2.0f, 2.0f}) m.box({x - 0.5f, 0, -0.6f}, {x + 0.5f, 3.0f, 0.6f}, pal::steel);
  // The deck rests on the two towers at 3.0, and the railings stand on its edges from 3.2.
  m.box({-2.5f, 3.0f, -0.7f}, {2.5f, 3.2f, 0.7f}, pal::steel);
  m.box({-2.5f, 3.2f, -0.7f}, {2.5f, 3.8f, -0.62f}, pal::white);
  m.box({-2.5f, 3.2f, 0.62f}, {2.5f, 3.8f, 0.7f}, pal::white);
  return m;
}

Mesh lockers() {
  Mesh m;
  m.box({-0.8f, 0, -0.3f}, {0.8f, 1.8f, 0.3f}, pal::steel);
  // Doors 0.34 wide at a step of 0.38 leave dark gaps between them. Where r + c is a multiple of 3
  // the door is orange, which gives diagonal lines.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m.box({-0.75f + c * 0.38f, 0.1f + r * 0.42f, 0.3f},
            {-0.41f + c * 0.38f, 0.48f + r * 0.42f, 0.31f},
            (r + c) % 3 ? shade(pal::steel, 1.15f) : pal::orange);
  return m;
}

Mesh capsuleMachine() {
  Mesh m;
  for (int i = 0; i < 2; ++i) {
    float x = -0.3f + i * 0.6f;
    m.box({x - 0.27f, 0, -0.25f}, {x + 0.27f, 0.8f, 0.25f}, i ? pal::blue : pal::red);
    m.ball({x, 1.05f, 0}, 0.27f, 3, 7, pal::glass);
    m.ball({x, 0.98f, 0.05f}, 0.08f, 2, 5, pal::tileYellow);
  }
  return m;
}

Mesh monument(Rgba c) {
  Mesh m;
  m.box({-0.6f, 0, -0.6f}, {0.6f, 0.3f, 0.6f}, pal::rock);
  // Four sides make a square shaft. It ends at 0.3 + 1.8 = 2.1 with radius 0.18, exactly where the
  // pointed tip below begins with the same radius.
  m.cylinder({0, 0.3f, 0}, 0.3f, 0.18f, 1.8f, 4, c);
  m.cylinder({0, 2.1f, 0}, 0.18f, 0.0f, 0.3f, 4, c);
  return m;
}

Mesh statue(Rgba c) {
  Mesh m;
  m.box({-0.6f, 0, -0.6f}, {0.6f, 0.5f, 0.6f}, pal::white);
  // Lifts the origin onto the plinth's top, so the figure can be modelled from its own feet at y =
  // 0.
  m.setPlace({{0, 0.5f, 0}});
  m.box({-0.2f, 0, -0.15f}, {0.2f, 0.6f, 0.15f}, c);
  m.box({-0.28f, 0.6f, -0.18f}, {0.28f, 1.1f, 0.18f}, c);
  m.ball({0, 1.35f, 0}, 0.25f, 3, 7, c);
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees spread the five spikes of the crown evenly around the head.
    float a = i * 1.2566f;
    m.cylinder({0.16f * std::cos(a), 1.55f, 0.16f * std::sin(a)}, 0.05f, 0.0f, 0.2f, 4, c);
  }
  m.resetPlace();
  return m;
}

Mesh fountain() {
  Mesh m;
  m.cylinder({0, 0, 0}, 1.2f, 1.2f, 0.4f, 12, pal::concrete);
  m.cylinder({0, 0.4f, 0}, 1.05f, 1.05f, 0.0f, 12, pal::water);
  m.cylinder({0, 0.4f, 0}, 0.15f, 0.15f, 0.8f, 6, pal::concrete);
  // The bowl sits on the column's end at 0.4 + 0.8 = 1.2, and the jet rises from the bowl's top at
  // 1.3.
  m.cylinder({0, 1.2f, 0}, 0.5f, 0.5f, 0.1f, 10, pal::concrete);
  m.cylinder({0, 1.3f, 0}, 0.1f, 0.0f, 0.5f, 6, rgb(200, 230, 255));
  return m;
}

Mesh trellis(Rgba flowers) {
  // A pergola hung with flowers (wisteria, wind chimes).
  Mesh m;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-0.6f, 0.6f})
      m.box({x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 2.2f, z + 0.06f}, pal::wood);
  m.box({-1.1f, 2.2f, -0.7f}, {1.1f, 2.3f, 0.7f}, pal::wood);
  // Six bunches hang from the beam's underside at 2.2 down to 1.6, wider at the lower end. Odd and
  // even ones are set at z = 0.15 and -0.15.
  for (int i = 0; i < 6; ++i)
    m.cylinder({-0.8f + i * 0.32f, 1.6f, (i % 2) * 0.3f - 0.15f}, 0.1f, 0.02f, 0.6f, 5, flowers);
  return m;
}

Mesh carriage() {
  Mesh m;
  m.box({-0.8f, 0.5f, -1.2f}, {0.8f, 1.6f, 1.0f}, rgb(250, 200, 220));
  m.cylinder({0, 1.6f, -0.1f}, 0.9f, 0.2f, 0.6f, 8, rgb(240, 140, 180));
  // The wheels' radius equals the height of their axle, 0.45, so they reach down to the ground.
  for (float x : {-0.85f, 0.85f})
    for (float z : {-0.8f, 0.6f})
      m.cylinderX(x - 0.05f, x + 0.05f, 0.45f, z, 0.45f, 10, pal::tileYellow);
  return m;
}

Mesh palm() {
  Mesh m;
  // Leans the trunk toward -x. Its top, 3 long at 8 degrees, comes to x = -0.42 and y = 2.97,
  // which is where the leaves are attached below; the two must change together.
  m.setPlace({{0, 0, 0}, 0, 0, 8});
  m.cylinder({0, 0, 0}, 0.16f, 0.11f, 3.0f, 6, pal::trunk);
  m.resetPlace();
  for (int i = 0; i < 6; ++i) {
    // The tilt is applied before the turn, so every leaf first droops by 25 degrees along its own
    // length and is then swung round the trunk in steps of 60.
    m.setPlace({{-0.4f, 2.95f, 0}, i * 60.0f, 0, -25});
    m.box({0, -0.05f, -0.18f}, {1.3f, 0.05f, 0.18f}, pal::leaf);
  }
  m.resetPlace();
  return m;
}

Mesh ferrisWheel() {
  Mesh m;
  for (float z : {-0.4f, 0.4f}) {
    m.setPlace({{0, 0, z}, 0, 0, 20});
    m.box({-0.1f, 0, -0.05f}, {0.1f, 4.2f, 0.05f}, pal::white);
    m.resetPlace();
    m.setPlace({{0, 0, z}, 0, 0, -20});
    m.box({-0.1f, 0, -0.05f}, {0.1f, 4.2f, 0.05f}, pal::white);
    m.resetPlace();
  }
  const Rgba cabins[] = {pal::red, pal::tileYellow, pal::blue, pal::green};
  // Twelve cabins, 30 degrees apart, on a circle of radius 3.2 around a hub at height 4. The boxes
  // are not rotated, so cabins stay upright all the way round.
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    float x = 3.2f * std::cos(a), y = 4.0f + 3.2f * std::sin(a);
    m.box({x - 0.3f, y - 0.35f, -0.3f}, {x + 0.3f, y + 0.25f, 0.3f}, cabins[i % 4]);
    // A small block halfway between hub and cabin stands in for the spoke: for the top cabin at y
    // = 7.2 it is at (7.2 + 4) / 2 = 5.6.
    m.box({x * 0.5f - 0.05f, (y + 4.0f) * 0.5f - 0.05f, -0.05f},
          {x * 0.5f + 0.05f, (y + 4.0f) * 0.5f + 0.05f, 0.05f}, pal::white);
  }
  return m;
}

Mesh sampleBox() {
  Mesh m;
  m.box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, pal::tileYellow, shade(pal::orange, 1.05f));
  return m;
}

Mesh depotPlatform() {
  Mesh m;
  // Has the footprint and height of platform(), in a slightly darker concrete.
  m.box({-2.5f, 0, -2.5f}, {2.5f, 0.91f, 2.5f}, shade(pal::concrete, 0.95f), pal::concreteSide);
  m.box({-2.5f, 0.91f, 2.2f}, {2.5f, 0.93f, 2.5f}, pal::tileYellow);
  return m;
}

Mesh cedarGrove() {
  Mesh m;
  // The fixed seed gives the same grove on every run; changing the number or order of draws would
  // move the trees.
  Noise n(9);
  for (int i = 0; i < 7; ++i) {
    float x = n.range(-2, 2), z = n.range(-2, 2);
    m.cylinder({x, 0, z}, 0.1f, 0.08f, 0.6f, 5, pal::trunk);
    // The cone starts at 0.5, below the trunk's top at 0.6, so the two overlap. Its height varies
    // per tree from a base of 2.4.
    m.cylinder({x, 0.5f, z}, 0.5f, 0.0f, 2.4f + n.range(0, 0.8f), 6, pal::leafDark);
  }
  return m;
}

Mesh teaField() {
  Mesh m;
  m.box({-2.4f, 0, -2.4f}, {2.4f, 0.05f, 2.4f}, pal::soil);
  // Five hedges along x, one unit apart in z, each 0.5 wide at the foot and 0.3 at the top. The
  // last ends at z = 2.3, inside the soil's edge at 2.4.
  for (int r = 0; r < 5; ++r)
    m.prismX({{-2.2f + r * 1.0f, 0.05f},
              {-1.7f + r * 1.0f, 0.05f},
              {-1.8f + r * 1.0f, 0.5f},
              {-2.1f + r * 1.0f, 0.5f}},
             -2.3f, 2.3f, pal::leaf, pal::leafDark);
  return m;
}

Mesh shrine(Rgba roof) {
  // The hut is the building itself; the red gate is added at z = 2.2 and beyond, clear of the
  // hut's roof, which ends at 1.4.
  Mesh m = hut(pal::cream);
  for (float x : {-1.2f, 1.2f}) m.box({x - 0.1f, 0, 2.2f}, {x + 0.1f, 2.4f, 2.4f}, pal::red);
  m.box({-1.6f, 2.4f, 2.15f}, {1.6f, 2.6f, 2.45f}, pal::red);
  m.box({-1.4f, 2.1f, 2.2f}, {1.4f, 2.2f, 2.4f}, pal::red);
  (void)roof;
  return m;
}

Mesh skiSlope() {
  Mesh m;
  // The outline is a right triangle in (z, y): 3 high at the back, z = -2.4, and falling evenly to
  // the ground at z = 2.4.
  m.prismX({{-2.4f, 0}, {2.4f, 0}, {-2.4f, 3.0f}}, -2.4f, 2.4f, pal::snow, pal::snow);
  for (int i = 0; i < 3; ++i)
    m.cylinder({-1.6f + i * 1.6f, 0, -2.0f}, 0.35f, 0.0f, 1.4f, 6, pal::leafDark);
  return m;
}

Mesh ropeway() {
  Mesh m;
  m.box({-0.15f, 0, -0.15f}, {0.15f, 4.5f, 0.15f}, pal::steel);
  m.box({-1.5f, 4.5f, -0.1f}, {1.5f, 4.6f, 0.1f}, pal::steel);
  m.box({-2.5f, 4.4f, -0.02f}, {2.5f, 4.43f, 0.02f}, pal::black);
  m.box({0.8f, 3.3f, -0.4f}, {1.6f, 4.0f, 0.4f}, pal::red);
  return m;
}

Mesh warehouse(Rgba wall) {
  Mesh m;
  m.box({-2.3f, 0, -1.8f}, {2.3f, 2.6f, 1.8f}, wall);
  // The ridge runs along x at 3.3; the roof extends 0.1 past the walls in both directions.
  m.prismX({{-1.9f, 2.6f}, {1.9f, 2.6f}, {0, 3.3f}}, -2.4f, 2.4f, shade(wall, 0.9f), pal::steel);
  m.box({-1.0f, 0, 1.8f}, {1.0f, 2.0f, 1.83f}, shade(wall, 0.75f));
  return m;
}

Mesh park() {
  Mesh m;
  m.box({-2.4f, 0, -2.4f}, {2.4f, 0.05f, 2.4f}, pal::grassDark);
  m.box({-0.5f, 0.05f, -2.4f}, {0.5f, 0.07f, 2.4f}, pal::sand);
  m.ball({-1.5f, 1.2f, -1.2f}, 0.8f, 3, 7, pal::leaf);
  // The trunk reaches 0.6 and the crown's underside is at 0.4, so the tree holds together.
  m.cylinder({-1.5f, 0, -1.2f}, 0.12f, 0.1f, 0.6f, 5, pal::trunk);
  for (float x : {1.2f, 2.0f}) m.box({x - 0.04f, 0, 0.8f}, {x + 0.04f, 1.5f, 0.88f}, pal::red);
  m.box({1.1f, 1.45f, 0.78f}, {2.1f, 1.55f, 0.9f}, pal::red);
  return m;
}

// ---------------------------------------------------------------- trains
// A car runs along its own z from 0 (front) to -12; the next car hangs at z -12. Its vertices
// pick palette slots: 0 body, 1 stripe, 2 roof, 3 doors, 4 front face, 5 window frames,
// 6 skirt, 7 bogies and pantograph (the eight paintable parts), 8 glass, 9 lamps, 10 underfloor.

enum Slot { BODY, STRIPE, ROOF, DOORS, FRONT, FRAME, SKIRT, BOGIE, GLASS, LAMP, UNDER };

// Head has its driver's end at z = 0 and Tail at z = -12, facing the opposite way; Middle has
// none.
enum class CarEnd { Head, Middle, Tail };

// The enumerator's number is the palette index, so the order of Slot and that of the colour rows
// must stay the same. The slot holds for every following shape, and glow goes back to off unless
// asked for again.
void slot(Mesh& m, Slot s, bool glow = false) { m.setSlot(s, glow); }

// zFace is where the cab meets the body and dir the way it points along z, 1 or -1. The white
// passed to the shapes is a filler: the slot in force decides the colour.
void cab(Mesh& m, float zFace, float dir, bool express) {
  // The driver's end: a face (flat or sloped), a big windscreen and two lamps.
  const float w = 1.3f;
  slot(m, FRONT);
  if (express) {
    // A long low nose: its tip at 1.4 high, rising to the roof line where it meets the body.
    auto slope = [](float d) { return 1.4f + 1.9f * (1.0f - d / 2.4f); };
    // With dir = -1 the outline runs the other way round, which prismX() corrects itself.
    m.prismX({{zFace, 0.9f}, {zFace + dir * 2.4f, 0.9f}, {zFace + dir * 2.4f, 1.4f}, {zFace, 3.3f}},
             -w, w, Rgba(), Rgba());
    slot(m, GLASS, true);
    // The screen follows the slope from 0.5 to 1.2 along the nose, at heights of about 2.90 and
    // 2.35. It stands 0.03 above the surface, while its lower part is sunk into the nose.
    m.prismX({{zFace + dir * 0.5f, slope(0.5f) + 0.03f},
              {zFace + dir * 1.2f, slope(1.2f) + 0.03f},
              {zFace + dir * 1.2f, slope(1.2f) - 0.12f},
              {zFace + dir * 0.5f, slope(0.5f) - 0.12f}},
             -w * 0.7f, w * 0.7f, Rgba(), Rgba());
    slot(m, LAMP, true);
    // The lamps reach 2.42, just past the tip at 2.4. Taking the smaller and larger z is necessary
    // because for a tail the two ends swap, and box() needs them in order.
    for (float x : {-0.8f, 0.8f})
      m.box({x - 0.22f, 1.1f, std::fmin(zFace + dir * 2.34f, zFace + dir * 2.42f)},
            {x + 0.22f, 1.3f, std::fmax(zFace + dir * 2.34f, zFace + dir * 2.42f)}, Rgba());
    return;
  }
  float zo = zFace + dir * 0.02f;
  // Sorts the plate's two depths for box(), as dir may be negative.
  float z0 = std::fmin(zFace, zo), z1 = std::fmax(zFace, zo);
  m.box({-w, 0.9f, z0}, {w, 3.3f, z1}, Rgba());
  slot(m, GLASS, true);
  // A second layer of 0.02 in front of the face plate. Windows, lamps and stripe share it without
  // overlapping, because they occupy separate heights: from 2.0, from 1.3 to 1.5 and from 1.55 to
  // 1.75.
  float zg0 = std::fmin(zo, zo + dir * 0.02f), zg1 = std::fmax(zo, zo + dir * 0.02f);
  m.box({-1.05f, 2.0f, zg0}, {-0.1f, 2.85f, zg1}, Rgba());
  m.box({0.1f, 2.0f, zg0}, {1.05f, 2.85f, zg1}, Rgba());
  slot(m, LAMP, true);
  for (float x : {-0.85f, 0.85f}) m.box({x - 0.15f, 1.3f, zg0}, {x + 0.15f, 1.5f, zg1}, Rgba());
  slot(m, STRIPE);
  m.box({-w, 1.55f, zg0}, {w, 1.75f, zg1}, Rgba());
}

// Builds the car from the body outward, choosing a slot before each group of parts. Everything
// that depends on the car's length uses zFront and zBack, so a shortened express body adapts.
Mesh car(CarEnd end, bool express) {
  Mesh m;
  const float w = 1.3f, len = 12.0f;
  // A sloped nose takes the first 2.4 of a head (or last of a tail) car.
  float zFront = 0, zBack = -len;
  // The nose added by cab() fills the 2.4 removed here, so the tip is back at z = 0 and the car
  // keeps its length of 12 between couplings.
  if (express && end == CarEnd::Head) zFront = -2.4f;
  if (express && end == CarEnd::Tail) zBack = -len + 2.4f;
  slot(m, BODY);
  m.box({-w, 0.9f, zBack}, {w, 3.3f, zFront}, Rgba(), Rgba());
  slot(m, ROOF);
  // The roof narrows from the full width to 0.8 of it over a height of 0.25 and stops 0.1 short of
  // the body at both ends.
  m.prismZ({{-w, 3.3f}, {w, 3.3f}, {w * 0.8f, 3.55f}, {-w * 0.8f, 3.55f}}, zBack + 0.1f,
           zFront - 0.1f, Rgba(), Rgba());
  slot(m, SKIRT);
  m.box({-w + 0.05f, 0.7f, zBack + 0.3f}, {w - 0.05f, 0.9f, zFront - 0.3f}, Rgba());
  slot(m, UNDER);
  m.box({-0.9f, 0.45f, zBack + 3.0f}, {0.9f, 0.7f, zFront - 3.0f}, Rgba());
  slot(m, BOGIE);
  // The bogies keep their places whatever the nose does, since they are not measured from zFront
  // or zBack. Each has two axles, 1.2 apart, with a wheel on either side.
  for (float zc : {-2.2f, -9.8f}) {
    m.box({-1.0f, 0.35f, zc - 1.0f}, {1.0f, 0.7f, zc + 1.0f}, Rgba());
    for (float dz : {-0.6f, 0.6f})
      for (float x : {-0.75f, 0.75f})
        m.cylinderX(x - 0.07f, x + 0.07f, 0.3f, zc + dz, 0.28f, 8, Rgba());
  }
  // Middle cars carry one, and so does a flat-fronted head; express heads and all tails do not.
  // The bogie slot is still in force, so it is painted with that entry.
  if (end == CarEnd::Middle || (!express && end == CarEnd::Head)) {
    // Pantograph on the roof.
    m.box({-0.6f, 3.55f, -5.4f}, {0.6f, 3.65f, -4.6f}, Rgba());
    // Leans the arm 30 degrees toward +z from its foot at 3.65. Its top lands at z = -4.65 and y =
    // 4.26, where the contact bar lies.
    m.setPlace({{0, 3.65f, -5.0f}, 0, 30, 0});
    m.box({-0.05f, 0, -0.05f}, {0.05f, 0.7f, 0.05f}, Rgba());
    m.resetPlace();
    m.box({-0.7f, 4.25f, -4.75f}, {0.7f, 4.3f, -4.65f}, Rgba());
  }
  for (float side : {-1.0f, 1.0f}) {
    // x0 is on the body's wall and x1 0.02 outside it. For the left side x1 is the smaller number,
    // so the pairs are sorted before they go to box().
    float x0 = side * w, x1 = side * (w + 0.02f);
    float lo = std::fmin(x0, x1), hi = std::fmax(x0, x1);
    // The glass forms a further layer, from x1 to 0.015 beyond it, so it lies over doors and
    // frames.
    float xl = std::fmin(x1, x1 + side * 0.015f), xh = std::fmax(x1, x1 + side * 0.015f);
    slot(m, STRIPE);
    m.box({lo, 1.55f, zBack}, {hi, 1.75f, zFront}, Rgba());
    // Doors at z -3 and -9 (the places passengers step off), windows between them.
    for (float zd : {-3.0f, -9.0f}) {
      // Leaves out a door that would not fit on the body. An express head starts at -2.4 and its
      // door at -3 would reach -2.3, so it is dropped; likewise the one at -9 on a tail, whose
      // body ends at -9.6.
      if (zd + 0.7f > zFront || zd - 0.7f < zBack) continue;
      slot(m, DOORS);
      m.box({lo, 0.95f, zd - 0.7f}, {hi + side * 0.005f, 3.0f, zd + 0.7f}, Rgba());
      slot(m, GLASS, true);
      m.box({xl, 2.0f, zd - 0.55f}, {xh, 2.8f, zd - 0.05f}, Rgba());
      m.box({xl, 2.0f, zd + 0.05f}, {xh, 2.8f, zd + 0.55f}, Rgba());
    }
    for (float zw : {-1.2f, -4.9f, -6.0f, -7.1f, -10.8f}) {
      // Windows need 0.2 of wall left at either end. On an express head this drops the one at -1.2
      // and on a tail the one at -10.8; the other cars keep all five.
      if (zw + 0.5f > zFront - 0.2f || zw - 0.5f < zBack + 0.2f) continue;
      slot(m, FRAME);
      // The frame extends 0.1 beyond the glass on all four sides, which leaves a visible border.
      m.box({lo, 1.9f, zw - 0.55f}, {hi + side * 0.01f, 2.9f, zw + 0.55f}, Rgba());
      slot(m, GLASS, true);
      m.box({xl, 2.0f, zw - 0.45f}, {xh, 2.8f, zw + 0.45f}, Rgba());
    }
  }
  // Added last, with the body's actual end as the starting plane, so flat and sloped ends are
  // handled alike.
  if (end == CarEnd::Head) cab(m, zFront, 1.0f, express);
  if (end == CarEnd::Tail) cab(m, zBack, -1.0f, express);
  // Vertices already stored keep their slots; this matters for shapes added to the mesh later.
  m.clearSlot();
  return m;
}

using Colors = std::array<std::array<uint8_t, 4>, 11>;

// Default paint of each train; the player's colours replace entries 0 to 7 on station trains.
const Colors kCommuterGreen = {{{236, 238, 240, 255},
                                {46, 150, 84, 255},
                                {168, 172, 180, 255},
                                {226, 229, 233, 255},
                                {236, 238, 240, 255},
                                {70, 78, 90, 255},
                                {96, 100, 110, 255},
                                {58, 60, 66, 255},
                                {70, 96, 128, 255},
                                {255, 246, 214, 255},
                                {46, 48, 54, 255}}};
// Differs from the green set in entry 1, the stripe, alone.
const Colors kCommuterBlue = {{{236, 238, 240, 255},
                               {52, 110, 200, 255},
                               {168, 172, 180, 255},
                               {226, 229, 233, 255},
                               {236, 238, 240, 255},
                               {70, 78, 90, 255},
                               {96, 100, 110, 255},
                               {58, 60, 66, 255},
                               {70, 96, 128, 255},
                               {255, 246, 214, 255},
                               {46, 48, 54, 255}}};
// Doors and stripe share one red here, and body and front face one cream.
const Colors kLocalCream = {{{246, 230, 196, 255},
                             {200, 70, 60, 255},
                             {120, 110, 104, 255},
                             {200, 70, 60, 255},
                             {246, 230, 196, 255},
                             {110, 84, 70, 255},
                             {90, 84, 80, 255},
                             {58, 56, 54, 255},
                             {78, 96, 118, 255},
                             {255, 240, 200, 255},
                             {46, 46, 48, 255}}};
// Rows follow the order of Slot, as in the other sets: row 0 is the body and row 10 the
// underfloor.
const Colors kExpress = {{{250, 250, 252, 255},
                          {220, 60, 90, 255},
                          {226, 228, 232, 255},
                          {244, 244, 246, 255},
                          {250, 250, 252, 255},
                          {40, 44, 56, 255},
                          {180, 186, 196, 255},
                          {70, 72, 80, 255},
                          {36, 50, 74, 255},
                          {255, 250, 230, 255},
                          {60, 62, 68, 255}}};

// Works on its own copy of the mesh and replaces any palette in it. The colours do not touch the
// geometry: encode() puts them in the trailer.
Mesh painted(Mesh m, const Colors& colors) {
  m.palette.assign(colors.begin(), colors.end());
  return m;
}

// Trains with the same car end and express flag get the same geometry and differ in their palette.
Mesh train(CarEnd end, bool express, const Colors& colors) {
  return painted(car(end, express), colors);
}

}  // namespace

// Builds the models one after another and saves each before the next, so none depends on an
// earlier one. Two names with the same builder and arguments get the same content.
void makeModels(Output& out) {
  save(out, "skydome", skyDome());
  save(out, "ground_plain", ground(plainHeight, 11, false, 11));
  // Own seed, but the seam seed of the first plain ground, so the edges of the two match. The
  // mountain pair below does the same with 21.
  save(out, "ground_plain_b", ground(plainHeight, 12, false, 11));
  save(out, "ground_mountain", ground(mountainHeight, 21, false, 21));
  save(out, "ground_mountain_b", ground(mountainHeight, 22, false, 21));
  save(out, "ground_sea", ground(plainHeight, 31, true, 31));
  save(out, "ground_depot", depotGround());
  save(out, "platform", platform());
  save(out, "track", trackPiece());
  save(out, "crossing", crossing());
  save(out, "arch", arch());
  // The first number sets how far the full shadow reaches and the second its strength: this one
  // has a narrow rim, while the next has a wider rim and a darker middle.
  save(out, "shadow_platform", softSquare(0.42f, 0.7f));
  save(out, "shadow_box", softSquare(0.32f, 0.85f));
  // The train window's beam: a block reaching out from the window along +z, which the node
  // turns to leave the car's side and tips down through the platform's surface.
  save(out, "volume_beam", volume({-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 2.5f}));
  // The roof's shadow space: x -0.51..0.51, z -0.5..0.5, y -1..0, scaled to the canopy by the
  // roof. A touch wider than the canopy, so that the canopy's ends lie inside the volume's sides
  // rather than in them, where the stencil passes would flicker between in and out.
  save(out, "volume_roof", volume({-0.51f, -1.0f, -0.5f}, {0.51f, 0.0f, 0.5f}));
  save(out, "gate_ground", gateGround());
  save(out, "homedoor_panel", doorPanel());
  save(out, "roof_top", roofTop());

  save(out, "gate", gate(false));
  // With ruined set, the colours are fixed by the builder, so none are passed.
  save(out, "gate_ruins", gate(true));
  save(out, "bench", bench());
  save(out, "kiosk", kiosk(false));
  save(out, "kiosk_ruins", kiosk(true));
  save(out, "streetlight", streetLight(false));
  save(out, "streetlight_ruins", streetLight(true));
  save(out, "toilet", toilet());
  save(out, "vending_red", vending(pal::red, false));
  save(out, "vending_blue", vending(pal::blue, false));
  save(out, "vending_white", vending(pal::white, false));
  save(out, "vending_ruins", vending(pal::red, true));
  save(out, "homedoor01", homeDoorFrame());
  save(out, "roof", roofPosts());
  save(out, "road", road());
  // The numbers select the kind of tree: 0 round, 1 conifer and 2 cherry.
  save(out, "ueki04", tree(0));
  save(out, "tree_cone", tree(1));
  save(out, "ueki03", tree(2));
  save(out, "fence", fence());
  save(out, "ekimei01", stationSign());
  save(out, "ueki02", flowerBed());
  save(out, "zakka02", clockPost());
  save(out, "zakka01", trashBin());
  save(out, "ekimei03", infoBoard());
  save(out, "telephone", telephone());

  save(out, "house_a", house(pal::cream, pal::roofRed, 3.6f, 3.0f, 2.0f));
  save(out, "house_b", house(rgb(220, 232, 240), pal::roofBlue, 3.2f, 2.8f, 1.9f));
  save(out, "house_c", house(rgb(236, 214, 190), rgb(90, 90, 100), 4.0f, 3.2f, 2.2f));
  save(out, "building_a", building(rgb(214, 206, 196), 3));
  save(out, "building_b", building(rgb(190, 206, 220), 5));
  save(out, "shop", shop());
  save(out, "field", field());
  save(out, "lighthouse", lighthouse());
  save(out, "beach_hut", hut(rgb(120, 190, 220)));
  save(out, "mountain_hut", hut(pal::wood));
  save(out, "pine", pine());
  save(out, "rock_hill", rockHill());
  save(out, "cursor", cursor());
  save(out, "point", pointMarker());

  // The shop items, the scenery and the themed sets of the master data.
  save(out, "kaisatsu01", gate(false, pal::teal));
  save(out, "kaisatsu02", gate(false, pal::woodDark, pal::wood));
  save(out, "kaisatsu03", gate(false, pal::blue));
  save(out, "kaisatsu04", gate(false, pal::green, pal::cream));
  save(out, "kaisatsu05", gate(false, pal::navy));
  save(out, "kaisatsu06", gate(false, pal::orange));
  save(out, "kaisatsu07", gate(false, pal::red, pal::cream));
  // The third argument, where present, recolours the cabinets; the second colours their tops and,
  // darkened, the sign.
  save(out, "ousama01", gate(false, pal::tileYellow, rgb(150, 60, 160)));
  save(out, "haieki01", gate(true));
  save(out, "baiten01", kiosk(false));
  save(out, "baiten02", kiosk(false, pal::blue));
  save(out, "baiten03", kiosk(false, pal::green, pal::white));
  save(out, "baiten04", kiosk(false, pal::orange));
  save(out, "baiten05", kiosk(false, pal::navy, pal::white));
  save(out, "inshoku01", kiosk(false, pal::navy, pal::wood));
  save(out, "inshoku02", kiosk(false, pal::red, pal::wood));
  save(out, "inshoku03", kiosk(false, pal::woodDark, pal::cream));
  save(out, "inshoku04", kiosk(false, pal::teal, pal::cream));
  save(out, "natsu02", kiosk(false, pal::blue, pal::white));
  save(out, "yofu03", kiosk(false, pal::orange, pal::cream));
  save(out, "meruhen02", kiosk(false, rgb(240, 140, 200), rgb(200, 150, 100)));
  save(out, "haieki02", kiosk(true));
  save(out, "bench01", bench(pal::wood));
  // The second argument leaves out the backrest board.
  save(out, "bench02", bench(pal::woodDark, false));
  save(out, "bench03", bench(pal::green));
  save(out, "bench04", bench(pal::blue));
  save(out, "bench05", bench(pal::red));
  save(out, "natsu03", bench(rgb(200, 60, 50), false));
  save(out, "yofu02", bench(pal::navy));
  save(out, "meruhen03", bench(pal::trunk, false));
  save(out, "ousama02", bench(rgb(170, 40, 60)));
  save(out, "toilet01", toilet(pal::blue, pal::white));
  save(out, "toilet02", toilet());
  save(out, "toilet03", toilet(pal::teal, pal::white));
  save(out, "toilet04", toilet(rgb(240, 140, 180), pal::white));
  save(out, "jihanki01", vending(pal::red, false));
  save(out, "jihanki02", vending(pal::green, false));
  save(out, "jihanki03", vending(pal::blue, false));
  save(out, "jihanki04", vending(pal::white, false));
  save(out, "jihanki05", vending(pal::orange, false));
  // The colour passed to a ruined machine still counts, as it is merely darkened.
  save(out, "haieki04", vending(pal::blue, true));
  save(out, "gaitou01", streetLight(false));
  save(out, "gaitou02", streetLight(false, pal::green));
  // The last number selects the lamp's head: 1 lantern, 2 gas lamp, 3 mushroom, 4 crown; without
  // it the plain one is built.
  save(out, "gaitou03", streetLight(false, pal::black, 2));
  save(out, "gaitou04", streetLight(false, pal::white));
  save(out, "gaitou05", streetLight(false, pal::red));
  save(out, "natsu01", streetLight(false, pal::woodDark, 1));
  save(out, "yofu01", streetLight(false, pal::black, 2));
  save(out, "meruhen01", streetLight(false, pal::white, 3));
  save(out, "ousama03", streetLight(false, pal::tileYellow, 4));
  save(out, "haieki03", streetLight(true));
  save(out, "yane01", roofPosts(pal::wood));
  save(out, "yane02", roofPosts(pal::steel));
  save(out, "yane03", roofPosts());
  save(out, "yane04", roofPosts(pal::navy));
  // The first argument is the housing's height, 1.0 here and 2.2 in the next line against a
  // default of 1.3.
  save(out, "homedoor02", homeDoorFrame(1.0f, pal::green));
  save(out, "homedoor03", homeDoorFrame(2.2f, pal::navy));
  save(out, "denwa01", telephone());
  // All three telephones are the same mesh under separate names.
  save(out, "denwa02", telephone());
  save(out, "denwa03", telephone());
  save(out, "ekimei02", infoBoard());
  save(out, "ekimei04", kiosk(false, pal::teal, pal::white));
  save(out, "ekimei05", infoBoard());
  save(out, "saku01", fenceStyled(pal::wood, 0));
  save(out, "saku02", fenceStyled(pal::white, 1));
  save(out, "saku03", fenceStyled(pal::metal, 2));
  save(out, "saku04", fenceStyled(pal::white, 3));
  save(out, "saku05", fenceStyled(rgb(170, 80, 60), 4));
  save(out, "ueki01", hedge(pal::leaf));
  save(out, "ueki05", trellis(rgb(170, 130, 230)));
  save(out, "michi01", pathTile(pal::ballast, false));
  save(out, "michi02", pathTile(pal::rock, true));
  save(out, "michi03", road());
  save(out, "michi04", footbridge());
  save(out, "zakka03", lockers());
  save(out, "zakka04", infoBoard());
  save(out, "zakka05", capsuleMachine());
  save(out, "zakka06", monument(pal::rock));
  save(out, "zakka07", clockPost());
  save(out, "natsu04", trellis(pal::glass));
  save(out, "yofu04", fountain());
  save(out, "meruhen04", carriage());
  save(out, "ousama04", statue(pal::tileYellow));
  save(out, "depot_platform", depotPlatform());
  save(out, "sample_box", sampleBox());
  save(out, "tea_field_plain", teaField());
  save(out, "park", park());
  save(out, "shrine", shrine(pal::roofRed));
  // The number is the count of floors, which sets the height: 2 floors end at 3.1 and the 8 of the
  // tall building at 11.5, before the parapet.
  save(out, "apartment", building(rgb(236, 226, 206), 2));
  save(out, "school", building(rgb(240, 240, 232), 3));
  save(out, "cinema", warehouse(rgb(150, 60, 70)));
  save(out, "hotel", building(rgb(220, 200, 170), 4));
  save(out, "building_tall", building(rgb(170, 190, 210), 8));
  save(out, "ferris_wheel", ferrisWheel());
  save(out, "house_mountain", house(pal::wood, rgb(90, 90, 100), 3.4f, 3.0f, 1.9f));
  save(out, "cedar_grove", cedarGrove());
  save(out, "tea_field", teaField());
  save(out, "temple", house(pal::cream, rgb(80, 80, 90), 4.4f, 3.4f, 2.0f));
  save(out, "onsen_inn", house(pal::woodDark, rgb(90, 90, 100), 4.6f, 3.6f, 2.4f));
  save(out, "ski_slope", skiSlope());
  save(out, "ropeway", ropeway());
  save(out, "house_sea", house(pal::white, pal::blue, 3.4f, 3.0f, 1.9f));
  save(out, "fisher_hut", hut(rgb(170, 150, 120)));
  save(out, "palm", palm());
  save(out, "warehouse", warehouse(pal::teal));
  save(out, "resort_hotel", building(pal::white, 6));

  // The index goes into the name, so the order of kPeople decides which figure gets which file.
  for (int i = 0; i < 10; ++i) save(out, "person_" + std::to_string(i), person(kPeople[i]));

  struct TrainSet {
    const char* name;
    bool express;
    // A pointer to one of the constant sets above, which exist for the whole run, so the colours
    // are not copied into the table.
    const Colors* colors;
  };
  const TrainSet trains[] = {{"train_green", false, &kCommuterGreen},
                             {"train_blue", false, &kCommuterBlue},
                             {"train_local", false, &kLocalCream},
                             {"train_express", true, &kExpress}};
  // Three files per train, one for each kind of car: the four sets give twelve, such as
  // train_green_head. Longer trains can repeat the middle car.
  for (const TrainSet& t : trains) {
    save(out, std::string(t.name) + "_head", train(CarEnd::Head, t.express, *t.colors));
    save(out, std::string(t.name) + "_middle", train(CarEnd::Middle, t.express, *t.colors));
    save(out, std::string(t.name) + "_tail", train(CarEnd::Tail, t.express, *t.colors));
  }
}

}  // namespace assetgen
