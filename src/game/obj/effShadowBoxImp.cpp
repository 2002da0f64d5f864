/// @file The box shadow.
#include "game/obj/effShadowBoxImp.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Draws the box shadows of a frame in as few calls as it can and sets their opacity from the game
// clock. The first shadow of a look in a render pass becomes the carrier: it queues one command
// and collects the transforms of the later ones. When the renderer reaches that command,
// drawShared draws them all. Morning and night messages only switch visibility, while onExecute
// sets the opacity.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] { EntryEffClass<effShadowBoxImp>("effShadowBox"); });

/// The shadows that share one draw this frame, one carrier for each render pass and look; the
/// list holds one frame's carriers, and a carrier leaves it when it goes.
struct SharedSlot {
  std::uint64_t frame = 0;
  const engine::RenderPassInfo* pass = nullptr;
  const engine::MeshData* mesh = nullptr;
  const engine::Texture2D* texture = nullptr;
  engine::Color4F color;
  effShadowBoxImp* carrier = nullptr;
};
std::vector<SharedSlot>& sharedSlots() {
  static std::vector<SharedSlot> slots;
  return slots;
}

/// Null before the data manager is up.
const GameStatus* currentStatus() { return game::currentGameStatus(); }
}  // namespace

effShadowBoxImp::effShadowBoxImp(const effArgs& args) {
  create(args);
  setScaleX(args.scale.x);
  setScaleY(args.scale.y);
  setScaleZ(args.scale.z);
  setContentSize(engine::Size(args.scale.x, args.scale.z));
  setColor(engine::Color3B::BLACK);
  // Starts fully transparent; the first onExecute between 06:00 and 18:00 gives it a real opacity.
  setOpacity(0);
  m_sharedCommand.set3D(true);
  m_sharedCommand.setTransparent(true);
  m_sharedCommand.func = [this] { drawShared(); };
  registMessage<effShadowBoxImp, msgMorningCall>();
  registMessage<effShadowBoxImp, msgNightCall>();
  // Made at any hour, the shadow shows that hour's state at once; later changes come from the
  // clock's broadcasts.
  const GameStatus* status = currentStatus();
  // Without a game status the shadow takes the morning branch and starts visible.
  if (status && status->isNightTime()) {
    msgNightCall night;
    callMessage(night);
  } else {
    msgMorningCall morning;
    callMessage(morning);
  }
}

effShadowBoxImp::~effShadowBoxImp() {
  auto& slots = sharedSlots();
  // Slots hold plain pointers, so a carrier destroyed in mid-frame must leave the list before
  // another shadow adds its place to it.
  slots.erase(std::remove_if(slots.begin(), slots.end(),
                             [this](const SharedSlot& slot) { return slot.carrier == this; }),
              slots.end());
}

void effShadowBoxImp::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                           uint32_t flags) {
  engine::Mesh* mesh = getMeshByIndex(0);
  const engine::RenderPassInfo* pass = renderer ? renderer->getCurrentPass() : nullptr;
  // Sharing needs a current pass and one visible, blended mesh without forced depth writes;
  // anything else takes the ordinary sprite draw. The count is tested before the mesh is used, so
  // a missing mesh is not dereferenced.
  if (!pass || getMeshCount() != 1 || !mesh->isVisible() ||
      !mesh->getMaterial()->getRenderState().blend || isForceDepthWrite()) {
    engine::Sprite3D::draw(renderer, transform, flags);
    return;
  }
  const engine::MeshLook look = getMeshLook();
  mesh->prepare(look);
  const std::uint64_t frame = engine::Director::instance().getTotalFrames();
  const engine::MeshData* data = &mesh->getMeshData();
  auto& slots = sharedSlots();
  // The list holds slots of one frame only, so looking at the first is enough to tell that all are
  // stale.
  if (!slots.empty() && slots.front().frame != frame) slots.clear();
  SharedSlot* slot = nullptr;
  for (SharedSlot& s : slots) {
    if (s.pass == pass && s.mesh == data && s.texture == mesh->getTexture() &&
        s.color == look.color) {
      slot = &s;
      break;
    }
  }
  if (!slot) {
    slots.push_back(SharedSlot{frame, pass, data, mesh->getTexture(), look.color, this});
    slot = &slots.back();
    m_sharedPlaces.clear();
    // The command's own transform is the identity because each entry in m_sharedPlaces already
    // carries a full transform.
    m_sharedCommand.init(getGlobalZOrder(), engine::Mat4::IDENTITY, flags);
    // Blended draws go farthest first: the shared one stands where its carrier lies.
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    const engine::Vec3 eye =
        camera ? camera->getNodeToWorldTransform().getTranslation() : engine::Vec3();
    m_sharedCommand.setDepth(camera ? eye.distance(transform.transformPoint(data->aabb.getCenter()))
                                    : 0.0f);
    renderer->addCommand(&m_sharedCommand);
  }
  // The carrier adds itself here too. Shadows may join after the command is queued, because the
  // list is not read until drawShared runs.
  slot->carrier->m_sharedPlaces.push_back(transform);
}

void effShadowBoxImp::drawShared() {
  engine::Mesh* mesh = getMeshByIndex(0);
  engine::Material* material = mesh ? mesh->getMaterial() : nullptr;
  engine::Pass* pass = material ? material->getTechnique()->getPassByIndex(0) : nullptr;
  if (!pass) return;
  material->getRenderState().applyCulling();
  // Uses the carrier's mesh and material for every place, which holds because joining required the
  // same mesh data, texture and colour.
  m_shared.set(mesh->getMeshData(), m_sharedPlaces);
  m_shared.draw(*pass);
}

void effShadowBoxImp::onExecute(float) {
  const GameStatus* status = currentStatus();
  if (!status) return;
  if (const auto opacity = dayShadowOpacity(status->time)) setOpacity(*opacity);
}

void effShadowBoxImp::message(msgMorningCall&) { setVisible(true); }

void effShadowBoxImp::message(msgNightCall&) { setVisible(false); }

}  // namespace game
