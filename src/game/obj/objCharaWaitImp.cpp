/// @file The waiting crowd at a train door.
#include "game/obj/objCharaWaitImp.h"

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "game/data/DataManager.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Keeps one door's passengers as offsets from the crowd's node in two lists. ACT_Wait nudges
// pending members apart until they can join the settled list, whose size is the guest count. A
// train arrival starts ACT_RideOn, which merges the lists and slides everyone along +z, and a
// departure empties the settled list for the next train. Drawing has two stages: draw prepares the
// variants' meshes and queues one command, and its callback later places and draws the members
// with those meshes.
const zul::StaticInit s_init([] {
  EntryObjClass<objCharaWaitImp, objCharaWaitArgs>("objCharaWait");
});

constexpr float kPi = 3.14159265f;

/// Depth write on and blending off on the first mesh's material: the members are drawn opaque.
void makeOpaque(engine::Sprite3D& model) {
  engine::Mesh* mesh = model.getMeshByIndex(0);
  engine::Material* material = mesh ? mesh->getMaterial() : nullptr;
  if (!material) return;
  material->getRenderState().setDepthWrite(true);
  material->getRenderState().setBlend(false);
}

}  // namespace

zul::Rand2& objCharaWaitImp::random() {
  static zul::Rand2 generator;
  return generator;
}

objCharaWaitImp::objCharaWaitImp(const objCharaWaitArgs& args) {
  registMessage<objCharaWaitImp, msgTrainArrival>();
  registMessage<objCharaWaitImp, msgTrainDeparture>();
  registActionLoop<objCharaWaitImp, ACT_Wait>();
  registActionStart<objCharaWaitImp, ACT_RideOn>();
  registActionLoop<objCharaWaitImp, ACT_RideOn>();

  // The crowd's own model is never drawn: it only gives the box the view test takes.
  create(*args.item, args.parent, args.position, args.rotation);
  m_door = args.door;
  makeOpaque(*this);

  m_command.set3D(true);
  // The callback reads the transform and flags when the command runs, so draw must call init
  // before queuing it.
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };

  DataManager* data = DataManager::getReference();
  const OBJECT* group = data ? data->getObject(kGuestGroup) : nullptr;
  gc::ModelManager* models = gc::ModelManager::getReference();
  if (!group || !models) return;
  for (const OBJ_ITEM& item : group->items) {
    gc::Model* model = models->createModel(item.model, item.modelNo);
    // A variant that failed to load still takes a slot, so the index stays equal to the variant
    // number that modelOf looks up.
    m_models.emplace_back(model);
    if (!model) continue;
    model->release();  // the vector holds the one reference
    makeOpaque(*model);
  }
}

gc::Model* objCharaWaitImp::modelOf(int modelNo) const {
  if (modelNo >= 0 && modelNo < static_cast<int>(m_models.size()) && m_models[modelNo])
    return m_models[modelNo].get();
  // The fallback can itself be null, when the list is empty or the first variant failed, so
  // callers check the result.
  return m_models.empty() ? nullptr : m_models.front().get();
}

void objCharaWaitImp::onExecute(float dt) {
  m_slowFrame = dt > kSlowFrame;
  call::ActionReceiver::execute(dt);
}

void objCharaWaitImp::add(int modelNo, const engine::Vec3& position) {
  const call::Action* current = currentAction();
  // Going on during boarding would reach the change to ACT_Wait below and replace the ride.
  if (isAction<ACT_RideOn>() || (current && current->name == ACT_RideOn().name)) return;
  if (m_slowFrame && static_cast<int>(m_settled.size()) >= kSlowCap) return;
  // y starts at 0 because it holds a hop phase, not a height.
  const CaraData member{modelNo, {position.x, 0.0f, position.z}};
  if (m_settled.empty())
    m_settled.push_back(member);
  else
    m_pending.push_back(member);
  changeAction<ACT_Wait>();
}

void objCharaWaitImp::action(ACT_Wait& act, call::ActionLoop) {
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    zul::math::Vector3& p = it->pos;
    bool crowded = false;
    for (const CaraData& other : m_settled) {
      const float dx = p.x - other.pos.x;
      const float dz = p.z - other.pos.z;
      // Squared distances avoid a root: offsets of 0.3 and 0.3 give 0.18, under 0.25, so the two
      // are too close.
      if (dx * dx + dz * dz >= kSpacing * kSpacing) continue;
      crowded = true;
      // Step away from the one too close, and never toward the track.
      zul::math::Vector3 away{dx, 0.0f, dz >= 0.0f ? -0.1f : dz};
      // The forced -0.1 also keeps the vector from being zero: two passengers on the same spot
      // give (0, 0, -1), a step of one unit per second along -z.
      away = away.normalized();
      p.x += away.x * act.dt;
      p.z += away.z * act.dt;
    }
    // Any step sets the flag, so a member settles only on a pass in which it did not have to move.
    if (crowded) {
      ++it;
      continue;
    }
    // Settling at once makes the next pending member in this same pass keep its distance from this
    // one too.
    m_settled.push_back(*it);
    it = m_pending.erase(it);
  }
  if (m_pending.empty()) call::ActionReceiver::stopAction();
}

void objCharaWaitImp::message(msgTrainArrival&) {
  changeAction<ACT_RideOn>();
  m_boarding = true;
}

void objCharaWaitImp::message(msgTrainDeparture&) {
  m_boarding = false;
  call::ActionReceiver::stopAction();
  m_settled.clear();
}

void objCharaWaitImp::action(ACT_RideOn&, call::ActionStart) {
  for (const CaraData& member : m_pending) m_settled.push_back(member);
  m_pending.clear();
  // The height uses |sin|, which repeats every pi, so a random share of pi spreads the members
  // over the whole hop.
  for (CaraData& member : m_settled) member.pos.y = kPi * random().fractionF();
}

void objCharaWaitImp::action(ACT_RideOn& act, call::ActionLoop) {
  // One unit per second: a member at z -1 passes kInsideTrain after 1.5 seconds and is no longer
  // drawn, but it stays in the guest count until departure.
  for (CaraData& member : m_settled) member.pos.z += act.dt;
}

void objCharaWaitImp::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                           uint32_t flags) {
  if (m_settled.empty()) return;
  const engine::Camera* camera = engine::Camera::getVisitingCamera();
  if (camera && !camera->isVisibleInFrustum(getAABBRecursively())) return;
  // The members bind these meshes' passes later in the frame; their uniforms must be this
  // frame's, lit by this crowd's scene.
  engine::MeshLook look = getMeshLook();
  look.color = m_colour;
  // A lamp that reaches none of the room around the crowd lights none of its figures.
  engine::AABB around = getAABBRecursively();
  around.min -= engine::Vec3(kLampMargin, kLampMargin, kLampMargin);
  around.max += engine::Vec3(kLampMargin, kLampMargin, kLampMargin);
  for (const engine::RefPtr<gc::Model>& model : m_models) {
    engine::Mesh* mesh = model ? model->getMeshByIndex(0) : nullptr;
    if (!mesh) continue;
    look.lightMask = model->getLightMask();
    look.shaderUsesLights = model->getShaderUsesLights();
    look.forceDepthWrite = model->isForceDepthWrite();
    mesh->prepare(look, &around);
  }
  if (!renderer) return;
  m_command.init(getGlobalZOrder(), transform, flags);
  renderer->addCommand(&m_command);
}

void objCharaWaitImp::onDraw(const engine::Mat4& transform, uint32_t) {
  // The phase advances only when the command runs; at 10 radians per second one hop lasts about
  // 0.31 seconds.
  m_hop += engine::Director::instance().getDeltaTime() * kHopRate;
  engine::Mat4 at = transform;
  auto place = [&](const CaraData& member, float height) {
    gc::Model* model = modelOf(member.modelNo);
    engine::Mesh* mesh = model ? model->getMeshByIndex(0) : nullptr;
    if (!mesh) return;
    // Only the translation is replaced, so members share the crowd's rotation while their offsets
    // stay along the world axes; the height replaces the node's own y.
    at.m[12] = transform.m[12] + member.pos.x;
    at.m[13] = height;
    at.m[14] = transform.m[14] + member.pos.z;
    drawMesh(mesh, at);
  };
  for (const CaraData& member : m_pending)
    place(member, std::fabs(std::sin(member.pos.y + m_hop)) * kHopHeight);
  for (const CaraData& member : m_settled) {
    if (member.pos.z > kInsideTrain) continue;
    place(member, m_boarding ? std::fabs(std::sin(member.pos.y + m_hop)) * kHopHeight : 0.0f);
  }
}

void objCharaWaitImp::drawMesh(engine::Mesh* mesh, const engine::Mat4& matrix) {
  engine::Material* material = mesh->getMaterial();
  engine::Technique* technique = material ? material->getTechnique() : nullptr;
  engine::Pass* pass = technique ? technique->getPassByIndex(0) : nullptr;
  if (!pass) return;
  material->getRenderState().applyCulling();
  pass->bind(matrix);
  engine::gl::drawElements(mesh->getPrimitiveType(), static_cast<int>(mesh->getIndexCount()),
                           mesh->getIndexFormat(), 0);
  engine::Renderer& renderer = engine::Director::instance().getRenderer();
  renderer.addDrawnBatches(1);
  renderer.addDrawnVertices(mesh->getIndexCount());
  pass->unbind();
}

}  // namespace game
