/// @file Synthesised sounds.
#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Mixes tones and filtered noise into one buffer of float samples, whose length the constructor
// fixes, and turns it into WAV bytes. tone and noise add to what is already there and drop
// whatever runs past the end. makeLoop, normalize and fadeEdges rework the finished mix, so they
// come after the generators.
constexpr float kTwoPi = 6.28318530718f;

// Phase counts cycles, not radians; whole cycles are dropped.
float waveAt(Wave w, float phase) {
  float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
      return p < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}

void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

Sound::Sound(float seconds) : m_s(static_cast<size_t>(seconds * kRate), 0.0f) {}

void Sound::tone(float start, float length, float freq, float gain, Wave wave, float attack,
                 float decay, float sustain, float release, float freqEnd) {
  // A negative start is moved to 0 and the note keeps its full length.
  size_t s0 = static_cast<size_t>(std::max(0.0f, start) * kRate);
  size_t n = static_cast<size_t>(length * kRate);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < m_s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env;
    if (t < attack)
      env = t / attack;
    else
      env = sustain + (1 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4f));
    float left = length - t;
    if (left < release) env *= left / release;
    float f = freqEnd > 0 ? freq + (freqEnd - freq) * (t / length) : freq;
    // Summing the steps keeps the wave continuous while the pitch slides; f times t would
    // overshoot the slide.
    phase += f / kRate;
    m_s[s0 + i] += gain * env * waveAt(wave, static_cast<float>(phase));
  }
}

void Sound::noise(float start, float length, float gain, float lowCut, float highCut,
                  uint32_t seed, float attack, float release, float wobbleHz,
                  float wobbleDepth) {
  size_t s0 = static_cast<size_t>(std::max(0.0f, start) * kRate);
  size_t n = static_cast<size_t>(length * kRate);
  // Xorshift never leaves 0, so a zero seed would give no noise.
  uint32_t x = seed ? seed : 1u;
  // lowCut is the low-pass cutoff, so the upper edge of the band; highCut is the lower edge.
  float lpA = 1 - std::exp(-kTwoPi * lowCut / kRate);
  float hpA = highCut > 0 ? 1 - std::exp(-kTwoPi * highCut / kRate) : 0;
  float lp = 0, hp = 0;
  for (size_t i = 0; i < n && s0 + i < m_s.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    float white = static_cast<float>(x >> 8) / 8388608.0f - 1.0f;
    lp += lpA * (white - lp);
    float v = lp;
    if (hpA > 0) {
      hp += hpA * (lp - hp);
      v = lp - hp;
    }
    float t = static_cast<float>(i) / kRate;
    float env = 1;
    if (t < attack) env = t / attack;
    float left = length - t;
    if (left < release) env *= left / release;
    // Swings the gain between 1 - wobbleDepth and 1: a depth of 0.3 gives 0.7 to 1.
    if (wobbleHz > 0) env *= 1 - wobbleDepth * 0.5f * (1 + std::sin(kTwoPi * wobbleHz * t));
    m_s[s0 + i] += gain * env * v;
  }
}

void Sound::makeLoop(float overlap) {
  size_t o = static_cast<size_t>(overlap * kRate);
  // Head and tail must not overlap, or the blend would read samples it has already changed.
  if (o * 2 >= m_s.size()) return;
  // With 8.5 s and an overlap of 0.5, keep is 176400. Sample 0 becomes old sample 176400, the
  // natural successor of the new last one.
  size_t keep = m_s.size() - o;
  for (size_t i = 0; i < o; ++i) {
    float w = static_cast<float>(i) / o;  // 0 at the start: the tail fades out over the head
    m_s[i] = m_s[i] * w + m_s[keep + i] * (1 - w);
  }
  m_s.resize(keep);
}

void Sound::normalize(float peak) {
  float m = 0;
  for (float v : m_s) m = std::max(m, std::fabs(v));
  // Silence has no peak to divide by.
  if (m <= 0) return;
  for (float& v : m_s) v *= peak / m;
}

void Sound::fadeEdges(float seconds) {
  size_t n = std::min(m_s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float w = static_cast<float>(i) / n;
    m_s[i] *= w;
    m_s[m_s.size() - 1 - i] *= w;
  }
}

std::string Sound::wav() const {
  std::string out = "RIFF";
  uint32_t data = static_cast<uint32_t>(m_s.size() * 2);
  // The RIFF size leaves out the first 8 of the 44 header bytes.
  put32(out, 36 + data);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, data);
  for (float v : m_s) {
    float c = std::clamp(v, -1.0f, 1.0f);
    // -1 becomes -32767, stored as the bytes 01 80.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

}  // namespace assetgen
