/// @file Sounds synthesised in code: tones with envelopes, filtered noise, seamless loops,
/// written as 16-bit mono WAV data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

class Sound {
 public:
  static constexpr int kRate = 22050;

  explicit Sound(float seconds);

  float seconds() const { return static_cast<float>(m_s.size()) / kRate; }

  /// A note from start for length seconds: attack, then exponential decay toward sustain
  /// level, released over the last release seconds. freqEnd slides the pitch.
  void tone(float start, float length, float freq, float gain, Wave wave = Wave::Sine,
            float attack = 0.005f, float decay = 0.2f, float sustain = 0.6f,
            float release = 0.05f, float freqEnd = 0.0f);
  /// Noise through a one-pole low-pass (cutoff in Hz) and optional high-pass, with a linear
  /// attack and release; gain may swell with a slow wobble of the given rate.
  void noise(float start, float length, float gain, float lowCut, float highCut, uint32_t seed,
             float attack = 0.01f, float release = 0.05f, float wobbleHz = 0.0f,
             float wobbleDepth = 0.0f);
  /// Makes the sound loop without a click: the last overlap seconds are faded into the first
  /// and then cut off, so the end runs straight into the start.
  void makeLoop(float overlap);
  /// Scales the whole sound so that its peak is at the given level.
  void normalize(float peak = 0.8f);
  /// Short fades at both ends, for one-shot sounds.
  void fadeEdges(float seconds = 0.004f);

  /// RIFF WAVE, PCM, 16 bits, mono.
  std::string wav() const;

 private:
  std::vector<float> m_s;
};

}  // namespace assetgen
