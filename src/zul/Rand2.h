/// @file A Mersenne Twister (MT19937) per source file, reseeded from the system's random source.
#pragma once

#include <cstdint>
#include <random>

namespace zul {

class Rand2 {
 public:
  /// Seeds with the default 5489, then reseeds with one 32-bit value from "/dev/urandom".
  Rand2();
  /// The next MT19937 output. Callers reduce it: index = draw % n, fraction = draw * 2^-32.
  std::uint32_t operator()() { return static_cast<std::uint32_t>(m_engine()); }
  std::uint32_t get() { return (*this)(); }
  /// A fraction in [0, 1).
  double fraction() { return get() * (1.0 / 4294967296.0); }
  /// A fraction in [0, 1) in single precision.
  float fractionF() { return fractionOf(get()); }
  /// A draw times 2^-32 in float. The highest draws round up to 1.0f; they give the largest
  /// float below 1 instead, so the fraction never reaches 1.
  static float fractionOf(std::uint32_t draw) {
    const float value = static_cast<float>(draw) * (1.0f / 4294967296.0f);
    return value < 1.0f ? value : 0x1.fffffep-1f;
  }
  void seed(std::uint32_t value) { m_engine.seed(value); }

 private:
  std::mt19937 m_engine;
};

}  // namespace zul
