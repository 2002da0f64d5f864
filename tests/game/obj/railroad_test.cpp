/*
 * Checks the railway scenery by inspecting what a frame draws and how colours and lamps change
 * over time. The railroad tests take the draws that one frame adds to a recording device, pick
 * them by index count and read the vertex buffer back. A box has 36 indices, so fifty joined
 * pieces appear as one draw of 1800. The crossing and arch test builds models with a lamp and a
 * chosen number of colours, then sends day and night messages and samples the colour. Models are
 * read before the objects that use them are made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "game/obj/WorldFixture.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"

namespace {

using engine::Color3B;
using engine::Vec3;

class RailroadTest : public stationtest::WorldPartsTest {
 protected:
  /// Draws of that many indices in the frame just drawn.
  std::vector<engine::RecordingGLDevice::Draw> drawsOfAFrame(int indices) {
    // The device keeps adding to one list, so the draws from this position on belong to the frame
    // drawn next. That frame passes zero time and so animates nothing.
    const size_t before = gl().draws().size();
    frame(0.0f);
    std::vector<engine::RecordingGLDevice::Draw> out;
    for (size_t i = before; i < gl().draws().size(); ++i)
      if (gl().draws()[i].count == indices) out.push_back(gl().draws()[i]);
    return out;
  }
  /// Draws of the box meshes (36 indices) in the frame just drawn.
  std::vector<engine::RecordingGLDevice::Draw> boxDrawsOfAFrame() { return drawsOfAFrame(36); }
  /// A lamp-carrying model with these colours.
  void readLit(const std::string& id, int colours) {
    std::string body = "<model id=\"" + id +
                       "\"><file name=\"unit.glb\"/><shader name=\"unlit\"/>"
                       "<pointLight renge=\"5\" rgba=\"255,120,90\" pos=\"-2.5,1.5,0\"/>";
    const Color3B list[] = {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}};
    // The list holds three colours, so the count must lie between 0 and 3. With 0 the model gets
    // no colour element.
    for (int i = 0; i < colours; ++i)
      body += "<color rgba=\"" + std::to_string(list[i].r) + "," + std::to_string(list[i].g) + "," +
              std::to_string(list[i].b) + ",255\"/>";
    readModels("model/" + id + ".xml", body + "</model>");
  }
};

TEST_F(RailroadTest, RailroadRepeatsItsFirstMeshFiftyTimesAlongTheLineWhereverItStands) {
  // Two boxes in the file let the test tell a repeat of the first mesh from a repeat of the whole
  // model.
  writeBoxes("twin.glb", 2);
  readModels("model/twin.xml", model("twin", "twin.glb"));
  game::objBase* rail = make("bgRailroad", "twin", Vec3(37.0f, -0.91f, 1.5f), Vec3(0, 90, 0));
  ASSERT_NE(rail, nullptr);
  ASSERT_EQ(rail->getMeshCount(), 2u);

  for (float y : {-0.91f, 500.0f}) {  // the second time far out of the camera's view
    SCOPED_TRACE(y);
    // Moved after creation, so the buffer has to follow the node's present height. At y 500 the
    // draw must still happen, which shows the track is not dropped for being out of view.
    rail->setPosition3D(Vec3(37.0f, y, 1.5f));
    // The second mesh never; the first only through its fifty pieces, mapped to world space
    // into one buffer and drawn in one call.
    const auto draws = drawsOfAFrame(36 * 50);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws.back().state.depthMask);
    EXPECT_FALSE(draws.back().state.isEnabled(engine::gl::BLEND));
    // The vertices are already in world space, so a model matrix other than identity would move
    // them a second time.
    EXPECT_EQ(draws.back().modelMatrix,
              std::vector<float>(engine::Mat4::IDENTITY.m, engine::Mat4::IDENTITY.m + 16));
    const engine::RecordingGLDevice::Attribute* position = nullptr;
    // Found by name, after which its buffer, stride and offset tell where each position lies among
    // the interleaved vertex bytes.
    for (const auto& a : draws.back().attributes)
      if (a.name == engine::GLProgram::ATTRIBUTE_POSITION) position = &a;
    ASSERT_NE(position, nullptr);
    const std::vector<unsigned char>* bytes = gl().bufferContents(position->buffer);
    ASSERT_NE(bytes, nullptr);
    const size_t vertices = bytes->size() / static_cast<size_t>(position->stride);
    // Each piece must own an equal block of vertices, or the start of the last piece could not be
    // worked out below.
    ASSERT_EQ(vertices % 50, 0u);
    // The last piece's model origin (its box turned a quarter about y: lowest x and y,
    // highest z) stands at x 195 whatever the node's x, at its height and depth.
    Vec3 lo(1e9f, 1e9f, -1e9f);
    // Begins at the fiftieth block. With 24 vertices a piece, for example, the buffer holds 1200
    // and the last piece starts at 1176.
    for (size_t v = vertices / 50 * 49; v < vertices; ++v) {
      float p[3];
      // Copied byte by byte into floats, because the buffer is raw bytes and may not be aligned
      // for reading them directly.
      std::memcpy(p, bytes->data() + v * position->stride + position->offset, sizeof p);
      lo = Vec3(std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::max(lo.z, p[2]));
    }
    EXPECT_NEAR(lo.x, 195.0f, 1e-4f);
    EXPECT_NEAR(lo.y, y, 1e-4f);
    EXPECT_NEAR(lo.z, 1.5f, 1e-4f);
    // Draws a further frame and looks for single boxes of 36 indices, which would mean a mesh was
    // also drawn outside the joined batch.
    EXPECT_TRUE(boxDrawsOfAFrame().empty());  // no piece, and no mesh, alone
  }
  EXPECT_GE(director().getRenderer().getDrawnBatches(), 1u);
}

TEST_F(RailroadTest, RailroadWithoutAMeshDrawsNothing) {
  game::objBase* rail = make("bgRailroad", "no-such-track", Vec3(0.0f, -0.91f, 1.5f));
  // An unknown model still yields an object, just one without a mesh, so drawing has to cope with
  // having nothing to repeat.
  ASSERT_NE(rail, nullptr);
  EXPECT_FALSE(rail->hasMesh());
  EXPECT_TRUE(boxDrawsOfAFrame().empty());
}

TEST_F(RailroadTest, CrossingsAndArchesKeepTheirLampOnAndOnlyTwoColouredArchesBlink) {
  struct Case {
    const char* program;
    int colours;
    bool blinks;
  };
  // Blinking takes both the arches program and exactly two colours: the crossing with two stays
  // still, and so do arches with three or none.
  const Case cases[] = {{"bgCrossover", 1, false},
                        {"bgCrossover", 2, false},
                        {"bgArches", 2, true},
                        {"bgArches", 3, false},
                        {"bgArches", 0, false}};
  const Color3B c0(10, 20, 30), c1(200, 100, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " with " + std::to_string(c.colours));
    // Each case gets its own model id, such as bgArches2, so colour lists of different lengths do
    // not share one.
    const std::string id = std::string(c.program) + std::to_string(c.colours);
    readLit(id, c.colours);
    game::objBase* piece = make(c.program, id, Vec3(-15.0f, -0.91f, -1.0f), Vec3(0, 90, 0));
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->getShadow(), nullptr);
    gc::GcPointLight* lamp = lights->getPointLight(piece->getMyPointLightNo());
    ASSERT_NE(lamp, nullptr);

    const Color3B start = c.colours > 0 ? c0 : Color3B::WHITE;
    EXPECT_EQ(piece->getColor(), start);
    // Ends on a morning call, so the lamp is shown to stay lit by day as well as through the night
    // call before it.
    broadcast<game::msgMorningCall>();
    broadcast<game::msgNightCall>();
    broadcast<game::msgMorningCall>();
    EXPECT_TRUE(lamp->isEnabled());

    frame(0.0f);
    // Samples at 2, 4 and 6 seconds. A blinking arch shows c1, c0 and c1 again, while the others
    // keep their starting colour.
    run(2.0f);
    EXPECT_EQ(piece->getColor(), c.blinks ? c1 : start);
    run(2.0f);
    EXPECT_EQ(piece->getColor(), start);
    run(2.0f);
    EXPECT_EQ(piece->getColor(), c.blinks ? c1 : start);
    EXPECT_TRUE(lamp->isEnabled());
    // Taken away so that the next case's messages and frames do not reach this piece.
    piece->removeFromParent();
  }
}

}  // namespace
