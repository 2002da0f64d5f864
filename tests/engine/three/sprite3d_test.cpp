#include "engine/three/Sprite3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ThreeDFixture.h"
#include "engine/base/Base64.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Camera.h"
#include "engine/three/GltfBuilder.h"
#include "engine/three/Light.h"
#include "engine/three/MeshCommand.h"

namespace {

namespace gl = engine::gl;
using engine::AABB;
using engine::Sprite3D;
using engine::Vec3;
using enginetest::GltfBuilder;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

/// One box mesh per size, side by side along x from the origin, with normals.
GltfBuilder boxes(const std::vector<Vec3>& sizes, bool normals = true) {
  GltfBuilder b;
  for (const Vec3& s : sizes) b.meshes.push_back({GltfBuilder::box(s.x, s.y, s.z, normals)});
  for (size_t i = 0; i < sizes.size(); ++i) b.meshNames.push_back("part" + std::to_string(i));
  return b;
}

class Sprite3DTest : public enginetest::ThreeDTest {
 protected:
  /// A running scene with a 3D camera (flag USER1) at (0, 0, 20) looking down -z.
  engine::Scene* sceneWith3DCamera() {
    engine::Scene* scene = runScene();
    camera = engine::Camera::createPerspective(45.0f, 1.5f, 0.1f, 300.0f);
    camera->setCameraFlag(engine::CameraFlag::USER1);
    camera->setPosition3D(Vec3(0, 0, 20));
    scene->addChild(camera);
    return scene;
  }
  /// The mesh draws of the last frame with the camera flag of their pass.
  std::vector<std::pair<const engine::MeshCommand*, uint16_t>> meshDraws() {
    std::vector<std::pair<const engine::MeshCommand*, uint16_t>> out;
    for (const auto& r : backend().getRecords())
      if (auto* c = dynamic_cast<const engine::MeshCommand*>(r.command))
        out.push_back({c, r.cameraFlag});
    return out;
  }
  /// What a mesh's program state holds for the uniform (its meshes share one program, so
  /// the device only shows the last mesh drawn).
  const std::vector<float>* uniform(const Sprite3D* s, size_t mesh, const char* name) {
    const auto* u = s->getMeshByIndex(mesh)->getProgramState()->getUniform(name);
    return u ? &u->values : nullptr;
  }
  /// What the device was last sent for the uniform of the sprite's program.
  const std::vector<float>* sent(const Sprite3D* s, const char* name) {
    return gl().uniformValues(s->getProgramState()->getProgram()->getId(), name);
  }

  engine::Camera* camera = nullptr;
  static constexpr uint16_t k3D = static_cast<uint16_t>(engine::CameraFlag::USER1);
};

TEST_F(Sprite3DTest, ModelFilesAreRecognisedByContentAndShared) {
  GltfBuilder b = boxes({Vec3(1, 1, 1), Vec3(2, 2, 2)});
  writeAsset("model/bin/skydome.c3b", b.glb());
  writeAsset("model/house.gltf", b.gltfWithBuffer("house.bin"));
  writeAsset("model/house.bin", b.binary());
  for (const char* file : {"model/bin/skydome.c3b", "model/house.gltf"}) {
    SCOPED_TRACE(file);
    Sprite3D* s = Sprite3D::create(file);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getMeshCount(), 2u);
    EXPECT_EQ(s->getMeshByName("part1"), s->getMeshByIndex(1));
    EXPECT_EQ(s->getMeshByIndex(1)->getIndexCount(), 36u);
    EXPECT_EQ(s->getMeshByIndex(2), nullptr);
  }
  // A second sprite of the same file shares the loaded geometry; dropping the cache does not
  // take it from a live sprite.
  Sprite3D* a = Sprite3D::create("model/bin/skydome.c3b");
  Sprite3D* c = Sprite3D::create("model/bin/skydome.c3b");
  EXPECT_EQ(&a->getMeshByIndex(0)->getMeshData(), &c->getMeshByIndex(0)->getMeshData());
  engine::MeshCache::instance().removeAll();
  EXPECT_EQ(a->getMeshByIndex(0)->getAABB().max, Vec3(1, 1, 1));

  writeAsset("model/broken.c3b", "glTF\x02\0\0\0garbage");
  EXPECT_EQ(Sprite3D::create("model/broken.c3b"), nullptr);
  EXPECT_EQ(Sprite3D::create("model/none.c3b"), nullptr);
  EXPECT_EQ(engine::MeshCache::instance().size(), 0u);
}

TEST_F(Sprite3DTest, FirstMeshGetsTheStateLaterMeshesClones) {
  writeAsset("m.glb", boxes({Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1)}).glb());
  Sprite3D* s = Sprite3D::create("m.glb");
  ASSERT_NE(s, nullptr);
  engine::ProgramState* state =
      engine::ProgramState::create(engine::GLProgram::createWithSources(kVertex, kFragment));
  state->setUniform("u_per", 0.5f);
  s->setProgramState(state);
  EXPECT_EQ(s->getProgramState(), state);
  EXPECT_EQ(s->getMeshByIndex(0)->getProgramState(), state);
  for (size_t i = 1; i < 3; ++i) {
    engine::ProgramState* clone = s->getMeshByIndex(i)->getProgramState();
    EXPECT_NE(clone, state);
    EXPECT_EQ(clone->getProgram(), state->getProgram());
    EXPECT_FLOAT_EQ(clone->getUniform("u_per")->values[0], 0.5f);
  }
  EXPECT_NE(s->getMeshByIndex(1)->getProgramState(), s->getMeshByIndex(2)->getProgramState());
}

TEST_F(Sprite3DTest, WorldBoxesOfOwnMeshesAndOfTheWholeTree) {
  writeAsset("roof.glb", boxes({Vec3(2, 1, 4)}).glb());
  writeAsset("top.glb", boxes({Vec3(1, 1, 1)}).glb());
  engine::Node* parent = engine::Node::create();
  parent->setPosition3D(Vec3(100, 0, 0));
  parent->setScale(2.0f);
  Sprite3D* roof = Sprite3D::create("roof.glb");
  parent->addChild(roof);
  roof->setRotation3D(Vec3(0, 90, 0));  // x goes to -z, z to x
  engine::Node* holder = engine::Node::create();
  holder->setPosition3D(Vec3(0, 5, 0));
  roof->addChild(holder);
  Sprite3D* top = Sprite3D::create("top.glb");
  holder->addChild(top);
  holder->addChild(engine::Node::create());

  AABB own = roof->getAABB();
  expectNear(own.min, Vec3(100, 0, -4));
  expectNear(own.max, Vec3(108, 2, 0));
  AABB all = roof->getAABBRecursively();
  expectNear(all.min, Vec3(100, 0, -4));
  expectNear(all.max, Vec3(108, 12, 0));  // the top, 5 up in the roof's space, scaled by 2
  EXPECT_TRUE(Sprite3D::create()->getAABB().isEmpty());
}

TEST_F(Sprite3DTest, ChildrenAddedLaterToThe3DTreeAreDrawnByThe3DCamera) {
  engine::Scene* scene = sceneWith3DCamera();
  writeAsset("car.glb", boxes({Vec3(1, 1, 1), Vec3(1, 1, 1)}).glb());
  engine::Node* world = engine::Node::create();
  scene->addChild(world);
  world->setCameraMask(k3D);
  // Bought in the edit mode after the world was built: a model with a sub-model of its own.
  Sprite3D* car = Sprite3D::create("car.glb");
  car->addChild(Sprite3D::create("car.glb"));
  world->addChild(car);
  frame();
  auto draws = meshDraws();
  ASSERT_EQ(draws.size(), 4u);
  for (const auto& d : draws) EXPECT_EQ(d.second, k3D);
  EXPECT_EQ(gl().draws().size(), 4u);
  // A model masked for the default camera on purpose keeps its own mask.
  Sprite3D* ui = Sprite3D::create("car.glb");
  ui->setCameraMask(1);
  world->addChild(ui);
  frame();
  draws = meshDraws();
  ASSERT_EQ(draws.size(), 6u);
  EXPECT_EQ(draws.back().second, 1);
}

TEST_F(Sprite3DTest, ColourOpacityAndBoundLightsReachTheShader) {
  engine::Scene* scene = sceneWith3DCamera();
  GltfBuilder b = boxes({Vec3(1, 1, 1)});
  b.meshes.push_back({GltfBuilder::box(1, 1, 1, false)});
  writeAsset("train.glb", b.glb());
  auto* sun = engine::DirectionLight::create(Vec3(0, -1, 0), engine::Color3B(255, 0, 0));
  sun->setLightFlag(0x101);
  scene->addChild(sun);
  auto* sky = engine::AmbientLight::create(engine::Color3B(0, 0, 51));
  sky->setLightFlag(0x11);
  scene->addChild(sky);
  auto* lamp = engine::AmbientLight::create(engine::Color3B(0, 51, 0));
  lamp->setLightFlag(0x51);  // ambient number 5: bits 0, 4 and 6
  scene->addChild(lamp);
  Sprite3D* s = Sprite3D::create("train.glb");
  s->setCameraMask(k3D);
  s->setColor(engine::Color3B(255, 255, 230));
  s->setOpacity(0);             // a night train: still drawn, the shader gets alpha 0
  s->setLightMask(0x0000011C);  // ambient and directional, both number 1
  scene->addChild(s);
  frame();
  EXPECT_EQ(meshDraws().size(), 2u);
  EXPECT_EQ(*uniform(s, 0, "u_color"), (std::vector<float>{1, 1, 230 / 255.0f, 0}));
  EXPECT_EQ(uniform(s, 0, "u_dirLightColor"), nullptr);  // the shader does not use lights

  s->setShaderUsesLights(true);
  frame();
  EXPECT_EQ(*uniform(s, 0, "u_dirLightColor"), (std::vector<float>{1, 0, 0}));
  const std::vector<float>& dir = *uniform(s, 0, "u_dirLightDir");
  expectNear(Vec3(dir[0], dir[1], dir[2]), Vec3(0, -1, 0));
  EXPECT_EQ(*uniform(s, 0, "u_ambientColor"), (std::vector<float>{0, 0, 0.2f}));
  // The mesh without normals takes the ambient lights sharing any bit with the mask (bit 4:
  // numbers 1 and 5 both), and no directional light: black, not what the mesh before it left.
  const engine::ProgramState* second = s->getMeshByIndex(1)->getProgramState();
  EXPECT_EQ(second->getUniform("u_dirLightColor")->values, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(second->getUniform("u_ambientColor")->values, (std::vector<float>{0, 0.2f, 0.2f}));
}

TEST_F(Sprite3DTest, PrepareWithoutRendererQueuesNothingForCustomDraws) {
  engine::Scene* scene = sceneWith3DCamera();
  writeAsset("shadow.glb", boxes({Vec3(1, 1, 1)}).glb());
  writePng("model/sky.png");
  // A stencil volume: prepares its meshes, then draws them itself from a custom command.
  struct Volume : public Sprite3D {
    engine::CustomCommand command;
    void draw(engine::Renderer* renderer, const engine::Mat4& t, uint32_t flags) override {
      Sprite3D::draw(nullptr, t, flags);
      command.init(2.0f, t, flags);
      command.func = [this] {
        gl::cullFace(gl::FRONT);
        engine::Mesh* mesh = getMeshByIndex(0);
        mesh->getMaterial()->getRenderState().setDepthWrite(false);
        for (const auto& pass : mesh->getMaterial()->getTechnique()->getPasses()) {
          pass->bind(getTransform());
          gl::drawElements(mesh->getPrimitiveType(), static_cast<int>(mesh->getIndexCount()),
                           mesh->getIndexFormat(), 0);
          pass->unbind();
        }
      };
      renderer->addCommand(&command);
    }
    const engine::Mat4& getTransform() const { return command.getTransform(); }
  };
  auto* v = engine::makeAutoreleased<Volume>();
  ASSERT_TRUE(v->initWithFile("shadow.glb"));
  ASSERT_TRUE(v->setTexture("model/sky.png"));
  EXPECT_FALSE(v->setTexture("model/none.png"));
  v->setColor(engine::Color3B(0, 0, 0));
  v->setOpacity(150);
  v->setCameraMask(k3D);
  scene->addChild(v);
  frame();
  EXPECT_TRUE(meshDraws().empty());
  ASSERT_EQ(gl().draws().size(), 1u);
  const auto& draw = gl().draws()[0];
  EXPECT_EQ(draw.count, 36);
  EXPECT_EQ(draw.state.cullFace, gl::FRONT);  // binding a pass leaves the chosen face alone
  EXPECT_FALSE(draw.state.depthMask);
  ASSERT_EQ(draw.attributes.size(), 2u);  // position and normal, from the bound mesh buffer
  EXPECT_EQ(draw.attributes[1].name, "a_normal");
  EXPECT_EQ(draw.attributes[1].offset, 12u);
  EXPECT_EQ(draw.attributes[1].stride, 24);
  EXPECT_EQ((*uniform(v, 0, "u_color"))[3], 150 / 255.0f);
  EXPECT_EQ(gl().uniformTexture(v->getProgramState()->getProgram()->getId(), "u_texture"),
            engine::TextureCache::instance().getTextureForKey("model/sky.png"));
  // The MVP matrix is the 3D camera's view-projection times the node's transform.
  engine::Mat4 mvp = camera->getViewProjectionMatrix() * v->getNodeToWorldTransform();
  const std::vector<float>& matrix = *sent(v, "u_MVPMatrix");
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], mvp.m[i], 1e-5f);
  EXPECT_EQ((*sent(v, "u_color"))[3], 150 / 255.0f);
}

TEST_F(Sprite3DTest, MaterialStateFromTheFileAndForcedDepthWrite) {
  engine::Scene* scene = sceneWith3DCamera();
  GltfBuilder b = boxes({Vec3(1, 1, 1), Vec3(1, 1, 1)});
  b.meshes[1][0].material = 0;
  GltfBuilder::Material glass;
  glass.blend = true;
  glass.doubleSided = true;
  b.materials = {glass};
  writeAsset("dome.glb", b.glb() + GltfBuilder::paletteTrailer({0xFF0000FFu}));
  Sprite3D* s = Sprite3D::create("dome.glb");
  s->setCameraMask(k3D);
  scene->addChild(s);
  frame();
  ASSERT_EQ(gl().draws().size(), 2u);
  // Opaque first: culled back faces, depth written; then the blended, two-sided glass.
  EXPECT_TRUE(gl().draws()[0].state.isEnabled(gl::CULL_FACE));
  EXPECT_TRUE(gl().draws()[0].state.depthMask);
  EXPECT_FALSE(gl().draws()[1].state.isEnabled(gl::CULL_FACE));
  EXPECT_TRUE(gl().draws()[1].state.isEnabled(gl::BLEND));
  EXPECT_FALSE(gl().draws()[1].state.depthMask);
  EXPECT_EQ(gl().draws()[1].state.depthFunc, gl::LEQUAL);
  s->setForceDepthWrite(true);
  frame();
  EXPECT_TRUE(gl().draws()[3].state.depthMask);
  // Each node has its own copy of the file's palette.
  ASSERT_EQ(s->getPalette().size(), 1u);
  Sprite3D* other = Sprite3D::create("dome.glb");
  s->getPalette()[0] = engine::Vec4(0, 1, 0, 0);
  EXPECT_EQ(other->getPalette()[0], engine::Vec4(1, 0, 0, 1));
  // The return from the background drops the cache; the file's palette comes back with it.
  engine::MeshCache::instance().removeAll();
  Sprite3D* reloaded = Sprite3D::create("dome.glb");
  ASSERT_EQ(reloaded->getPalette().size(), 1u);
  EXPECT_EQ(reloaded->getPalette()[0], engine::Vec4(1, 0, 0, 1));
  // Statistics: one batch and the index count per mesh draw.
  EXPECT_EQ(director().getRenderer().getDrawnBatches(), 2u);
  EXPECT_EQ(director().getRenderer().getDrawnVertices(), 72u);
}

TEST_F(Sprite3DTest, OpaqueMeshesRunNearestFirstAndWhatSurroundsTheCameraLast) {
  engine::Scene* scene = sceneWith3DCamera();
  writeAsset("box.glb", boxes({Vec3(1, 1, 1)}).glb());
  writeAsset("sky.glb", boxes({Vec3(100, 100, 100)}).glb());
  GltfBuilder glassFile = boxes({Vec3(1, 1, 1)});
  GltfBuilder::Material glass;
  glass.blend = true;
  glassFile.materials = {glass};
  glassFile.meshes[0][0].material = 0;
  writeAsset("glass.glb", glassFile.glb());
  // Queued sky, glass, far, near; the camera stands at z 20 inside the sky's box.
  struct Placed {
    const char* file;
    float z;
  };
  std::vector<Sprite3D*> sprites;
  for (const Placed& p : {Placed{"sky.glb", 0}, Placed{"glass.glb", 10}, Placed{"box.glb", -10},
                          Placed{"box.glb", 5}}) {
    Sprite3D* s = Sprite3D::create(p.file);
    ASSERT_NE(s, nullptr) << p.file;
    s->setPosition3D(Vec3(0, 0, p.z));
    s->setCameraMask(k3D);
    scene->addChild(s);
    sprites.push_back(s);
  }
  frame();
  std::vector<const engine::Mesh*> order;
  for (const auto& draw : meshDraws()) order.push_back(draw.first->getMesh());
  auto mesh = [&](size_t i) { return sprites[i]->getMeshByIndex(0); };
  EXPECT_EQ(order, (std::vector<const engine::Mesh*>{mesh(3), mesh(2), mesh(0), mesh(1)}));
  // A mesh that does not write depth keeps its place in the queue.
  mesh(3)->getMaterial()->getRenderState().setDepthWrite(false);
  frame();
  order.clear();
  for (const auto& draw : meshDraws()) order.push_back(draw.first->getMesh());
  EXPECT_EQ(order, (std::vector<const engine::Mesh*>{mesh(2), mesh(3), mesh(0), mesh(1)}));
}

TEST_F(Sprite3DTest, PicturesPackedIntoTheFileBecomeTheMeshTexture) {
  const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 255};
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
      },
      &png, 2, 2, 4, px, 8);
  GltfBuilder b = boxes({Vec3(1, 1, 1)});
  b.meshes[0][0].material = 0;
  GltfBuilder::Material mat;
  mat.packedPng = png;
  b.materials = {mat};
  // The same picture as a data URI instead of a buffer view.
  std::string inUri = b.gltfEmbedded();
  const std::string packedImage = ",\"mimeType\":\"image/png\"}";
  size_t end = inUri.find(packedImage);
  ASSERT_NE(end, std::string::npos);
  size_t start = inUri.rfind('{', end);
  inUri.replace(
      start, end + packedImage.size() - start,
      "{\"uri\":\"data:image/png;base64," + engine::base64Encode(png.data(), png.size()) + "\"}");
  const std::pair<const char*, std::string> files[] = {{"packed.glb", b.glb()},
                                                       {"packed.gltf", inUri}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    writeAsset(name, bytes);
    Sprite3D* s = Sprite3D::create(name);
    ASSERT_NE(s, nullptr);
    engine::Texture2D* texture = s->getMeshByIndex(0)->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixels(), std::vector<unsigned char>(px, px + 16));
    // Decoded once per file, then shared; dropped from the cache, it is made again.
    EXPECT_EQ(Sprite3D::create(name)->getMeshByIndex(0)->getTexture(), texture);
    engine::TextureCache::instance().removeAllTextures();
    EXPECT_NE(Sprite3D::create(name)->getMeshByIndex(0)->getTexture(), nullptr);
  }
}

TEST_F(Sprite3DTest, DrawsLeaveOutTheLampsAndTextureThatAddNothing) {
  engine::Scene* scene = sceneWith3DCamera();
  writeAsset("box.glb", boxes({Vec3(1, 1, 1)}).glb());
  writePng("model/box.png");
  auto* point = engine::PointLight::create(Vec3(), engine::Color3B(255, 200, 100), 3.0f);
  point->setLightFlag(0x10000);  // point number 1
  scene->addChild(point);
  auto* spot = engine::SpotLight::create(Vec3(0, -1, 0), Vec3(), engine::Color3B(90, 90, 90), 0.3f,
                                         0.6f, 3.0f);
  spot->setLightFlag(0x1000000);  // spot number 1
  scene->addChild(spot);
  Sprite3D* s = Sprite3D::create("box.glb");
  s->setCameraMask(k3D);
  s->setShaderUsesLights(true);
  s->setLightMask(0x01010103);  // point and spot, both number 1
  // A program that asks about every variant (a lit one does).
  s->setProgramState(engine::ProgramState::create(engine::GLProgram::createWithSources(
      "// SUN_ONLY NO_SPOT NO_POINT NO_TEXTURE\nattribute vec3 a_position;\n"
      "uniform mat4 u_MVPMatrix;\nvoid main() { gl_Position = u_MVPMatrix * vec4(a_position, "
      "1.0); }",
      "void main() { gl_FragColor = vec4(1.0); }")));
  scene->addChild(s);
  const Vec3 near(1, 0, 0), far(100, 0, 0);
  struct Case {
    Vec3 point, spot;
    engine::Color3B pointColor;
    bool textured;
    std::vector<std::string> defines;
  } cases[] = {
      {far, far, engine::Color3B(255, 200, 100), false, {"SUN_ONLY", "NO_TEXTURE"}},
      {near, far, engine::Color3B(255, 200, 100), false, {"NO_SPOT", "NO_TEXTURE"}},
      {far, near, engine::Color3B(255, 200, 100), false, {"NO_POINT", "NO_TEXTURE"}},
      {near, near, engine::Color3B(255, 200, 100), false, {"NO_TEXTURE"}},
      {near, near, engine::Color3B(255, 200, 100), true, {}},
      // A black lamp lights nothing, however near.
      {near, far, engine::Color3B(0, 0, 0), true, {"SUN_ONLY"}},
  };
  const std::vector<std::string> all = {"SUN_ONLY", "NO_SPOT", "NO_POINT", "NO_TEXTURE"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point at " << c.point.x << ", spot at " << c.spot.x
                                    << (c.textured ? ", textured" : ""));
    point->setPosition3D(c.point);
    point->setColor(c.pointColor);
    spot->setPosition3D(c.spot);
    if (c.textured) {
      ASSERT_TRUE(s->setTexture("model/box.png"));
    } else {
      s->setTexture(static_cast<engine::Texture2D*>(nullptr));
    }
    frame();
    const std::string& source =
        s->getMeshByIndex(0)->getProgramState()->getDrawnProgram()->getFragmentSource();
    for (const std::string& name : all) {
      const bool wanted = std::find(c.defines.begin(), c.defines.end(), name) != c.defines.end();
      EXPECT_EQ(source.find("#define " + name + "\n") != std::string::npos, wanted) << name;
    }
  }
}

}  // namespace
