/// @file The edit mode's range icons: flat sprites on the station that show which train doors
/// each exit serves, what the lamps light and the rain covers shelter, and which facilities
/// overlap; the same pass renews every facility's lit and sheltered flags.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace game {

/// Every icon lies flat (turned -90 degrees about x) at scale 0.01 with camera mask 2, as a
/// child of the owner's node; none is made or destroyed per frame, they are only shown, hidden
/// and moved. The light, alert and rain lists hold one icon per facility and door present when
/// the icons were made, and grow by one each with addOne(); should a list run short, the icons
/// it lacks are not shown.
class EditRangeIcons {
 public:
  static constexpr const char* kDoorImage = "img/2d/raid.png";
  static constexpr const char* kLightImage = "img/2d/light.png";
  static constexpr const char* kAlertImage = "img/2d/bikuri.png";
  static constexpr const char* kRainImage = "img/2d/umbrella.png";
  /// The icons added while editing.
  static constexpr const char* kAddedLightImage = "debug/light_bulb.png";
  static constexpr const char* kAddedAlertImage = "debug/star.png";
  static constexpr float kScale = 0.01f;
  static constexpr float kPulseScale = 0.013f;
  /// A door tagged this is reached by a lamp or a rain cover.
  static constexpr int kDoorLit = 1;

  /// One door icon per train door point of the path network, then the light, alert and rain
  /// icons for the facilities and doors there are now.
  void create(engine::Node* owner);
  /// One more light, alert and rain icon (a facility was bought or taken away).
  void addOne();
  /// Clears and renews every facility's lit and sheltered flags and its overlap flag, then
  /// shows the icons that tell them.
  void update();

  const std::vector<engine::Sprite*>& doorIcons() const { return m_door; }
  const std::vector<engine::Sprite*>& lightIcons() const { return m_light; }
  const std::vector<engine::Sprite*>& alertIcons() const { return m_alert; }
  const std::vector<engine::Sprite*>& rainIcons() const { return m_rain; }

 private:
  /// A hidden flat icon under the owner; null when the picture cannot be loaded.
  engine::Sprite* makeIcon(const char* image);
  void addLight(const char* image, bool fading);
  void addAlert(const char* image, unsigned repeats);
  void addRain();

  engine::Node* m_owner = nullptr;
  // The owner's children: they live and die with the owner's node.
  std::vector<engine::Sprite*> m_door;
  std::vector<engine::Sprite*> m_light;
  std::vector<engine::Sprite*> m_alert;
  std::vector<engine::Sprite*> m_rain;
};

}  // namespace game
