/// @file Stencil effects: a closed volume that is never drawn as geometry but paints its colour
/// on whatever scene surface lies inside it (the shadow under a roof, a train window's light).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AABB.h"
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/three/MeshBatch.h"
#include "game/obj/effBase.h"

namespace game {

/// The volume's meshes are prepared by the 3D sprite draw (colour, opacity) and then drawn by
/// one custom command at the effect's global Z order, three times over:
///   1. into the stencil only, front faces counting up where they pass the depth test;
///   2. into the stencil only, back faces counting down where they pass;
///   3. front faces again in colour where the count is at least 1, clearing it on the way.
/// So the stencil is 1 exactly where a surface lies between the volume's front and back, and is
/// back to 0 everywhere once the effect is done. The effects rely on the station scene's
/// bracket around Z order 2: face culling and the stencil test on before, depth writes and the
/// usual state back after. Volumes are never culled against the view.
///
/// Effects of one look that the renderer would draw one straight after another draw as one
/// run: the first one's command draws the volumes of all in the same three passes. Only volumes
/// whose bounds lie apart from every other in the run join it, and only when all of them lie wholly
/// between the camera's near and far planes, so each surface is inside one volume at most and the
/// run paints exactly what the effects would each have painted.
class effStencilBase : public effBase {
 public:
  static constexpr float kGlobalZOrder = 2.0f;

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

  /// The three passes over the run; run by the custom command when the renderer reaches it.
  void onDraw();
  /// Every mesh once per copy of every effect in the run, with the given face culled: one draw
  /// call per mesh and pass.
  void drawFace(uint32_t face, bool depthWrite);
  /// How many effects the command queued by this one draws (itself included); 0 for an effect
  /// that has only been drawn in the runs of others.
  size_t getRunSize() const { return m_run.size(); }

  const engine::CustomCommand& getCommand() const { return m_command; }

 protected:
  effStencilBase() = default;
  ~effStencilBase() override;

  /// The shared set-up after effBase::create: global Z order, colour, opacity, blend function
  /// (on every mesh) and scale.
  void setLook(const engine::Color3B& color, uint8_t opacity, const engine::BlendFunc& blend,
               const engine::Vec3& scale);

  /// World-space shifts of the copies drawn in each pass; the first is the volume itself.
  virtual const std::vector<engine::Vec3>& copies() const;

 private:
  struct Member {
    const effStencilBase* effect;
    engine::Mat4 transform;
    engine::AABB reach;  // the world bounds of all its copies
  };
  /// The world bounds of the volume's copies at that transform.
  engine::AABB reachAt(const engine::Mat4& transform) const;
  /// Whether the effect at that reach may be drawn in this one's run.
  bool takes(const effStencilBase& other, const engine::AABB& reach) const;
  /// Whether an effect queued now would be drawn straight after this one's run.
  bool stillNext(const std::vector<engine::RenderCommand*>& queue);

  engine::CustomCommand m_command;
  std::vector<Member> m_run;  // this effect first
  bool m_runOpen = false;     // whether others may still join the run
  size_t m_queuedAt = 0;      // the command's place in its pass's queue
  size_t m_checkedUpTo = 0;   // the queue before this is known to hold nothing in between
  std::vector<engine::Mat4> m_places;
  std::vector<engine::MeshBatch> m_copies;  // by mesh
};

}  // namespace game
