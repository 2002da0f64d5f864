/*
 * Checks the two effects that paint through the stencil buffer, a shadow and a train's window
 * light, by reading the GL calls and state that a recording device kept. A bracket node turns the
 * stencil test on and off around them, and between its two calls an effect draws its volume three
 * times: count front faces up, count back faces down, then paint where the count is not zero. The
 * helpers cut one frame's calls or draws out of the record, so a test sets its scene up first,
 * draws a frame and then looks. Later cases cover moving, hiding, missing meshes and the sharing
 * of draws.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "game/StationObjectFixture.h"
#include "game/obj/StencilBracket.h"
#include "game/obj/effShadowStencilImp.h"
#include "game/obj/effTrainLightImp.h"
#include "gc/ModelManager.h"

namespace {

namespace gl = engine::gl;
using engine::Vec3;

class EffStencilTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    // The volume hangs below its origin, from y -1 to 0.
    box("volume.glb", {-0.5f, -1.0f, -0.5f}, {0.5f, 0.0f, 0.5f});
    // The same volume is listed twice so that variant 0 and variant 1, which the light and the
    // shadow ask for, both find a mesh.
    readModels("model/volumes.xml",
               "<model id=\"窓光\"><file name=\"volume.glb\"/><file name=\"volume.glb\"/>"
               "<shader name=\"unlit\"/></model>");
    // Without this node nothing in the frame would switch the stencil test on, and
    // bracketedCalls() would come back empty.
    auto* bracket = stationtest::StencilBracket::create();
    bracket->setCameraMask(game::objBase::kCameraMask);
    manager->get3DNode()->addChild(bracket);
  }

  game::effBase* effect(const std::string& name, const std::string& model = "窓光") {
    // Replaces the fixture's `owner` on each call, so a test that makes two effects must keep the
    // first owner itself.
    owner = makeItem("unit", Vec3(2.5f, 0.0f, -2.5f));
    game::effArgs args;
    args.model = model;
    args.variant = name == "effTrainLight" ? 0 : 1;
    args.owner = owner;
    args.position = Vec3(0.0f, 2.0f, 0.0f);
    game::effBase* made = game::NewEffClass(name, args);
    if (made) made->setCameraMask(game::objBase::kCameraMask);
    return made;
  }

  /// The calls of one frame from the bracket's start to its end.
  std::vector<std::string> bracketedCalls() {
    // The record is cleared before drawing, so afterwards gl() holds this one frame, which callers
    // go on to read with stencilDraws().
    gl().reset();
    frame(0.0f);
    const std::vector<std::string>& calls = gl().calls();
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& c : calls) {
      // The start is tested before the push and the end after it, so both bracket calls are part
      // of the result. If the stencil test is not enabled in the frame, the result is empty.
      if (c == "enable(STENCIL_TEST)") in = true;
      if (in) out.push_back(c);
      if (c == "disable(STENCIL_TEST)" && in) break;
    }
    return out;
  }

  game::objBase* owner = nullptr;
};

/// Whether every line of `want` appears in `calls`, in that order.
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& want) {
  // One greedy pass: other calls may lie between the wanted ones, but a call can satisfy just one
  // entry. Three equal draw lines in `want` therefore need three draws in `calls`.
  size_t next = 0;
  for (const std::string& c : calls)
    if (next < want.size() && c == want[next]) ++next;
  return next == want.size();
}

/// How many of the first `first` draws had the stencil test on.
size_t stencilCount(const engine::RecordingGLDevice& d, size_t first) {
  size_t n = 0;
  for (size_t i = 0; i < first && i < d.draws().size(); ++i)
    if (d.draws()[i].state.isEnabled(gl::STENCIL_TEST)) ++n;
  return n;
}

/// The draws made with the stencil test on: those of the effects.
std::vector<engine::RecordingGLDevice::Draw> stencilDraws(const engine::RecordingGLDevice& d) {
  std::vector<engine::RecordingGLDevice::Draw> out;
  for (const auto& draw : d.draws())
    if (draw.state.isEnabled(gl::STENCIL_TEST)) out.push_back(draw);
  return out;
}

/// Records the model matrix's translation and the colour's alpha at each draw; the current
/// device while it lives.
class MatrixRecorder : public engine::RecordingGLDevice {
 public:
  // Tests build the recorder before their effects, so that the effects' draws, uniforms and
  // buffers land in it and can be read back from it.
  MatrixRecorder() { engine::GLDevice::setCurrent(this); }
  ~MatrixRecorder() override { engine::GLDevice::setCurrent(nullptr); }
  void drawElements(uint32_t mode, int count, uint32_t type, size_t offset) override {
    // The base class records the draw first; the lists below then gain one entry for it, which
    // keeps them in step with the draws.
    RecordingGLDevice::drawElements(mode, count, type, offset);
    const std::vector<float>* m = uniformValues(state().program, "u_MMatrix");
    // The matrix is stored by columns, so elements 12 to 14 are its translation. A program without
    // the uniform adds a zero vector, so that no index shifts.
    translations.push_back(m && m->size() == 16 ? Vec3((*m)[12], (*m)[13], (*m)[14]) : Vec3());
    const std::vector<float>* c = uniformValues(state().program, "u_color");
    // -1 cannot be a real alpha, so a draw without the colour uniform stands out.
    alphas.push_back(c && c->size() == 4 ? (*c)[3] : -1.0f);
  }
  std::vector<Vec3> translations;
  std::vector<float> alphas;
};

TEST_F(EffStencilTest, BothEffectsAreMadeByNameWithTheirLook) {
  struct Case {
    const char* name;
    engine::Color3B color;
    Vec3 scale;
  };
  const Case cases[] = {{"effShadowStencil", engine::Color3B(0, 0, 0), Vec3(3.0f, 10.0f, 3.0f)},
                        {"effTrainLight", engine::Color3B(255, 255, 230), Vec3(1.4f, 0.8f, 2.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::effBase* e = effect(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getParent(), owner);
    EXPECT_EQ(e->getPosition3D(), Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(e->getGlobalZOrder(), 2.0f);
    EXPECT_EQ(e->getColor(), c.color);
    EXPECT_EQ(e->getOpacity(), 150);
    EXPECT_EQ(e->getScale3D(), c.scale);
    EXPECT_EQ(e->getMeshCount(), 1u);
  }
}

// Where the volume's front is in front of the scene's surface and its back is behind it, the front
// adds 1 and the back fails the depth test, leaving 1: the surface lies inside the volume. Where
// both are visible the count returns to 0. The paint pass then covers what is left.
TEST_F(EffStencilTest, TheShadowCountsFrontsUpBacksDownThenPaintsBetweenTheBrackets) {
  game::effBase* shadow = effect("effShadowStencil");
  ASSERT_NE(shadow, nullptr);
  const std::vector<std::string> calls = bracketedCalls();
  // A box has 6 faces of 2 triangles, hence 36 indices. LEQUAL with reference 1 passes where 1 <=
  // the stored count, and ZERO clears the count while painting, so the next effect starts from an
  // empty buffer there.
  EXPECT_TRUE(inOrder(
      calls,
      {"enable(STENCIL_TEST)", "stencilMask(0xff)", "colorMask(0, 0, 0, 0)", "depthMask(0)",
       "stencilFunc(ALWAYS, 1, 0xff)", "stencilOp(KEEP, KEEP, INCR)", "cullFace(BACK)",
       "drawElements(TRIANGLES, 36, UNSIGNED_SHORT, 0)", "stencilFunc(ALWAYS, 1, 0xff)",
       "stencilOp(KEEP, KEEP, DECR)", "cullFace(FRONT)",
       "drawElements(TRIANGLES, 36, UNSIGNED_SHORT, 0)", "colorMask(1, 1, 1, 1)",
       "stencilFunc(LEQUAL, 1, 0xff)", "stencilOp(KEEP, KEEP, ZERO)", "cullFace(BACK)",
       "drawElements(TRIANGLES, 36, UNSIGNED_SHORT, 0)", "depthMask(1)", "disable(STENCIL_TEST)"}))
      << ::testing::PrintToString(calls);

  // The state each of the three draws ran in.
  struct Pass {
    uint32_t cull;
    uint32_t func;
    uint32_t pass;
    bool colour;
  };
  const Pass passes[] = {{gl::BACK, gl::ALWAYS, gl::INCR, false},
                         {gl::FRONT, gl::ALWAYS, gl::DECR, false},
                         {gl::BACK, gl::LEQUAL, gl::ZERO, true}};
  const auto draws = stencilDraws(gl());
  ASSERT_EQ(draws.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& s = draws[i].state;
    EXPECT_TRUE(s.isEnabled(gl::STENCIL_TEST));
    EXPECT_TRUE(s.isEnabled(gl::CULL_FACE));
    EXPECT_TRUE(s.isEnabled(gl::DEPTH_TEST));
    EXPECT_EQ(s.depthFunc, gl::LEQUAL);  // the colour pass redraws the faces the first one drew
    // Depth is tested but not written in all three passes. If the counting passes wrote it, the
    // volume's own faces would hide what is drawn after them.
    EXPECT_FALSE(s.depthMask);
    EXPECT_EQ(s.cullFace, passes[i].cull);
    EXPECT_EQ(s.stencilFunc, passes[i].func);
    EXPECT_EQ(s.stencilReference, 1);
    EXPECT_EQ(s.stencilValueMask, 0xFFu);
    EXPECT_EQ(s.stencilOps[0], gl::KEEP);
    EXPECT_EQ(s.stencilOps[1], gl::KEEP);
    EXPECT_EQ(s.stencilOps[2], passes[i].pass);
    EXPECT_EQ(s.colorMask[0], passes[i].colour);
    EXPECT_EQ(s.colorMask[3], passes[i].colour);
    EXPECT_TRUE(s.isEnabled(gl::BLEND));
    EXPECT_EQ(s.blendSource, gl::SRC_ALPHA);
    EXPECT_EQ(s.blendDestination, gl::ONE_MINUS_SRC_ALPHA);
  }
  // After the bracket the state is the usual one again.
  EXPECT_FALSE(gl().state().isEnabled(gl::STENCIL_TEST));
  EXPECT_TRUE(gl().state().depthMask);
}

TEST_F(EffStencilTest, TheWindowLightAddsFourWindowsInEachPass) {
  // Must come before effect(), as the window copies are read back from this device's buffers.
  MatrixRecorder recorder;
  game::effBase* light = effect("effTrainLight");
  ASSERT_NE(light, nullptr);
  frame(0.0f);
  // The recorder is not reset between the two frames, so the draws of the first are counted here
  // and cut off later. The translations are simply cleared.
  const size_t drawsBefore = recorder.draws().size();
  recorder.translations.clear();
  // Moved, the windows are mapped again and drawn where the effect now stands.
  owner->setPosition3D(Vec3(3.0f, 0.0f, -2.5f));
  frame(0.0f);

  // One call a pass, the four windows in it: copies of the volume mapped to world space.
  std::vector<engine::RecordingGLDevice::Draw> draws = stencilDraws(recorder);
  const auto earlier = static_cast<std::ptrdiff_t>(stencilCount(recorder, drawsBefore));
  // stencilCount() gives how many of the earlier draws were stencil draws, which is the number at
  // the front of this filtered list to drop.
  draws.erase(draws.begin(), draws.begin() + earlier);  // this frame's only
  ASSERT_EQ(draws.size(), 3u);
  const engine::MeshData& mesh = light->getMeshByIndex(0)->getMeshData();
  const Vec3 first(mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]);
  // The windows form two columns 1.1 apart in x and two rows 0.5 apart in y.
  const Vec3 shifts[4] = {{0, 0, 0}, {1.1f, 0, 0}, {1.1f, -0.5f, 0}, {0, -0.5f, 0}};
  const uint32_t culled[3] = {gl::BACK, gl::FRONT, gl::BACK};
  for (size_t pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    const auto& d = draws[pass];
    EXPECT_EQ(d.count, 4 * static_cast<int>(mesh.indexCount()));
    // Index 0 is the owner's own draw, hence pass + 1. The vertices already hold world positions,
    // so a translation in the model matrix would move them a second time.
    EXPECT_NEAR(recorder.translations[pass + 1].length(), 0.0f, 1e-6f);
    EXPECT_EQ(d.state.cullFace, culled[pass]);
    EXPECT_EQ(d.state.blendSource, gl::SRC_ALPHA);
    // With ONE as destination factor the light is added to what is there, while the shadow blends
    // over it.
    EXPECT_EQ(d.state.blendDestination, gl::ONE);
    const engine::RecordingGLDevice::Attribute* position = nullptr;
    for (const auto& a : d.attributes)
      if (a.name == engine::GLProgram::ATTRIBUTE_POSITION) position = &a;
    ASSERT_NE(position, nullptr);
    const std::vector<unsigned char>* bytes = recorder.bufferContents(position->buffer);
    ASSERT_NE(bytes, nullptr);
    // All floats of one mesh copy, not just positions; the four copies lie one after another in a
    // single buffer.
    const size_t copyBytes = mesh.vertices.size() * sizeof(float);
    ASSERT_EQ(bytes->size(), 4 * copyBytes);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      engine::Mat4 place = light->getNodeToWorldTransform();
      // The shift is added to the finished world matrix, so it is in world units. Applied before
      // the effect's own scale of 1.4 in x, 1.1 would become 1.54.
      place.m[12] += shifts[i].x;
      place.m[13] += shifts[i].y;
      place.m[14] += shifts[i].z;
      float p[3];
      // Copy i starts at i * copyBytes and its first position lies at the attribute's offset
      // within it. Copying the bytes avoids reading floats through a pointer of another type.
      std::memcpy(p, bytes->data() + i * copyBytes + position->offset, sizeof p);
      const Vec3 want = place.transformPoint(first);
      EXPECT_NEAR(p[0], want.x, 1e-5f);
      EXPECT_NEAR(p[1], want.y, 1e-5f);
      EXPECT_NEAR(p[2], want.z, 1e-5f);
    }
  }
}

TEST_F(EffStencilTest, TheShadowsColourIsPreparedFreshEachFrame) {
  MatrixRecorder recorder;
  game::effBase* shadow = effect("effShadowStencil");
  ASSERT_NE(shadow, nullptr);
  // Opacity by the clock; outside the day it keeps what it had.
  const std::pair<float, int> steps[] = {{900.0f, 100}, {720.0f, 200}, {1200.0f, 200}};
  for (const auto& [minute, opacity] : steps) {
    SCOPED_TRACE(minute);
    status->time = minute;
    gc::ModelManager::getReference()->execute(0.016f);
    EXPECT_EQ(shadow->getOpacity(), opacity);
    // Cleared just before the frame, so the four entries belong to this step alone. Opacity 100
    // must arrive as 100 / 255, about 0.392, which shows that the uniform is refreshed and not
    // kept from the frame before.
    recorder.alphas.clear();
    frame(0.0f);
    ASSERT_EQ(recorder.alphas.size(), 4u);  // the owner, then the three passes
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(recorder.alphas[i], opacity / 255.0f, 1e-5f);
  }
}

TEST_F(EffStencilTest, HiddenEffectsDrawNothingAndVolumesOutOfViewStillDraw) {
  game::effBase* light = effect("effTrainLight");
  ASSERT_NE(light, nullptr);
  light->setVisible(false);
  std::vector<std::string> calls = bracketedCalls();
  EXPECT_TRUE(stencilDraws(gl()).empty());
  // The bracket still opens and closes, but the hidden effect adds no stencil calls between.
  EXPECT_FALSE(inOrder(calls, {"stencilOp(KEEP, KEEP, INCR)"}));

  // Far behind the camera: the volumes are never culled against the view.
  light->setVisible(true);
  owner->setPosition3D(Vec3(0.0f, 0.0f, 500.0f));
  // Called for its side effect: it clears the record and draws one frame.
  bracketedCalls();
  EXPECT_EQ(stencilDraws(gl()).size(), 3u);  // a call a pass, the four windows in each
}

TEST_F(EffStencilTest, AnEffectWithoutAMeshSetsTheStencilStateButDrawsNothing) {
  game::effBase* bare = effect("effShadowStencil", "no-such-volume");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getMeshCount(), 0u);
  const std::vector<std::string> calls = bracketedCalls();
  EXPECT_TRUE(stencilDraws(gl()).empty());
  // The three passes still run their state changes, in order, with no draw between them.
  EXPECT_TRUE(inOrder(calls, {"stencilOp(KEEP, KEEP, INCR)", "stencilOp(KEEP, KEEP, DECR)",
                              "stencilOp(KEEP, KEEP, ZERO)"}));
  // Batches count the draws issued: none here.
  const unsigned shown = director().getRenderer().getDrawnBatches();
  bare->setVisible(false);
  frame(0.0f);
  EXPECT_EQ(director().getRenderer().getDrawnBatches(), shown);
}

}  // namespace

// Two effects may go into one set of three draws if kind and opacity agree and their volumes lie
// apart. Overlapping ones need their own sets: in a shared paint pass the first fragment would
// zero the count and the second would fail the test, so the light would be added once instead of
// twice.
TEST_F(EffStencilTest, EffectsOfOneLookLyingApartShareTheirThreeDraws) {
  struct Case {
    const char* what;
    const char* second;  // the second effect's name
    Vec3 at;             // where its owner stands
    uint8_t opacity;
    size_t draws;
  };
  // Shared gives 3 draws, separate 2 * 3 = 6. In the overlapping case the owners stand 2.7 - 2.5 =
  // 0.2 apart in x, far less than the light's width of 1.4.
  const Case cases[] = {
      {"apart", "effTrainLight", {-6.0f, 0.0f, 4.0f}, 150, 3},
      {"overlapping", "effTrainLight", {2.7f, 0.0f, -2.5f}, 150, 6},
      {"another effect", "effShadowStencil", {-6.0f, 0.0f, 4.0f}, 150, 6},
      {"another opacity", "effTrainLight", {-6.0f, 0.0f, 4.0f}, 90, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::effBase* first = effect("effTrainLight");
    // The second effect() call overwrites `owner`, and both owners are needed for the clean-up.
    game::objBase* firstOwner = owner;
    game::effBase* second = effect(c.second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    owner->setPosition3D(c.at);
    second->setOpacity(c.opacity);
    frame(0.0f);
    // The frame before this one takes in the new position and opacity; the count is made on the
    // second frame alone.
    gl().reset();
    frame(0.0f);
    EXPECT_EQ(stencilDraws(gl()).size(), c.draws);
    // The effects are children of their owners and leave with them. Left behind, they would add to
    // the draws of the next case.
    firstOwner->removeFromParent();
    owner->removeFromParent();
  }
}
