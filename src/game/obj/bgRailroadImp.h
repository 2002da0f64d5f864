/// @file The railroad: one short piece of track drawn again and again along the whole line.
#pragma once

#include <vector>

#include "engine/render/CustomCommand.h"
#include "engine/three/MeshBatch.h"
#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "bgRailroad" (item convention). The first mesh of the model, with the first
/// pass of its material, is drawn kPieces times (in one draw call) along world x from kFirstX in
/// steps of kStep, at the height and depth of the node; the node's own x does not matter. It never
/// goes through the engine's mesh queue and is never left out for lying outside the view. Without a
/// mesh it draws nothing.
class bgRailroadImp : public objBase, public GameMessage {
 public:
  static constexpr int kPieces = 50;
  static constexpr float kFirstX = -50.0f;
  static constexpr float kStep = 5.0f;

  explicit bgRailroadImp(const objItemArgs& args);

  /// Prepares the meshes' uniforms without queueing them, then queues the repeated draw.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 protected:
  ~bgRailroadImp() override = default;

 private:
  void onDraw(const engine::Mat4& transform, uint32_t flags);
  void drawFace(const engine::Mat4& transform);

  engine::CustomCommand m_command;
  std::vector<engine::Mat4> m_places;
  engine::MeshBatch m_pieces;
};

}  // namespace game
