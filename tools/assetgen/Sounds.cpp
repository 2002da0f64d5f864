/// @file Every sound of the game: the effects, the ambient loops and the music.
#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Output.h"
#include "Sound.h"

namespace assetgen {
namespace {

// Holds one recipe function per kind of sound and renders them all from two tables in makeSounds.
// A recipe creates a Sound of fixed length, layers tones and noise in it and returns it; save then
// finishes the edges, sets the peak and writes the WAV data. Since the peak is set last, gains
// inside a recipe only balance its layers against each other. Fixed seeds drive the random
// choices, and pitches in the music are semitones from A4, so 12 stands for 880 Hz.
float noteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// Fading comes first so that the peak is measured on the final samples. A loop is left unfaded,
// because fades would put a dip at its seam.
void save(Output& out, const std::string& path, Sound& s, bool loop) {
  if (!loop) s.fadeEdges();
  s.normalize(loop ? 0.6f : 0.8f);
  out.write(path, s.wav());
}

// A soft wooden click for buttons.
Sound push() {
  Sound s(0.12f);
  s.tone(0, 0.09f, 1400, 0.6f, Wave::Sine, 0.001f, 0.02f, 0.0f, 0.02f, 900);
  s.noise(0, 0.02f, 0.3f, 5000, 800, 11, 0.001f, 0.015f);
  return s;
}

// Rising two-note chime.
Sound chime(float a, float b, float length, float gain = 0.5f) {
  Sound s(length);
  s.tone(0, length * 0.6f, a, gain, Wave::Sine, 0.002f, 0.12f, 0.1f, 0.05f);
  // The second note starts at 18% and ends at 98% of the length, so it always fits the buffer.
  s.tone(length * 0.18f, length * 0.8f, b, gain, Wave::Sine, 0.002f, 0.2f, 0.1f, 0.1f);
  s.tone(length * 0.18f, length * 0.8f, b * 2, gain * 0.25f, Wave::Sine, 0.002f, 0.1f, 0.0f, 0.1f);
  return s;
}

// Coins: a bright cascade.
Sound coins(float length, int count, uint32_t seed) {
  Sound s(length);
  Noise n(seed);
  for (int i = 0; i < count; ++i) {
    // The 0.25 held back leaves room for the last coin: with 0.7 s and 5 coins they start 0.09 s
    // apart, the last by about 0.39, and it ends by 0.61.
    float t = (length - 0.25f) * i / count + n.range(0, 0.03f);
    float f = n.range(1800, 2600);
    s.tone(t, 0.22f, f, 0.35f, Wave::Sine, 0.001f, 0.05f, 0.0f, 0.05f);
    s.tone(t, 0.15f, f * 1.5f, 0.15f, Wave::Sine, 0.001f, 0.03f, 0.0f, 0.05f);
  }
  return s;
}

// A murmur of a syllable, for talk lines.
Sound talk() {
  Sound s(0.14f);
  s.tone(0, 0.12f, 520, 0.5f, Wave::Triangle, 0.005f, 0.05f, 0.3f, 0.04f, 600);
  return s;
}

// A telephone ringing twice.
Sound phone() {
  Sound s(2.4f);
  for (int burst = 0; burst < 2; ++burst)
    for (int i = 0; i < 10; ++i) {
      // Ten pulses of 45 ms, one every 50 ms, make a ring of half a second. The second ring is
      // over at about 1.7 s and the rest stays silent as the pause.
      float t = burst * 1.2f + i * 0.05f;
      s.tone(t, 0.045f, 1250, 0.4f, Wave::Square, 0.002f, 0.5f, 0.8f, 0.005f);
      s.tone(t, 0.045f, 1600, 0.25f, Wave::Square, 0.002f, 0.5f, 0.8f, 0.005f);
    }
  return s;
}

// Steady rain: wide band noise with a slow swell.
Sound rain() {
  Sound s(8.5f);
  // No attack or release here: makeLoop needs the noise at full level at both ends to blend them
  // evenly.
  s.noise(0, 8.5f, 0.6f, 6000, 400, 21, 0.0f, 0.0f, 0.13f, 0.3f);
  Noise n(22);
  for (int i = 0; i < 240; ++i)
    s.noise(n.range(0, 8.3f), 0.03f, n.range(0.1f, 0.3f), 9000, 2500, 100 + i, 0.001f, 0.02f);
  // Called after the drops are in, so that drops in the last half second are blended into the
  // start too. 8 s remain.
  s.makeLoop(0.5f);
  return s;
}

// A gust: a noise swell with a moving cut-off, heard once.
Sound wind() {
  Sound s(4.0f);
  s.noise(0, 4.0f, 0.7f, 700, 120, 31, 1.4f, 1.8f, 0.3f, 0.4f);
  // The cut-offs are constant; the gust turns brighter and duller because this higher band joins
  // at 0.5 s and is gone by 3.5 s, inside the longer low one.
  s.noise(0.5f, 3.0f, 0.3f, 1800, 600, 32, 1.0f, 1.5f, 0.7f, 0.6f);
  return s;
}

// Mountain ambience: a breeze bed with birds by day, fewer in the evening, crickets at night.
Sound mountain(int period) {
  // One second more than is heard, used up by makeLoop, which leaves 11.5 s.
  Sound s(12.5f);
  s.noise(0, 12.5f, 0.25f, 500, 80, 41 + period, 0, 0, 0.09f, 0.5f);
  Noise n(50 + period);
  // 1 gives the quick rising calls, 2 the slower falling pairs, and any other value the crickets.
  if (period == 1) {
    for (int i = 0; i < 14; ++i) {
      float t = n.range(0.2f, 11.5f), f = n.range(2600, 3600);
      for (int k = 0; k < 3; ++k)
        s.tone(t + k * 0.13f, 0.1f, f, 0.3f, Wave::Sine, 0.005f, 0.05f, 0.4f, 0.03f, f * 1.25f);
    }
  } else if (period == 2) {
    for (int i = 0; i < 5; ++i) {
      float t = n.range(0.5f, 11.0f), f = n.range(1200, 1600);
      s.tone(t, 0.5f, f, 0.25f, Wave::Sine, 0.02f, 0.2f, 0.5f, 0.1f, f * 0.8f);
      s.tone(t + 0.6f, 0.6f, f * 0.9f, 0.2f, Wave::Sine, 0.02f, 0.2f, 0.5f, 0.1f, f * 0.7f);
    }
  } else {
    for (float t = 0.1f; t < 12.0f; t += n.range(0.35f, 0.6f))
      for (int k = 0; k < 4; ++k)
        s.tone(t + k * 0.035f, 0.025f, 4300, 0.12f, Wave::Sine, 0.002f, 0.01f, 0.5f, 0.005f);
  }
  s.makeLoop(1.0f);
  return s;
}

// Surf: slow waves washing in and out.
Sound waves(uint32_t seed, float period) {
  // The extra second is the overlap of makeLoop, so the loop lasts exactly three periods.
  Sound s(period * 3 + 1.0f);
  // For a period of 3.2 the fourth wave starts at 9.1 s and is cut by the buffer's end at 10.6.
  // Its part after 9.6 is what makeLoop blends into the start.
  for (int i = 0; i < 4; ++i)
    s.noise(i * period - 0.5f, period + 0.8f, 0.6f, 1200, 90, seed + i, period * 0.45f,
            period * 0.5f);
  s.noise(0, period * 3 + 1.0f, 0.12f, 400, 60, seed + 9);
  s.makeLoop(1.0f);
  return s;
}

// Rails: a rumble with the clack of wheels over joints.
Sound trainRun(float length, float clackEvery, float fadeIn, float fadeOut, uint32_t seed) {
  Sound s(length);
  s.noise(0, length, 0.5f, 400, 40, seed, fadeIn, fadeOut, 0.0f, 0.0f);
  // Stopping 0.3 s early leaves room for the second clack, which ends 0.17 s after t.
  for (float t = 0.2f; t < length - 0.3f; t += clackEvery) {
    float g = 0.5f;
    // The clacks follow the same ramps as the rumble, so both approach and leave together. With a
    // fadeIn of 1.5, a clack at 0.62 s gets 0.5 * 0.62 / 1.5, about 0.21.
    if (t < fadeIn) g *= t / fadeIn;
    if (length - t < fadeOut) g *= (length - t) / fadeOut;
    // Taking the seed from the time gives the clacks different noise; the 7 added below separates
    // the two of a pair.
    s.noise(t, 0.05f, g, 2500, 300, seed + static_cast<uint32_t>(t * 100), 0.002f, 0.04f);
    s.noise(t + 0.12f, 0.05f, g, 2500, 300, seed + 7 + static_cast<uint32_t>(t * 100), 0.002f,
            0.04f);
  }
  return s;
}

// The rumble starts fading at 2.2 s, the squeal ends at 2.5 and the air sets in at 2.4, so the
// layers hand over without a gap.
Sound trainStop() {
  Sound s(3.0f);
  s.noise(0, 3.0f, 0.35f, 350, 40, 61, 0.05f, 0.8f);
  s.tone(0.3f, 2.2f, 2100, 0.12f, Wave::Sine, 0.3f, 2.0f, 0.7f, 0.5f, 1900);  // brake squeal
  s.noise(2.4f, 0.5f, 0.3f, 3000, 1500, 62, 0.01f, 0.45f);  // air release
  return s;
}

Sound trainStart() {
  Sound s(3.5f);
  // With a sustain of 1 the decay has no effect and the level holds until the release. The pitch
  // climbs evenly, passing 350 Hz halfway.
  s.tone(0, 3.5f, 180, 0.25f, Wave::Saw, 0.3f, 3.0f, 1.0f, 0.6f, 520);  // motor whine up
  s.noise(0, 3.5f, 0.3f, 400, 40, 71, 0.8f, 0.5f);
  return s;
}

Sound door() {
  Sound s(1.6f);
  s.noise(0, 0.3f, 0.4f, 4000, 1500, 81, 0.01f, 0.25f);  // air
  s.noise(0.25f, 1.0f, 0.35f, 900, 150, 82, 0.05f, 0.2f);  // sliding
  // Starts at 1.25 s, just when the sliding ends; move the two together.
  s.noise(1.25f, 0.08f, 0.6f, 2000, 200, 83, 0.002f, 0.06f);  // thump
  return s;
}

Sound bell() {
  Sound s(3.0f);
  for (int i = 0; i < 6; ++i) {
    s.tone(i * 0.45f, 0.8f, 880, 0.4f, Wave::Sine, 0.002f, 0.25f, 0.1f, 0.2f);
    // 2.76 is not a whole multiple, which gives the metallic ring. It has no sustain and dies
    // before the main tone.
    s.tone(i * 0.45f, 0.8f, 880 * 2.76f, 0.1f, Wave::Sine, 0.002f, 0.1f, 0.0f, 0.2f);
  }
  return s;
}

Sound clapping() {
  Sound s(2.5f);
  Noise n(91);
  for (int i = 0; i < 60; ++i)
    s.noise(n.range(0, 2.1f), 0.04f, n.range(0.3f, 0.6f), 3500, 700, 200 + i, 0.001f, 0.035f);
  return s;
}

/// A little tune: chords, a bass, a melody over a pentatonic scale and a soft beat, lasting
/// bars x 4 beats.
Sound music(int rootFromA4, float bpm, int bars, uint32_t seed, bool gentle) {
  const float beat = 60.0f / bpm;
  // The 2 s after the last bar belong to the closing chord.
  const float length = bars * 4 * beat + 2.0f;
  Sound s(length);
  Noise n(seed);
  // Major scale steps and a cheerful progression (I V vi IV, or I vi IV V).
  const int scale[] = {0, 2, 4, 5, 7, 9, 11};
  const int progA[] = {0, 4, 5, 3}, progB[] = {0, 5, 3, 4};
  // An odd seed selects progB, so changing a seed can change the harmony as well as the melody.
  const int* prog = (seed & 1) ? progB : progA;
  const int penta[] = {0, 2, 4, 7, 9};
  // Position on a ladder of ten notes, 0 to 9, covering the five pentatonic steps over two
  // octaves. It carries on from bar to bar.
  int last = 2;
  for (int bar = 0; bar < bars; ++bar) {
    int degree = prog[bar % 4];
    float t0 = bar * 4 * beat;
    int chordRoot = rootFromA4 + scale[degree];
    // Chord notes are every second scale step; past the seventh they wrap round and go up an
    // octave. Degree 5 gives 9, 12 and 16 semitones above the root, a minor triad.
    int third = rootFromA4 + scale[(degree + 2) % 7] + ((degree + 2) >= 7 ? 12 : 0);
    int fifth = rootFromA4 + scale[(degree + 4) % 7] + ((degree + 4) >= 7 ? 12 : 0);
    // Pad
    for (int note : {chordRoot, third, fifth})
      s.tone(t0, 4 * beat, noteHz(note - 12), gentle ? 0.10f : 0.07f, Wave::Triangle, 0.08f,
             1.0f, 0.7f, 0.2f);
    // Bass on beats 1 and 3
    for (int b = 0; b < 4; b += 2)
      s.tone(t0 + b * beat, beat * 1.6f, noteHz(chordRoot - 24), 0.22f, Wave::Sine, 0.01f, 0.3f,
             0.5f, 0.1f);
    // Melody: eighth notes with rests, moving by small steps.
    for (int e = 0; e < 8; ++e) {
      // A rest leaves last alone, so the melody resumes from the note before it.
      if (n.unit() < (gentle ? 0.45f : 0.3f)) continue;
      // The cast cuts toward zero, so everything between -1 and 1 becomes 0 and repeating the note
      // is the likeliest step.
      int step = static_cast<int>(n.range(-2, 3));
      last = last + step;
      // Turns back at the ends instead of sticking there, and keeps the index valid: from 9 a step
      // of 2 gives 11, which becomes 8.
      if (last < 0) last = 1;
      if (last > 9) last = 8;
      // Position 7 is the second octave, third step: 12 + 4 = 16 semitones above the root.
      int note = rootFromA4 + 12 * (last / 5) + penta[last % 5];
      float d = beat * (n.unit() < 0.3f ? 1.0f : 0.5f);
      s.tone(t0 + e * beat * 0.5f, d, noteHz(note), 0.16f, gentle ? Wave::Sine : Wave::Square,
             0.005f, 0.15f, 0.4f, 0.05f);
    }
    if (!gentle)
      for (int b = 0; b < 8; ++b) {
        // Bar and half beat enter the seed, so the ticks within a track differ. Those between the
        // beats are softer.
        s.noise(t0 + b * beat * 0.5f, 0.04f, b % 2 ? 0.05f : 0.08f, 9000, 5000,
                seed * 131 + bar * 8 + b, 0.001f, 0.03f);
        // 0 and 4 are beats 1 and 3, where the bass plays too.
        if (b % 4 == 0)
          s.tone(t0 + b * beat * 0.5f, 0.15f, 120, 0.3f, Wave::Sine, 0.001f, 0.05f, 0.0f, 0.05f,
                 50);
      }
  }
  // The final chord rings out.
  float end = bars * 4 * beat;
  // A major chord on the root, so the tune closes at home whichever progression it used.
  for (int note : {rootFromA4, rootFromA4 + 4, rootFromA4 + 7})
    s.tone(end, 2.0f, noteHz(note), 0.12f, Wave::Sine, 0.01f, 0.6f, 0.2f, 0.6f);
  return s;
}

}  // namespace

void makeSounds(Output& out) {
  struct Effect {
    const char* path;
    // A plain function pointer: recipes with parameters are wrapped in lambdas, which must not
    // capture anything.
    Sound (*make)();
    // Set it exactly for recipes that end with makeLoop; otherwise save would fade the seam or
    // leave a one-shot's edges unfaded.
    bool loop;
  };
  const Effect effects[] = {
      {"sound/se/push.mp3", push, false},
      {"sound/se/attr.mp3", [] { return chime(880, 1318.5f, 0.45f); }, false},
      {"sound/se/gold.m4a", [] { return coins(0.7f, 5, 3); }, false},
      {"sound/se/gold2.m4a", [] { return coins(1.2f, 10, 4); }, false},
      {"sound/se/talk.mp3", talk, false},
      {"sound/se/phone_calling.mp3", phone, false},
      {"sound/se/rain1.m4a", rain, true},
      {"sound/se/wind_01.mp3", wind, false},
      {"sound/se/mountain1.m4a", [] { return mountain(1); }, true},
      {"sound/se/mountain2.m4a", [] { return mountain(2); }, true},
      {"sound/se/mountain3.m4a", [] { return mountain(3); }, true},
      {"sound/se/wave_01.mp3", [] { return waves(101, 3.2f); }, true},
      {"sound/se/wave_02.mp3", [] { return waves(202, 4.1f); }, true},
      {"sound/se/train-pass1.mp3", [] { return trainRun(5.0f, 0.42f, 1.5f, 2.0f, 301); }, false},
      {"sound/se/train-pass2.mp3", [] { return trainRun(4.0f, 0.36f, 0.3f, 1.0f, 302); }, false},
      {"sound/se/train-stop1.mp3", trainStop, false},
      {"sound/se/train-start2.mp3", trainStart, false},
      {"sound/se/train-door1.mp3", door, false},
      {"sound/se/train-bell1.mp3", bell, false},
      {"sound/se/clapping_short.mp3", clapping, false},
  };
  for (const Effect& e : effects) {
    Sound s = e.make();
    save(out, e.path, s, e.loop);
  }
  struct Track {
    const char* path;
    // Semitones from A4; -9 is middle C, about 261.6 Hz.
    int root;
    float bpm;
    // The counts are multiples of 4, so the progression is complete before the closing chord.
    int bars;
    uint32_t seed;
    bool gentle;
  };
  // Music is at least half a minute long: the ending waits for its track to finish.
  const Track tracks[] = {
      {"sound/bgm/main_event.mp3", -9, 112, 20, 7, false},
      {"sound/bgm/ending.mp3", -4, 84, 24, 8, true},
      {"sound/bgm/event_daily.mp3", -7, 100, 16, 9, false},
      {"sound/bgm/event_rain.mp3", -11, 76, 12, 10, true},
  };
  for (const Track& t : tracks) {
    Sound s = music(t.root, t.bpm, t.bars, t.seed, t.gentle);
    // Saved as a one-shot, since music ends on a chord instead of running back into its start. The
    // first track lasts 80 beats at 112 bpm plus 2 s, about 44.9 s.
    save(out, t.path, s, false);
  }
}

}  // namespace assetgen
