/// @file One mesh of a 3D sprite.
#include "engine/three/Mesh.h"

#include <cmath>
#include <new>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/three/LightBinding.h"

namespace engine {

// Makes one mesh of a shared model ready to draw and queues it. draw() works out the world bounds
// and hands them to prepare(), which gathers the scene's lights, picks the program variant that
// leaves out lamps too far or too dark to matter, and writes colour, texture and lights into the
// program state of each pass. Only then does draw() queue a command with the depth and order it is
// to be sorted by. The geometry belongs to the model, which the mesh keeps alive through its
// shared pointer.
Mesh* Mesh::create(std::shared_ptr<const ModelData> model, size_t index) {
  if (!model || index >= model->meshes.size()) return nullptr;
  Material* material = Material::create(model, index);
  if (!material) return nullptr;
  auto* mesh = new (std::nothrow) Mesh();
  if (!mesh) return nullptr;
  mesh->m_model = std::move(model);
  mesh->m_index = index;
  mesh->m_material = material;
  mesh->autorelease();
  return mesh;
}

ProgramState* Mesh::getProgramState() const {
  Pass* pass = m_material->getTechnique()->getPassByIndex(0);
  return pass ? pass->getProgramState() : nullptr;
}

// All passes share this one state, so what prepare() writes for one pass holds for the others too.
void Mesh::setProgramState(ProgramState* state) {
  for (const RefPtr<Pass>& pass : m_material->getTechnique()->getPasses())
    pass->setProgramState(state);
}

namespace {

// Adds up the gap on each axis, which is 0 where the point lies between the box's sides. For a box
// from 0 to 10 on every axis, the point (13, 14, 5) has gaps 3, 4 and 0 and so distance 5; a point
// inside gives 0.
float distanceToBox(const Vec3& p, const AABB& box) {
  auto axis = [](float v, float lo, float hi) { return v < lo ? lo - v : v > hi ? v - hi : 0.0f; };
  const float dx = axis(p.x, box.min.x, box.max.x);
  const float dy = axis(p.y, box.min.y, box.max.y);
  const float dz = axis(p.z, box.min.z, box.max.z);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// Whether a lamp of that colour, place and inverse range lights anything in the box.
bool lampReaches(const Vec3& color, const Vec3& position, float rangeInverse, const AABB& box) {
  // A colour with no positive part adds no light at any distance. Otherwise a range of 10 gives an
  // inverse of 0.1: a box 8 away yields 0.8 and is reached, one 12 away yields 1.2 and is not.
  if (color.x <= 0.0f && color.y <= 0.0f && color.z <= 0.0f) return false;
  // No range: the lamp reaches everywhere.
  return rangeInverse <= 0.0f || distanceToBox(position, box) * rangeInverse < 1.0f;
}

}  // namespace

const std::string& Mesh::variantFor(LampTerms terms, bool textured) {
  // Lamp terms by index, each untextured and then textured.
  static const std::string kNames[8] = {std::string(kSunOnly) + "," + kNoTexture,
                                        kSunOnly,
                                        std::string(kNoSpot) + "," + kNoTexture,
                                        kNoSpot,
                                        std::string(kNoPoint) + "," + kNoTexture,
                                        kNoPoint,
                                        kNoTexture,
                                        ""};
  // Relies on the order of the LampTerms values: PointOnly is 1, so with a texture the index is 1
  // * 2 + 1 = 3, kNoSpot. The enum and the table must change together.
  return kNames[static_cast<int>(terms) * 2 + (textured ? 1 : 0)];
}

void Mesh::prepare(const MeshLook& look, const AABB* worldBounds) {
  const Color4F& base = data().baseColor;
  Vec4 color(look.color.r * base.r, look.color.g * base.g, look.color.b * base.b,
             look.color.a * base.a);
  LightUniforms lights;
  // A mask of 0 makes the draw unlit even when the shader could use lights.
  bool lit = look.shaderUsesLights && look.lightMask != 0;
  if (lit) {
    // Kept from mesh to mesh: the lights are gathered for every lit draw of every frame.
    static std::vector<BaseLight*> s_lights;
    // The list is shared by all meshes and refilled here, so two threads must not run prepare() at
    // once.
    lightsOfScene(look.scene, s_lights);
    lights = bindLights(s_lights, look.lightMask, data().hasNormals);
  }
  // Without bounds a lit draw keeps every lamp term.
  LampTerms terms = LampTerms::Both;
  if (lit && data().hasNormals && worldBounds) {
    // A kind can be present with no light bound to it; its colour is then zero and lampReaches()
    // drops the term.
    const bool point = lights.hasPoint && lampReaches(lights.pointColor, lights.pointPosition,
                                                      lights.pointRangeInverse, *worldBounds);
    const bool spot = lights.hasSpot && lampReaches(lights.spotColor, lights.spotPosition,
                                                    lights.spotRangeInverse, *worldBounds);
    terms = point ? (spot ? LampTerms::Both : LampTerms::PointOnly)
                  : (spot ? LampTerms::SpotOnly : LampTerms::None);
  }
  // Stored for unlit draws as well, so the getters do not report an earlier lit draw.
  m_lampTerms = terms;
  m_lights = lights;
  for (const RefPtr<Pass>& pass : m_material->getTechnique()->getPasses()) {
    ProgramState* state = pass->getProgramState();
    if (!state) continue;
    state->setVariant(variantFor(lit ? terms : LampTerms::Both, m_texture.get() != nullptr));
    static const std::string kColor = GLProgram::UNIFORM_COLOR, kHasTexture = "u_hasTexture",
                             kTexture = GLProgram::UNIFORM_TEXTURE;
    state->setUniform(kColor, color);
    state->setUniform(kHasTexture, m_texture ? 1.0f : 0.0f);
    state->setUniformTexture(kTexture, m_texture.get());
    if (lit) applyLightUniforms(lights, *state);
  }
}

void Mesh::draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags,
                const MeshLook& look) {
  const AABB bounds = data().aabb.transformed(transform);
  prepare(look, &bounds);
  // Tested after prepare(), so a hidden mesh or a call without a renderer still updates the
  // program states and the lamp terms.
  if (!renderer || !m_visible) return;
  // The renderer is given this command's address, so it comes from the mesh's own pool and not
  // from the stack.
  MeshCommand& command = m_commands.next();
  command.init(globalZOrder, this, transform, flags, look.forceDepthWrite);
  const RenderState& state = m_material->getRenderState();
  command.setTransparent(state.blend);
  // Blended meshes are drawn farthest first and opaque ones nearest first, measured to the
  // middle of the mesh; a mesh around the camera (the sky) can hide nothing and goes last.
  const Camera* camera = Camera::getVisitingCamera();
  Vec3 eye = camera ? camera->getNodeToWorldTransform().getTranslation() : Vec3();
  command.setDepth(camera ? eye.distance(transform.transformPoint(data().aabb.getCenter())) : 0.0f);
  using Order = RenderCommand::OpaqueOrder;
  Order order = Order::Queue;
  // Sorting by distance is kept to opaque meshes that write depth and pass only nearer (or equal)
  // fragments, where the depth buffer settles what is seen whatever the order. The rest stay in
  // Queue order, as do draws without a camera, which have no eye to measure from.
  if (camera && !state.blend && state.depthTest &&
      (state.depthFunc == gl::LESS || state.depthFunc == gl::LEQUAL) &&
      (state.depthWrite || look.forceDepthWrite))
    order = look.drawnAfterOpaque || bounds.containsPoint(eye) ? Order::Surrounding
                                                               : Order::NearestFirst;
  command.setOpaqueOrder(order);
  renderer->addCommand(&command);
}

}  // namespace engine
