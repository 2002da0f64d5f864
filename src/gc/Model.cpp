/// @file The game's 3D model node.
#include "gc/Model.h"

#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/three/BillBoard.h"
#include "gc/LightManager.h"
#include "gc/ModelManager.h"

namespace gc {
namespace {

/// A number field of the light mask.
struct Field {
  // Mask of the field in place; shift is the position of its lowest bit, so the two must describe
  // the same bits.
  uint32_t bits;
  unsigned shift;
};
// The same places as in the light manager. A mask of 0x00030110 binds ambient 1, directional 1 and
// point 3.
constexpr Field kAmbientField{0x000000F0u, 4};
constexpr Field kDirectionField{0x0000FF00u, 8};
constexpr Field kPointField{0x00FF0000u, 16};
constexpr Field kSpotField{0xFF000000u, 24};
constexpr uint32_t kKindBits = 0x0000000Fu;

uint32_t withNumber(uint32_t mask, Field field, int number) {
  // Putting point number 3 into 0x110 gives 0x30110. Number 0 just clears the field, which unbinds
  // the kind.
  return (mask & ~field.bits) | ((static_cast<uint32_t>(number) << field.shift) & field.bits);
}

/// The shader of the description and its compiled program, or null for either when missing.
const SHADER* shaderOf(const MODEL& model, engine::GLProgram** program) {
  *program = nullptr;
  ModelManager* models = ModelManager::getReference();
  const SHADER* shader = models ? models->getShader(model.shader) : nullptr;
  if (shader) *program = engine::ProgramCache::instance().getProgram(shader->name);
  return shader;
}

}  // namespace

// The model joins the live list here, before create() has run, so the list can also hold a model
// that is not built yet.
Model::Model() : m_live(this) { setLightMask(INITIAL_LIGHT_MASK); }

Model::~Model() = default;

void Model::onExecute(float /*dt*/) {}

bool Model::create(const MODEL& description, int variant) {
  // Everything below reads this copy, so the model does not depend on the caller's description
  // afterwards.
  m_model = description;
  engine::GLProgram* program = nullptr;
  // Checked before the mesh is loaded, so a missing shader costs no loading. It also lets the
  // later genGLProgramState call go without a check of its result, as it repeats this lookup.
  if (!shaderOf(m_model, &program) || !program) return false;
  if (variant < 0 || static_cast<size_t>(variant) >= m_model.files.size()) return false;
  if (!initWithFile(m_model.files[static_cast<size_t>(variant)].name)) return false;

  setColor(engine::Color3B::WHITE);
  engine::AABB box;
  // The union of all mesh boxes; only its width and height go into the content size.
  for (const auto& mesh : getMeshes()) box.merge(mesh->getAABB());
  engine::Vec3 size = box.getSize();
  setContentSize(engine::Size(size.x, size.y));

  // Runs before genGLProgramState, which swaps only the kind bits for a lit shader, so the numbers
  // set here survive. For an unlit shader it clears them too.
  addOwnLights();
  attachSprites();
  genGLProgramState(false);
  if (m_model.useNearLight) schedule([this](float dt) { execute(dt); }, "gc::Model::execute");
  return true;
}

// Each light becomes a child of this model, so it moves along with it. The number is kept in a
// member as well as in the mask, because setNearLight uses the member to tell an own light from a
// borrowed one.
void Model::addOwnLights() {
  LightManager* lights = LightManager::getReference();
  if (!lights) return;
  const MODEL& m = m_model;
  const engine::Vec3 origin;
  if (m.ambLight.use) {
    m_ambLightNo = lights->addAmbient(this, m.ambLight.hitType, origin, m.ambColor);
    setLightMask(withNumber(getLightMask(), kAmbientField, m_ambLightNo));
  }
  if (m.dirLight.use) {
    m_dirLightNo =
        lights->addDirection(this, m.dirLight.hitType, origin, m.dirDirection, m.dirColor);
    setLightMask(withNumber(getLightMask(), kDirectionField, m_dirLightNo));
  }
  if (m.pointLight.use) {
    m_pointLightNo =
        lights->addPoint(this, m.pointLight.hitType, m.pointPosition, m.pointColor, m.pointRange);
    setLightMask(withNumber(getLightMask(), kPointField, m_pointLightNo));
  }
  if (m.spotLight.use) {
    m_spotLightNo = lights->addSpot(this, m.spotLight.hitType, m.spotPosition, m.spotDirection,
                                    m.spotColor, m.spotInner, m.spotOuter, m.spotRange);
    setLightMask(withNumber(getLightMask(), kSpotField, m_spotLightNo));
  }
}

void Model::attachSprites() {
  for (const SPRITE& s : m_model.sprites) {
    // The cast gives both branches of the conditional the same pointer type.
    engine::Sprite* sprite = s.billbord
                                 ? static_cast<engine::Sprite*>(engine::BillBoard::create(s.img))
                                 : engine::Sprite::create(s.img);
    // A picture that does not load leaves its place empty; the model itself is still whole.
    if (!sprite) continue;
    sprite->setScaleX(s.scale.x);
    sprite->setScaleY(s.scale.y);
    sprite->setPosition3D(s.pos);
    sprite->setRotation3D(s.rot);
    sprite->setColor(s.color);
    sprite->setOpacity(s.opacity);
    sprite->setBlendFunc(s.blend);
    sprite->setGlobalZOrder(s.zorder);
    // setSpriteVisible recognises the attached pictures by this tag alone.
    sprite->setTag(SPRITE_TAG);
    addChild(sprite);
  }
}

bool Model::genGLProgramState(bool /*unused*/) {
  engine::GLProgram* program = nullptr;
  const SHADER* shader = shaderOf(m_model, &program);
  // Nothing has been assigned up to here, which is what leaves the model unchanged on failure.
  if (!shader || !program) return false;
  m_shaderName = shader->name;
  m_shaderVert = shader->vert;
  m_shaderFrag = shader->frag;
  m_shaderLight = shader->light;
  m_shaderAmb = shader->amb;
  m_shaderDir = shader->dir;
  m_shaderPoi = shader->poi;
  m_shaderSpo = shader->spo;

  // A shader with amb and poi gives 8 | 2 = 0xA, so a mask of 0x110 becomes 0x11A.
  uint32_t kinds = (shader->amb ? 8u : 0u) | (shader->dir ? 4u : 0u) | (shader->poi ? 2u : 0u) |
                   (shader->spo ? 1u : 0u);
  setLightMask(shader->light ? (getLightMask() & ~kKindBits) | kinds : 0u);
  setShaderUsesLights(shader->light);
  setProgramState(engine::ProgramState::create(program));
  return true;
}

void Model::execute(float /*dt*/) {
  if (m_model.useNearLight) setNearLight(true);
}

void Model::setNearLight(bool onlyEnabled) {
  LightManager* lights = LightManager::getReference();
  auto bind = [&](int own, engine::LightType type, Field field) {
    int number = own;
    // Only a model without an own light searches. A search that finds nothing returns 0, and
    // writing that 0 drops a lamp bound by an earlier step.
    if (number == 0 && lights) number = lights->getNearLightNo(type, getPosition3D(), onlyEnabled);
    setLightMask(withNumber(getLightMask(), field, number));
  };
  // These flags come from the last successful genGLProgramState; a kind the shader does not
  // consume keeps its field untouched.
  if (m_shaderPoi) bind(m_pointLightNo, engine::LightType::POINT, kPointField);
  if (m_shaderSpo) bind(m_spotLightNo, engine::LightType::SPOT, kSpotField);
}

void Model::setMyPointLightNo(int number) {
  // Passing 0 clears the field and hands the choice back to the nearest-light search.
  m_pointLightNo = number;
  setLightMask(withNumber(getLightMask(), kPointField, number));
}

void Model::setSpriteVisible(bool visible) {
  for (engine::Node* child : getChildren())
    if (child->getTag() == SPRITE_TAG) child->setVisible(visible);
}

void Model::setMdlColor(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_model.colors.size()) return;
  const engine::Color4B& c = m_model.colors[static_cast<size_t>(index)];
  setColor(engine::Color3B(c.r, c.g, c.b));
}

}  // namespace gc
