/// @file The railroad.
#include "game/obj/bgRailroadImp.h"

#include "engine/render/Renderer.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "game/obj/MeshCopies.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<bgRailroadImp, objItemArgs>("bgRailroad"); });
}  // namespace

bgRailroadImp::bgRailroadImp(const objItemArgs& args) {
  create(args);
  m_command.set3D(true);
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };
}

void bgRailroadImp::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                         uint32_t flags) {
  // The pieces bind the first mesh's pass later in the frame; its colour, texture and light
  // uniforms must be this frame's.
  const engine::MeshLook look = getMeshLook();
  for (const auto& mesh : getMeshes())
    mesh->draw(nullptr, getGlobalZOrder(), transform, flags, look);
  if (!renderer || !hasMesh()) return;
  m_command.init(getGlobalZOrder(), transform, flags);
  renderer->addCommand(&m_command);
}

void bgRailroadImp::onDraw(const engine::Mat4& transform, uint32_t) { drawFace(transform); }

void bgRailroadImp::drawFace(const engine::Mat4& transform) {
  MeshCopies copies;
  if (!copies.begin(getMeshByIndex(0))) return;
  // The pieces never move on their own: they are mapped into one buffer, made again only when
  // the node's transform changes, and drawn with one call.
  m_places.resize(kPieces);
  for (int i = 0; i < kPieces; ++i) {
    m_places[i] = transform;
    m_places[i].m[12] = kFirstX + kStep * static_cast<float>(i);
  }
  m_pieces.set(getMeshByIndex(0)->getMeshData(), m_places);
  m_pieces.draw(*copies.getPass());
}

}  // namespace game
