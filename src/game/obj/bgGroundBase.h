/// @file The grounds: the large model under a station or the depot, made the same way for
/// every terrain, that also gives its terrain its sounds and movement.
#pragma once

#include <string>
#include <vector>

#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"

namespace engine {
class Sprite;
}

namespace zul {
class Rand2;
}

namespace game {

/// Whatever position it is given, a ground lies at (0, -1.91, 0).
///
/// Sound: when the ground's scene starts to leave, every sound stops, music included, so the
/// scene goes quiet before the next one enters and starts its own; from then on the ground
/// plays nothing more. The ground itself is destroyed only after the next scene has entered,
/// so its destruction stops just the loops it started (already silent after a scene change),
/// never what the new scene plays.
class bgGroundBase : public objBase, public GameMessage {
 public:
  static constexpr float kGroundY = -1.91f;
  /// The second copy of the model that carries the ground on along x.
  static constexpr float kCopyX = 100.0f;
  static constexpr const char* kWavePicture = "model/billbord/wave.png";

  /// The generator the plain and the sea draw from.
  static zul::Rand2& random();
  /// A draw in [0, 1] in single precision (a 32-bit draw times 2^-32, which can round to 1).
  static float uniform();

  /// Null for the depot ground or when the copy could not be made.
  gc::Model* getCopy() const { return m_copy; }
  /// Whether the ground's scene has started to leave and the sound was stopped.
  bool isSilenced() const { return m_silenced; }

  void onExitTransitionDidStart() override;

 protected:
  static constexpr int kNoCopy = -1;

  bgGroundBase() = default;
  ~bgGroundBase() override;

  /// The shared construction: the item's model placed at the ground's height and, unless
  /// copyVariantOffset is kNoCopy, the copy made from the item's variant plus that offset.
  void build(const objItemArgs& args, int copyVariantOffset);

  /// Plays through the audio manager unless the ground is silenced; loops are remembered so
  /// that the ground can stop them. gc::AudioManager::kInvalidSound when nothing plays.
  unsigned int playOwn(const std::string& file, bool loop);
  void stopOwn(unsigned int id);

  /// A flat sprite of the wave picture under the ground, or null (logged once per ground) when
  /// the picture is missing.
  engine::Sprite* makeWaveSprite();
  bool hasWavePicture() const { return !m_noWavePicture; }
  /// What the station's light (its sun and its ambient together) makes of white; white where
  /// no such light is.
  static engine::Color3B worldLight();
  /// The wave-picture sprites are flat and unlit: each frame they take the world's light, so
  /// that foam and streaks darken with the evening instead of glowing white in the night.
  void lightWaveSprites();
  std::string pieceName() const;

 private:
  gc::Model* m_copy = nullptr;  // a child
  std::vector<unsigned int> m_loops;
  bool m_silenced = false;
  bool m_noWavePicture = false;
};

}  // namespace game
