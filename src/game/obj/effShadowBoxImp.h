/// @file The box shadow: a flat dark box under a placed object that fades in through the
/// morning, is darkest at noon, fades out in the afternoon and is hidden at night.
#pragma once

#include <vector>

#include "engine/render/CustomCommand.h"
#include "engine/three/MeshBatch.h"
#include "game/obj/effBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "effShadowBox"; reads the scale of its creation arguments.
class effShadowBoxImp : public effBase, public GameMessage {
 public:
  /// Darkest opacity, at noon.
  static constexpr float kNoonOpacity = 200.0f;

  explicit effShadowBoxImp(const effArgs& args);

  /// Follows the clock between 06:00 and 18:00; outside it the opacity stays as it was.
  void onExecute(float dt) override;

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  /// Box shadows look alike but for where they lie: those of one colour, opacity and picture
  /// are drawn together in one call per render pass, by the first of them the pass visits.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 protected:
  ~effShadowBoxImp() override;

 private:
  void drawShared();

  // As the carrier of a shared draw: every shadow that joined it.
  engine::CustomCommand m_sharedCommand;
  std::vector<engine::Mat4> m_sharedPlaces;
  engine::MeshBatch m_shared;
};

}  // namespace game
