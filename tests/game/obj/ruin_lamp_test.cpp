/*
 * Runs ruined lamps through time and checks how they glow and flicker. The glow test works by day,
 * records the darkest and brightest colour of each light and sprite over a cycle, and compares
 * them with the full colour and 0.3 of it. The flicker tests advance a street light ruin in frames
 * of 0.02 seconds and follow its burst timer and its scheduled flicker callback. The clock is set
 * before a ruin is made, so that it starts in the right state for day or night.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "game/obj/LampFixture.h"
#include "game/obj/objStreetLightImp.h"

namespace {

using engine::Color3B;

class RuinLampTest : public stationtest::LampTest {
 protected:
  /// The darkest and brightest colour each node shows over one whole glow cycle, after the
  /// first step has left the colour it started with.
  struct Range {
    // The range starts inside out, so the first sample replaces both ends.
    Color3B low{255, 255, 255};
    Color3B high{0, 0, 0};
  };
  std::vector<Range> sample(const std::vector<engine::Node*>& nodes) {
    std::vector<Range> ranges(nodes.size());
    // These first 0.2 seconds are left unrecorded, so the starting colour does not widen the
    // range.
    run(0.2f, 0.005f);
    // 800 steps of 0.005 make 4 seconds. Steps this small land close enough to the peak and the
    // low point for the tolerance in near.
    for (int i = 0; i < 800; ++i) {
      run(0.005f, 0.005f);
      for (size_t n = 0; n < nodes.size(); ++n) {
        const Color3B c = nodes[n]->getColor();
        Range& r = ranges[n];
        r.low = Color3B(std::min(r.low.r, c.r), std::min(r.low.g, c.g), std::min(r.low.b, c.b));
        r.high = Color3B(std::max(r.high.r, c.r), std::max(r.high.g, c.g), std::max(r.high.b, c.b));
      }
    }
    return ranges;
  }
  static Color3B dim(const Color3B& c) {
    // The cast drops the fraction: 255 * 0.3 is 76.5 and gives 76.
    return Color3B(static_cast<uint8_t>(c.r * 0.3f), static_cast<uint8_t>(c.g * 0.3f),
                   static_cast<uint8_t>(c.b * 0.3f));
  }
  static bool near(const Color3B& a, const Color3B& b) {
    // The channels widen to int before the subtraction, so a negative difference does not wrap.
    // The 2 allows for rounding and for samples that just miss the extremes.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }
};

TEST_F(RuinLampTest, EachRuinGlowsItsOwnPartsInTheColourItsModelGives) {
  struct Case {
    const char* program;
    const char* model;
    // The full colour each part glows in; none when it does not glow.
    std::optional<Color3B> point;
    std::optional<Color3B> spot;
    std::optional<Color3B> sprite;
  };
  // Where a model has both lights, the sprite takes the spot colour in the first program and the
  // point colour in the other two. The vending machine leaves its spot light alone, and the street
  // light glows through its sprite only.
  const Case cases[] = {
      {"objKiyosukuImpRuins", "lamp", kPoint, kSpot, kSpot},
      {"objKiyosukuImpRuins", "pointLamp", kPoint, {}, kPoint},
      {"objKiyosukuImpRuins", "spotLamp", {}, kSpot, kSpot},
      {"objKiyosukuImpRuins", "dark", {}, {}, {}},
      {"objVendingMachineRuins", "lamp", kPoint, {}, kPoint},
      {"objVendingMachineRuins", "spotLamp", {}, {}, kSpot},
      {"objVendingMachineRuins", "dark", {}, {}, {}},
      {"objStreetLightRuins", "lamp", {}, {}, kPoint},
      {"objStreetLightRuins", "spotLamp", {}, {}, kSpot},
      {"objStreetLightRuins", "dark", {}, {}, {}},
  };
  status->time = 720.0f;  // by day: no start-up flicker and no bursts get in the way
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.model);
    gc::Model* ruin = make(c.program, c.model);
    ASSERT_NE(ruin, nullptr);
    std::vector<engine::Node*> nodes;
    std::vector<std::optional<Color3B>> expected;
    // A light the model lacks is left out of both lists, so a node and its expected colour always
    // share one index.
    if (gc::GcPointLight* p = game::lamp::pointLight(*ruin)) {
      nodes.push_back(p);
      expected.push_back(c.point);
    }
    if (gc::GcSpotLight* s = game::lamp::spotLight(*ruin)) {
      nodes.push_back(s);
      expected.push_back(c.spot);
    }
    nodes.push_back(sprite(ruin));
    expected.push_back(c.sprite);
    ASSERT_NE(nodes.back(), nullptr);

    std::vector<Color3B> before;
    // Taken before time moves on. A part that does not glow must match this colour exactly at both
    // ends of its range.
    for (engine::Node* n : nodes) before.push_back(n->getColor());
    const std::vector<Range> ranges = sample(nodes);
    for (size_t i = 0; i < nodes.size(); ++i) {
      SCOPED_TRACE(i);
      if (expected[i]) {
        EXPECT_TRUE(near(ranges[i].high, *expected[i]));
        EXPECT_TRUE(near(ranges[i].low, dim(*expected[i])));
      } else {
        EXPECT_EQ(ranges[i].low, before[i]);
        EXPECT_EQ(ranges[i].high, before[i]);
      }
    }
    // Removed so that the next case runs with its own ruin alone.
    ruin->removeFromParent();
  }
}

class RuinFlickerTest : public RuinLampTest {
 protected:
  // Null until makeRuin runs, and flickering reads through it, so each test sets the clock and
  // calls makeRuin first.
  game::objStreetLightRuinsImp* ruin = nullptr;
  static constexpr float kDt = 0.02f;

  void makeRuin() {
    ruin = static_cast<game::objStreetLightRuinsImp*>(make("objStreetLightRuins"));
    ASSERT_NE(ruin, nullptr);
  }
  // A burst counts as running for as long as its callback stays scheduled on the ruin.
  bool flickering() const { return ruin->isScheduled(game::objStreetLightRuinsImp::kFlickerKey); }
};

TEST_F(RuinFlickerTest, ByDayTheRuinNeverFlickers) {
  status->time = 720.0f;
  makeRuin();
  const LampState before = state(ruin);
  // 1000 frames cover 20 seconds, more than three times the longest wait between bursts at night.
  for (int i = 0; i < 1000; ++i) {
    run(kDt, kDt);
    ASSERT_FALSE(flickering());
  }
  EXPECT_EQ(ruin->getBurstTimer(), 0.0f);
  const LampState after = state(ruin);
  EXPECT_EQ(after.point, before.point);
  EXPECT_EQ(after.sprites, before.sprites);
}

TEST_F(RuinFlickerTest, AtNightBurstsComeEveryFourToSixSecondsUntilMorning) {
  status->time = 1200.0f;
  makeRuin();
  EXPECT_TRUE(state(ruin).point);

  // The first night frame only starts the count; the second one starts a burst.
  run(kDt, kDt);
  EXPECT_FALSE(flickering());
  run(kDt, kDt);
  ASSERT_TRUE(flickering());
  EXPECT_GE(ruin->getBurstRemaining(), 0.5f);
  EXPECT_LE(ruin->getBurstRemaining(), 1.5f);

  // The first burst began on the second frame, at 0.04 seconds.
  std::vector<float> starts = {kDt * 2.0f};
  bool sawLit = false;
  bool sawDark = false;
  float last = ruin->getBurstTimer();
  for (float t = kDt * 3.0f; t < 40.0f; t += kDt) {
    run(kDt, kDt);
    // The timer runs down between bursts, so a rise since the last frame means it was refilled for
    // a new burst.
    if (ruin->getBurstTimer() > last) starts.push_back(t);
    if (flickering()) {
      // A burst lasts at most 1.5 seconds after its first tick.
      EXPECT_LT(t - starts.back(), 1.5f + 0.2f + 2.0f * kDt);
      if (state(ruin).point) {
        sawLit = true;
      } else {
        sawDark = true;
      }
    }
    last = ruin->getBurstTimer();
  }
  // Even with the longest waits the seventh burst starts at about 0.04 + 6 * 6 = 36.04 seconds,
  // inside the 40 seconds run.
  ASSERT_GE(starts.size(), 7u);
  for (size_t i = 1; i < starts.size(); ++i) {
    SCOPED_TRACE(i);
    // Starts are seen at whole frames only, so each gap may be off by up to one and a half frames,
    // or 0.03 seconds.
    EXPECT_GE(starts[i] - starts[i - 1], 4.0f - kDt * 1.5f);
    EXPECT_LE(starts[i] - starts[i - 1], 6.0f + kDt * 1.5f);
  }
  // A burst has to switch the lamp both ways; one that left it lit or dark throughout would fail
  // here.
  EXPECT_TRUE(sawLit);
  EXPECT_TRUE(sawDark);

  // Morning in the middle of a burst turns the lamp off for good: the burst's last tick sees
  // the day and ends it, and the count stands still through the day.
  while (!flickering()) run(kDt, kDt);
  // A burst lasts at least 0.5 seconds, so 0.1 seconds in, the morning message still falls in the
  // middle of it.
  run(0.1f, kDt);
  morning();
  EXPECT_FALSE(state(ruin).point);
  const float timer = ruin->getBurstTimer();
  // Gives the running burst time for its last tick, since the loop below demands that no flicker
  // is scheduled from its first frame on.
  run(0.2f, kDt);
  // 500 frames make 10 seconds, longer than the longest wait of 6, so a count that still ran would
  // start a burst.
  for (int i = 0; i < 500; ++i) {
    run(kDt, kDt);
    ASSERT_FALSE(flickering());
    ASSERT_FALSE(state(ruin).point);
    ASSERT_FALSE(state(ruin).sprites);
  }
  EXPECT_EQ(ruin->getBurstTimer(), timer);
}

}  // namespace
