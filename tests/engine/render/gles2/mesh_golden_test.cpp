/*
 * Renders small 3D scenes and compares the pixels with stored golden images. The fixture sets up a
 * camera with two lights, and writes each box as a glTF file that it loads back as a sprite with
 * the lit shader program. The shadow test adds a node whose queued commands count volume faces in
 * the stencil buffer and then darken the marked pixels. The last test mixes an unlit box, lines, a
 * billboard, particles and a render texture repainted every frame, and steps time by a fixed
 * amount so that the picture repeats.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/AABB.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/StateCommand.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Camera.h"
#include "engine/three/BillBoard.h"
#include "engine/three/DrawNode3D.h"
#include "engine/three/GltfBuilder.h"
#include "engine/three/Light.h"
#include "engine/three/RenderTexture.h"
#include "engine/three/Sprite3D.h"
#include "engine/ui/Layout.h"

namespace {

namespace gl = engine::gl;
using engine::Vec3;
using enginetest::GltfBuilder;

// The normal is transformed with w = 0, so a translation in the matrix has no effect on it. It is
// not normalised here because interpolation would change its length again; the fragment shader
// does it.
const char* const kLitVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
uniform mat4 u_MVPMatrix;
uniform mat4 u_normalMatrix;
varying vec3 v_normal;
void main() {
  v_normal = (u_normalMatrix * vec4(a_normal, 0.0)).xyz;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
)";

// The direction points away from the light, hence the minus sign. For a direction of (0.4, -0.6,
// -1.0), of length about 1.23, a normal of +y gives d = 0.6 / 1.23, about 0.49, and +z gives about
// 0.81. A normal of +x gives a negative value, which max() cuts to 0, leaving the ambient part
// alone.
const char* const kLitFragment = R"(
precision mediump float;
uniform vec4 u_color;
uniform vec3 u_ambientColor;
uniform vec3 u_dirLightColor;
uniform vec3 u_dirLightDir;
varying vec3 v_normal;
void main() {
  float d = max(dot(normalize(v_normal), -normalize(u_dirLightDir)), 0.0);
  gl_FragColor = vec4(u_color.rgb * (u_ambientColor + u_dirLightColor * d), u_color.a);
}
)";

/// A box centred on the origin with a normal per face, wound to face outwards.
GltfBuilder::Primitive litBox(float sx, float sy, float sz) {
  // Corners are not shared between faces, since each vertex carries the flat normal of its own
  // face: 24 vertices and 36 indices in all.
  GltfBuilder::Primitive p;
  // Each row holds the outward normal and two edge axes whose cross product is that normal, as in
  // y x z = x for the first. Swapping the two axes would turn the face inside out and culling
  // would remove it.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const auto& f : faces) {
    // Taken before the four corners are appended, so it is the index of the first of them: 12
    // floats in place give 4 for the second face.
    auto first = static_cast<uint16_t>(p.positions.size() / 3);
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of i picks the side along the first axis and bit 1 the side along the second: i = 1
      // on the +x face gives (1, 1, -1). The corners lie at +-1, so half the size scales them.
      Vec3 c = f[0] + f[1] * ((i & 1) ? 1.0f : -1.0f) + f[2] * ((i & 2) ? 1.0f : -1.0f);
      p.positions.insert(p.positions.end(), {c.x * sx * 0.5f, c.y * sy * 0.5f, c.z * sz * 0.5f});
      p.normals.insert(p.normals.end(), {f[0].x, f[0].y, f[0].z});
    }
    // Two triangles sharing the diagonal between corners 1 and 2, both running counterclockwise
    // seen from outside.
    for (uint16_t i : {0, 1, 2, 1, 3, 2}) p.indices.push_back(static_cast<uint16_t>(first + i));
  }
  return p;
}

class MeshGoldenTest : public enginetest::Gles2Test {
 protected:
  // The mask a node needs to be seen by the camera of litScene(), which carries the same flag.
  static constexpr uint16_t k3D = static_cast<uint16_t>(engine::CameraFlag::USER1);

  /// A running scene seen by a perspective camera from the front right, above, with an ambient
  /// and a directional light bound by the default light mask.
  engine::Scene* litScene() {
    renderer().setClearColor(engine::Color4F(0.15f, 0.15f, 0.2f, 1.0f));
    engine::Scene* scene = runScene();
    // The aspect ratio of 1.5 fits the 96 x 64 surface.
    auto* camera = engine::Camera::createPerspective(50.0f, 1.5f, 0.1f, 50.0f);
    camera->setCameraFlag(engine::CameraFlag::USER1);
    camera->setPosition3D(Vec3(3.0f, 3.5f, 5.0f));
    // Takes just a target, so the camera must already stand in its place.
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(camera);
    auto* ambient = engine::AmbientLight::create(engine::Color3B(60, 60, 60));
    ambient->setLightFlag(0x10);  // ambient number 1
    scene->addChild(ambient);
    auto* sun =
        engine::DirectionLight::create(Vec3(0.4f, -0.6f, -1.0f), engine::Color3B(255, 240, 200));
    sun->setLightFlag(0x100);  // directional number 1
    scene->addChild(sun);
    return scene;
  }

  // Returns null when the model cannot be loaded, so callers check before use. Each call needs a
  // name of its own, because a second model of the same name would overwrite the file.
  engine::Sprite3D* litModel(const std::string& name, const GltfBuilder::Primitive& shape,
                             const engine::Color3B& color) {
    GltfBuilder b;
    b.meshes.push_back({shape});
    std::string full = stationtest::writableDir() + name;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before create() reads it by its short name.
    std::ofstream(full, std::ios::binary) << b.glb();
    engine::Sprite3D* s = engine::Sprite3D::create(name);
    if (!s) return nullptr;
    s->setProgramState(engine::ProgramState::create(
        engine::GLProgram::createWithSources(kLitVertex, kLitFragment)));
    s->setShaderUsesLights(true);
    s->setColor(color);
    s->setCameraMask(k3D);
    return s;
  }
};

// A box shows at most three faces at once, and under a directional light a flat normal gives each
// face one even shade.
TEST_F(MeshGoldenTest, LitBoxShowsThreeShadesOfItsColour) {
  engine::Scene* scene = litScene();
  engine::Sprite3D* box = litModel("box.glb", litBox(2, 2, 2), engine::Color3B(230, 120, 60));
  ASSERT_NE(box, nullptr);
  box->setRotation3D(Vec3(0, -30, 0));
  scene->addChild(box);
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("lit_box", p));
}

/// Shadow volumes the way the station scene draws them: state commands around a volume drawn
/// twice (front faces counting up, back faces counting down), then a darkening where the count
/// is not zero.
class ShadowPass : public engine::Node {
 public:
  // The pass does not own the two sprites, so they must outlive it; in the test the scene holds
  // them.
  static ShadowPass* create(engine::Sprite3D* front, engine::Sprite3D* back) {
    auto* pass = engine::makeAutoreleased<ShadowPass>();
    pass->m_front = front;
    pass->m_back = back;
    return pass;
  }
  bool init() override {
    // Positions are taken as clip coordinates, so the quad covers the screen whatever the camera.
    static const char* vs =
        "attribute vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }";
    // Blended by its alpha of 0.55, black leaves 45 percent of what lies beneath: a channel of 200
    // becomes 90.
    static const char* fs =
        "precision mediump float; void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, 0.55); }";
    m_program = engine::GLProgram::createWithSources(vs, fs);
    return static_cast<bool>(m_program);
  }
  // Only queues work. The commands share one z and depend on running in the order they are added:
  // set up, front faces, flip, back faces, shade.
  void draw(engine::Renderer* renderer, const engine::Mat4&, uint32_t) override {
    const float z = 1.0f;  // after every mesh at 0: the depth buffer is complete
    m_begin.init(z);
    // The volume must leave its mark in the stencil alone, so colour and depth writes go off. The
    // third stencil operation applies where the depth test passes. With ground inside the volume,
    // the front face passes (+1) and the back face behind the ground fails, leaving 1; where both
    // pass, +1 and -1 leave 0.
    m_begin.clear()
        .colorMask(false, false, false, false)
        .depthMask(false)
        .enable(gl::STENCIL_TEST)
        .stencilFunc(gl::ALWAYS, 0, 0xFF)
        .stencilOp(gl::KEEP, gl::KEEP, gl::INCR_WRAP);
    renderer->addCommand(&m_begin);
    // Drawn by hand with the node's world transform, because the sprite is hidden and the normal
    // scene walk leaves it out.
    m_front->getMeshByIndex(0)->draw(renderer, z, m_front->getNodeToWorldTransform(), 0,
                                     m_front->getMeshLook());
    m_flip.init(z);
    // Changes the operation alone; the stencil function and the write masks are still those of
    // m_begin.
    m_flip.clear().stencilOp(gl::KEEP, gl::KEEP, gl::DECR_WRAP);
    renderer->addCommand(&m_flip);
    m_back->getMeshByIndex(0)->draw(renderer, z, m_back->getNodeToWorldTransform(), 0,
                                    m_back->getMeshLook());
    m_shade.init(z);
    m_shade.func = [this] { shade(); };
    renderer->addCommand(&m_shade);
  }

 private:
  // Runs when the renderer reaches the command, after both volumes. Colour writes come back first,
  // or the quad would leave no trace.
  void shade() {
    gl::colorMask(true, true, true, true);
    gl::stencilFunc(gl::NOTEQUAL, 0, 0xFF);
    // The quad reads the counts and leaves them as they are.
    gl::stencilOp(gl::KEEP, gl::KEEP, gl::KEEP);
    // The volume drawn last culls front faces, and this quad is a front face, so culling left on
    // would drop it. The depth test goes too, since the quad must cover the scene at any depth.
    gl::disable(gl::CULL_FACE);
    gl::disable(gl::DEPTH_TEST);
    gl::enable(gl::BLEND);
    gl::blendFunc(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA);
    engine::GLDevice& device = gl::device();
    if (!m_buffer) m_buffer = device.createBuffer();
    const float quad[12] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    device.useProgram(m_program->getId());
    // The attribute set up below reads from whichever buffer is bound at that moment, so binding
    // comes first. The stride of 12 bytes is three floats.
    gl::bindBuffer(gl::ARRAY_BUFFER, m_buffer);
    gl::bufferData(gl::ARRAY_BUFFER, sizeof quad, quad, gl::STREAM_DRAW);
    gl::vertexAttribute("a_position", 3, gl::FLOAT, false, 12, 0);
    gl::drawArrays(gl::TRIANGLE_STRIP, 0, 4);
    device.disableVertexAttributes();
    gl::bindBuffer(gl::ARRAY_BUFFER, 0);
    // Hands the state back for later drawing. The depth mask matters beyond this frame as well:
    // glClear obeys it, so the depth buffer could not be cleared while it is off.
    gl::disable(gl::STENCIL_TEST);
    gl::enable(gl::DEPTH_TEST);
    gl::depthMask(true);
  }
  ~ShadowPass() override {
    if (m_buffer) gl::device().deleteBuffer(m_buffer);
  }

  engine::Sprite3D* m_front = nullptr;
  engine::Sprite3D* m_back = nullptr;
  // The commands are members because the renderer is given their addresses and uses them after
  // draw() has returned.
  engine::StateCommand m_begin;
  engine::StateCommand m_flip;
  engine::CustomCommand m_shade;
  engine::RefPtr<engine::GLProgram> m_program;
  // Zero until shade() first runs; the destructor then has nothing to delete.
  uint32_t m_buffer = 0;

 public:
  ShadowPass() = default;
};

TEST_F(MeshGoldenTest, StencilShadowDarkensTheGroundInsideTheVolumeOnly) {
  engine::Scene* scene = litScene();
  engine::Sprite3D* ground =
      litModel("ground.glb", litBox(5, 0.2f, 4), engine::Color3B(200, 200, 200));
  engine::Sprite3D* caster = litModel("caster.glb", litBox(1, 1, 1), engine::Color3B(80, 160, 230));
  ASSERT_TRUE(ground && caster);
  // The box is 0.2 thick, so its top face lies at y = 0.
  ground->setPositionY(-0.1f);
  caster->setPosition3D(Vec3(0, 1.2f, 0));
  scene->addChild(ground);
  scene->addChild(caster);
  // The volume: the caster's column pushed down through the ground and off to one side, as a
  // light from the upper right would throw it. Drawn only into the stencil, never seen.
  engine::Sprite3D* volumes[2];
  // Two copies of one volume, since the culled side is set per material: the first shows its front
  // faces, the second its back faces.
  for (int i = 0; i < 2; ++i) {
    volumes[i] =
        litModel(i ? "volume_b.glb" : "volume_f.glb", litBox(1, 2.4f, 1), engine::Color3B());
    ASSERT_NE(volumes[i], nullptr);
    // Spans x from -1.4 to -0.4 and y from -1.2 to 1.2, so it passes right through the ground.
    volumes[i]->setPosition3D(Vec3(-0.9f, 0.0f, 0.2f));
    volumes[i]->setVisible(false);  // the shadow pass draws them
    auto& state = volumes[i]->getMeshByIndex(0)->getMaterial()->getRenderState();
    // If the front faces wrote depth, the back faces behind them would fail the depth test and
    // never count down, and the whole outline would turn dark.
    state.setDepthWrite(false);
    state.setCullFaceSide(i ? gl::FRONT : gl::BACK);
    scene->addChild(volumes[i]);
  }
  auto* shadow = ShadowPass::create(volumes[0], volumes[1]);
  ASSERT_NE(shadow, nullptr);
  shadow->setCameraMask(k3D);
  scene->addChild(shadow);

  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("stencil_shadow", p));
}

/// Draws its one child into a render texture every frame, and nothing else.
class Painter : public engine::Node {
 public:
  static Painter* create(engine::RenderTexture* target, engine::Node* picture) {
    auto* p = engine::makeAutoreleased<Painter>();
    p->m_target = target;
    p->m_picture = picture;
    return p;
  }
  // Replaces the whole visit, so that the picture's commands fall between the begin and the end of
  // the target. The identity matrix places the picture in the target's own coordinates, whatever
  // the parent's transform.
  void visit(engine::Renderer* renderer, const engine::Mat4&, uint32_t flags) override {
    m_target->beginWithClear(0.1f, 0.1f, 0.1f, 1.0f);
    m_picture->visit(renderer, engine::Mat4::IDENTITY, flags);
    m_target->end();
  }

 public:
  Painter() = default;

 private:
  engine::RefPtr<engine::RenderTexture> m_target;
  // The picture is not in the scene tree, so this reference keeps it alive.
  engine::RefPtr<engine::Node> m_picture;
};

TEST_F(MeshGoldenTest, LinesBillboardsParticlesAndRenderTextures) {
  engine::Scene* scene = litScene();
  // An unlit box with the engine's own program, a wire frame around it, a picture above it
  // that faces the camera.
  GltfBuilder b;
  b.meshes.push_back({litBox(1, 1, 1)});
  std::ofstream(stationtest::writableDir() + "plain.glb", std::ios::binary) << b.glb();
  engine::Sprite3D* box = engine::Sprite3D::create("plain.glb");
  ASSERT_NE(box, nullptr);
  box->setColor(engine::Color3B(90, 90, 200));
  box->setCameraMask(k3D);
  scene->addChild(box);
  auto* wire = engine::DrawNode3D::create();
  Vec3 corners[8];
  // The frame reaches 0.8 from the centre and the box 0.5, so the lines stand clear of its faces.
  engine::AABB(Vec3(-0.8f, -0.8f, -0.8f), Vec3(0.8f, 0.8f, 0.8f)).getCorners(corners);
  wire->drawCube(corners, engine::Color4F(0.2f, 1.0f, 0.3f, 1.0f));
  wire->drawLine(Vec3(-2, 0, 0), Vec3(2, 0, 0), engine::Color4F(1, 1, 0, 1));
  wire->setCameraMask(k3D);
  scene->addChild(wire);
  std::vector<unsigned char> dot(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    // Centres the coordinates on -4 to 3. A texel at (3, 2) gives 13 and is inside the disc, (3,
    // 3) gives 18 and is outside. Outside texels are zero in every channel, as premultiplied alpha
    // needs.
    int x = i % 8 - 4, y = i / 8 - 4;
    unsigned char a = (x * x + y * y < 14) ? 255 : 0;
    dot[i * 4] = a;
    dot[i * 4 + 1] = static_cast<unsigned char>(a / 2);
    dot[i * 4 + 3] = a;
  }
  auto* badge = engine::BillBoard::createWithTexture(
      engine::Texture2D::createWithPixels(dot.data(), 8, 8, true));
  badge->setScale(0.08f);
  badge->setPosition3D(Vec3(0, 1.3f, 0));
  badge->setCameraMask(k3D);
  scene->addChild(badge);

  // A fountain of particles at the left, the same on every run.
  engine::ParticleDescription fountain;
  fountain.maxParticles = 40;
  fountain.life = 0.6f;
  fountain.speed = 40;
  fountain.angleVar = 25;
  fountain.gravity = engine::Vec2(0, -60);
  fountain.startSize = 4;
  fountain.startColor = engine::Color4F(1, 0.6f, 0.2f, 1);
  engine::ParticleSystem* particles = engine::ParticleSystem::createWithDescription(fountain);
  ASSERT_NE(particles, nullptr);
  // The fixed seed works together with the fixed frame time below; either one varying would change
  // the picture.
  particles->setSeed(7);
  particles->setPosition(14, 6);
  scene->addChild(particles);

  // A render texture at the top right, painted each frame with a striped panel.
  engine::RenderTexture* target = engine::RenderTexture::create(24, 16);
  ASSERT_NE(target, nullptr);
  target->setPosition(80, 54);
  scene->addChild(target);
  auto* stripes = engine::Node::create();
  for (int i = 0; i < 3; ++i) {
    auto* stripe = engine::ui::Layout::create();
    stripe->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    stripe->setBackGroundColor(i == 1 ? engine::Color3B(255, 255, 255)
                                      : engine::Color3B(230, 40, 90));
    stripe->setContentSize(engine::Size(24, 4));
    // The stripes start at 2, 7 and 12 and are 4 high, so a line of the grey clear colour shows
    // between them.
    stripe->setPosition(0, 2 + i * 5.0f);
    stripes->addChild(stripe);
  }
  scene->addChild(Painter::create(target, stripes));

  // A third of a second in equal steps lets the fountain build up before the compared frame.
  for (int i = 0; i < 20; ++i) frame(1.0f / 60.0f);
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("world_extras", p, 6, 4));
}

}  // namespace
