/*
 * Sets named uniform values on program states, applies them and reads back what the GL device
 * recorded for the program. The values live in the state and reach the device only through
 * apply(), so a value may change up to the moment the queued draw runs. Cloning, replacing a value
 * and switching to a variant of the program are checked along the same path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ThreeDFixture.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/ProgramState.h"

namespace {

using engine::ProgramState;
using engine::Vec3;
using engine::Vec4;

class ProgramStateTest : public enginetest::ThreeDTest {
 protected:
  // Makes a new program at every call, so the states of different tests don't write to the same
  // uniforms.
  engine::GLProgram* program() { return engine::GLProgram::createWithSources(kVertex, kFragment); }
  // Looks up what the device received, not what the state holds. The tests dereference the result
  // directly, so ask only for a uniform that an apply() has already sent.
  const std::vector<float>* sent(const ProgramState* state, const char* name) {
    return gl().uniformValues(state->getProgram()->getId(), name);
  }
};

TEST_F(ProgramStateTest, CloneCopiesValuesThatThenGoTheirOwnWay) {
  ProgramState* state = ProgramState::create(program());
  ASSERT_NE(state, nullptr);
  // Powers of two, which a float holds exactly, so the copied array can be compared with plain
  // equality.
  const float weights[3] = {0.5f, 0.25f, 0.125f};
  state->setUniform("u_weight", weights, 3);
  state->setUniform("u_per", 1.0f / 240.0f);
  ProgramState* copy = state->clone();
  ASSERT_NE(copy, nullptr);
  // The clone shares the program and copies only the values; the change below must therefore stay
  // in the copy.
  EXPECT_EQ(copy->getProgram(), state->getProgram());
  copy->setUniform("u_per", 2.0f);
  EXPECT_FLOAT_EQ(state->getUniform("u_per")->values[0], 1.0f / 240.0f);
  EXPECT_EQ(copy->getUniform("u_weight")->values, std::vector<float>(weights, weights + 3));
  EXPECT_EQ(ProgramState::create(nullptr), nullptr);
}

TEST_F(ProgramStateTest, ApplySendsEveryKindAndTexturesTakeUnitsInOrder) {
  ProgramState* state = ProgramState::create(program());
  // Arrays are sent as one flat run of floats: two Vec4 arrive as eight values in order.
  const Vec4 colours[2] = {Vec4(1, 0, 0, 0), Vec4(0.125f, 0.25f, 1, 0.5f)};
  const Vec3 points[2] = {Vec3(1, 2, 3), Vec3(4, 5, 6)};
  state->setUniform("v_verColor", colours, 2);
  state->setUniform("u_points", points, 2);
  state->setUniform("u_offset", engine::Vec2(3, 4));
  state->setUniform("u_matrix", engine::Mat4::translation(Vec3(7, 8, 9)));
  engine::Texture2D* tex = engine::Texture2D::createWithSize(4, 4);
  state->setUniformTexture("u_Texture1", tex);
  // Setting a name again replaces its type and count.
  state->setUniform("u_points", Vec3(9, 9, 9));
  state->apply();
  EXPECT_EQ(gl().state().program, state->getProgram()->getId());
  EXPECT_EQ(*sent(state, "v_verColor"), (std::vector<float>{1, 0, 0, 0, 0.125f, 0.25f, 1, 0.5f}));
  // The earlier array of two points, six floats, is gone; only the three floats of the single
  // point are sent.
  EXPECT_EQ(*sent(state, "u_points"), (std::vector<float>{9, 9, 9}));
  EXPECT_EQ(*sent(state, "u_offset"), (std::vector<float>{3, 4}));
  // Matrices are stored by columns, so the translation (7, 8, 9) sits in elements 12 to 14 and
  // element 13 is its y.
  EXPECT_FLOAT_EQ((*sent(state, "u_matrix"))[13], 8.0f);
  EXPECT_EQ(gl().uniformTexture(state->getProgram()->getId(), "u_Texture1"), tex);
  // Five names were used: setting u_points twice keeps one entry, and the texture counts like any
  // other value.
  EXPECT_EQ(state->getUniforms().size(), 5u);
}

TEST_F(ProgramStateTest, ValueSetAfterQueueingReachesTheQueuedDraw) {
  engine::Scene* scene = runScene();
  // The drawer below holds a bare pointer, and the state is read again after the frame, so a
  // counted reference keeps it alive throughout.
  engine::RefPtr<ProgramState> state = ProgramState::create(program());
  state->setUniform("u_per", 1.0f);
  struct Drawer : public engine::Node {
    ProgramState* state = nullptr;
    engine::CustomCommand command;
    void draw(engine::Renderer* renderer, const engine::Mat4& t, uint32_t f) override {
      command.init(0.0f, t, f);
      // The values are read inside the function, when the renderer runs the command. Reading them
      // in draw() would send 1 instead of 5.
      command.func = [this] { state->apply(); };
      renderer->addCommand(&command);
      state->setUniform("u_per", 5.0f);  // after the command is in the queue
    }
  };
  auto* drawer = engine::makeAutoreleased<Drawer>();
  drawer->state = state.get();
  scene->addChild(drawer);
  frame();
  EXPECT_EQ(*sent(state.get(), "u_per"), std::vector<float>{5.0f});
}

}  // namespace

// Follows a program and its variants through the source text they are built from and the program
// that apply() then binds.
TEST_F(ProgramStateTest, VariantPutsItsDefineFirstAndIsDrawnWithUntilCleared) {
  auto* base = engine::GLProgram::createWithSources(
      "#version 100\n#ifdef SUN_ONLY\n#endif\nvoid main() { gl_Position = vec4(0.0); }", kFragment);
  ASSERT_NE(base, nullptr);
  engine::GLProgram* variant = base->getVariant("SUN_ONLY");
  ASSERT_NE(variant, nullptr);
  ASSERT_NE(variant, base);
  // A repeated request returns the variant made before, not a second program.
  EXPECT_EQ(base->getVariant("SUN_ONLY"), variant);
  // GLSL wants #version ahead of everything but comments and blank space, so the define goes right
  // after it. rfind with position 0 tests the start of the string only.
  EXPECT_EQ(variant->getVertexSource().rfind("#version 100\n#define SUN_ONLY\n#ifdef", 0), 0u);
  EXPECT_EQ(variant->getFragmentSource(), std::string("#define SUN_ONLY\n") + kFragment);
  // A name neither source asks about makes no second program.
  EXPECT_EQ(base->getVariant("NIGHT"), base);
  // Of a list, the names the sources ask about: alone, the variant of that name.
  EXPECT_EQ(base->getVariant("NIGHT,SUN_ONLY"), variant);
  EXPECT_EQ(base->getVariant("NIGHT,RAIN"), base);
  // The names stand only in a comment, which is enough: the source text is searched for them, not
  // its preprocessor directives.
  const std::string twoVertex = "// SUN_ONLY NO_TEXTURE\nvoid main() { gl_Position = vec4(0.0); }";
  auto* two = engine::GLProgram::createWithSources(twoVertex, kFragment);
  ASSERT_NE(two, nullptr);
  engine::GLProgram* both = two->getVariant("SUN_ONLY,NO_TEXTURE");
  ASSERT_NE(both, nullptr);
  // The defines don't follow the order of the request: NO_TEXTURE comes first, though the list and
  // the source name SUN_ONLY first.
  EXPECT_EQ(both->getVertexSource(), "#define NO_TEXTURE\n#define SUN_ONLY\n" + twoVertex);
  EXPECT_NE(both, two->getVariant("SUN_ONLY"));

  ProgramState* state = ProgramState::create(base);
  state->setVariant("SUN_ONLY");
  state->apply();
  EXPECT_EQ(gl().state().program, variant->getId());
  // Cloned while the variant is set, so the copy still binds the variant after the original has
  // gone back to the base program.
  ProgramState* copy = state->clone();
  state->setVariant("");
  state->apply();
  EXPECT_EQ(gl().state().program, base->getId());
  copy->apply();
  EXPECT_EQ(gl().state().program, variant->getId());
}
