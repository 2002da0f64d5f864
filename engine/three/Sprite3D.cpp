/// @file A 3D model node.
#include "engine/three/Sprite3D.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/three/BuiltinPrograms.h"
#include "engine/three/MeshCache.h"

namespace engine {
namespace {

/// The texture of a picture packed into the model file, decoded on first use; null (logged)
/// when the bytes are not a picture.
Texture2D* packedPictureTexture(const ModelData& model, int index) {
  TextureCache& cache = TextureCache::instance();
  std::string key = model.pictureKey(index);
  // Meshes that name the same packed picture share one texture: the first call stores it under
  // this key with addImage() below, and later calls return here without decoding again.
  if (Texture2D* texture = cache.getTextureForKey(key)) return texture;
  const std::vector<unsigned char>& bytes = model.pictures[static_cast<size_t>(index)];
  Image image;
  if (!image.initWithEncodedData(bytes.data(), bytes.size())) {
    log(LogLevel::Error, "picture %d of %s not decoded: %s", index, model.file.c_str(),
        image.getError().c_str());
    return nullptr;
  }
  return cache.addImage(image, key);
}

}  // namespace

Sprite3D* Sprite3D::create() { return makeAutoreleased<Sprite3D>(); }

Sprite3D* Sprite3D::create(const std::string& modelFile) {
  Sprite3D* sprite = create();
  return sprite && sprite->initWithFile(modelFile) ? sprite : nullptr;
}

bool Sprite3D::initWithFile(const std::string& modelFile) {
  std::shared_ptr<const ModelData> model = MeshCache::instance().load(modelFile);
  if (!model) return false;
  // The meshes are gathered in a local list and the members are assigned after the loop, so a
  // return from the middle of it leaves the sprite with its old model and meshes.
  std::vector<RefPtr<Mesh>> meshes;
  for (size_t i = 0; i < model->meshes.size(); ++i) {
    Mesh* mesh = Mesh::create(model, i);
    if (!mesh) return false;
    const std::string& picture = model->meshes[i].texturePath;
    if (!picture.empty()) mesh->setTexture(TextureCache::instance().addImage(picture));
    int packed = model->meshes[i].picture;
    // Set after the texture path, so a mesh that has both ends up with the packed picture. A
    // negative index means that the mesh has none.
    if (packed >= 0) mesh->setTexture(packedPictureTexture(*model, packed));
    meshes.emplace_back(mesh);
  }
  m_model = std::move(model);
  m_meshes = std::move(meshes);
  // Copied through m_model because the local pointer was emptied by the move above.
  m_palette = m_model->palette;
  // Has to follow the assignment of m_meshes, since setProgramState() walks that list; any earlier
  // and the new meshes would be left without a state.
  setProgramState(ProgramState::create(getBuiltinProgram(BuiltinProgram::Mesh)));
  return true;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
  for (const RefPtr<Mesh>& mesh : m_meshes)
    if (mesh->getName() == name) return mesh.get();
  return nullptr;
}

void Sprite3D::setProgramState(ProgramState* state) {
  // With three meshes, mesh 0 holds the state passed in and meshes 1 and 2 hold a clone each. A
  // value set later through getProgramState() therefore goes to the first mesh's state and not to
  // the clones. Null is handed to every mesh as it is.
  for (size_t i = 0; i < m_meshes.size(); ++i)
    m_meshes[i]->setProgramState(i == 0 || !state ? state : state->clone());
}

ProgramState* Sprite3D::getProgramState() const {
  return m_meshes.empty() ? nullptr : m_meshes[0]->getProgramState();
}

bool Sprite3D::setTexture(const std::string& file) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  if (!texture) return false;
  setTexture(texture);
  return true;
}

void Sprite3D::setTexture(Texture2D* texture) {
  for (const RefPtr<Mesh>& mesh : m_meshes) mesh->setTexture(texture);
}

AABB Sprite3D::getAABB() const {
  AABB box;
  Mat4 world = getNodeToWorldTransform();
  // Each box is moved to world space before it is merged. Without meshes the result is a
  // default-constructed box.
  for (const RefPtr<Mesh>& mesh : m_meshes) box.merge(mesh->getAABB().transformed(world));
  return box;
}

AABB Sprite3D::getAABBRecursively() const {
  AABB box;
  collectAABB(box);
  return box;
}

// Walks the subtree with a list of pending nodes and calls itself at each 3D sprite it meets. For
// sprite A, plain node N below it and sprite B below N: A merges its own box, takes N and adds N's
// children, then hands B the rest.
void Sprite3D::collectAABB(AABB& box) const {
  box.merge(getAABB());
  // Plain nodes between models still hold models further down.
  std::vector<const Node*> pending(getChildren().begin(), getChildren().end());
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (const auto* sprite = dynamic_cast<const Sprite3D*>(node)) {
      sprite->collectAABB(box);
      // The call above has covered everything below that sprite, so its children must not be added
      // here as well.
      continue;
    }
    pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
  }
}

MeshLook Sprite3D::getMeshLook() const {
  MeshLook look;
  const Color3B& c = getDisplayedColor();
  // Channels go from 0..255 to 0..1: 255 becomes 1.0 and 51 becomes 0.2.
  look.color = Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
  look.lightMask = m_lightMask;
  look.shaderUsesLights = m_shaderUsesLights;
  look.scene = getScene();
  look.forceDepthWrite = m_forceDepthWrite;
  look.drawnAfterOpaque = m_drawnAfterOpaque;
  return look;
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // Taken once per draw, so all meshes of the sprite get the same colour, light mask and flags.
  MeshLook look = getMeshLook();
  for (const RefPtr<Mesh>& mesh : m_meshes)
    mesh->draw(renderer, getGlobalZOrder(), transform, flags, look);
}

}  // namespace engine
