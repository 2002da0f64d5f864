/*
 * Runs frames on a null backend and checks the order in which commands execute and what the
 * backend records. Some tests go through a scene, where nodes queue their commands once for each
 * camera pass that sees them; others open frames, passes and layers on the renderer by hand.
 * Commands are queued by address and run later, so each one must outlive its frame. Order is read
 * from a string to which every command appends its name.
 */
#include "engine/render/Renderer.h"

#include "engine/EngineFixture.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Camera.h"

namespace {

using engine::CustomCommand;
using engine::NullRenderBackend;
using engine::Renderer;
using engine::RenderPassInfo;
using enginetest::EngineTest;

/// Queues one custom command per frame at its global z; the command logs the node's name.
class Queuer : public engine::Node {
 public:
  static Queuer* create(std::string* out, const std::string& name, float z, bool is3D = false) {
    auto* q = engine::makeAutoreleased<Queuer>();
    q->setName(name);
    q->setGlobalZOrder(z);
    q->m_command.set3D(is3D);
    // Holds the pointer to the caller's string but a copy of the name, so the string must outlive
    // every frame the node is drawn in.
    q->m_command.func = [out, name] { *out += name; };
    return q;
  }
  void draw(Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
    // Set up again at each draw with the current z and transform; the function and the 3D mark
    // given at creation are expected to stay.
    m_command.init(getGlobalZOrder(), transform, flags);
    renderer->addCommand(&m_command);
  }
  CustomCommand m_command;
};

class RendererTest : public EngineTest {};

TEST_F(RendererTest, APassRunsByGlobalZWithThreeDFirstAtZeroAndQueueOrderOnTies) {
  std::string order;
  engine::Scene* scene = runScene();
  scene->addChild(Queuer::create(&order, "e", 3));
  scene->addChild(Queuer::create(&order, "a", -1));
  scene->addChild(Queuer::create(&order, "c", 0));
  scene->addChild(Queuer::create(&order, "b", 0, true));
  scene->addChild(Queuer::create(&order, "d", 1));
  scene->addChild(Queuer::create(&order, "D", 1));
  frame();
  // Queued as e a c b d D. The z values -1, 0, 1, 3 give a, then the two at 0, then d and D, then
  // e. At 0 the 3D command b goes ahead of c although it was queued later; d and D tie and keep
  // their queue order.
  EXPECT_EQ(order, "abcdDe");
}

TEST_F(RendererTest, EachCameraHasItsPassAndDrawsOnlyTheNodesOfItsMask) {
  std::string order;
  engine::Scene* scene = runScene();
  engine::Camera* camera3d = engine::Camera::createPerspective(45, 1.5f, 0.1f, 300);
  camera3d->setCameraFlag(engine::CameraFlag::USER1);
  scene->addChild(camera3d);
  engine::Node* world = engine::Node::create();
  // Mask 2 matches the USER1 camera and not the default one, so the node below this one is drawn
  // in a single pass.
  world->setCameraMask(2);
  world->addChild(Queuer::create(&order, "3", 2));
  scene->addChild(world);
  scene->addChild(Queuer::create(&order, "u", 0));
  frame();
  // "3" has the higher global z, 2 against 0, and still comes first: z sorts within a pass, never
  // across passes.
  EXPECT_EQ(order, "3u");  // the new camera (depth -1) draws before the default one
  std::vector<std::pair<NullRenderBackend::Record::Kind, uint16_t>> passes;
  // Custom commands are left out so that only the beginnings and ends of passes remain to compare.
  for (const auto& r : backend().getRecords())
    if (r.kind != NullRenderBackend::Record::Kind::Custom)
      passes.emplace_back(r.kind, r.cameraFlag);
  using K = NullRenderBackend::Record::Kind;
  EXPECT_EQ(passes, (decltype(passes){
                        {K::PassBegin, 2}, {K::PassEnd, 2}, {K::PassBegin, 1}, {K::PassEnd, 1}}));
}

TEST_F(RendererTest, TheDefaultCameraFollowsTheVisibleSize) {
  runScene();
  engine::Camera* camera = director().getRunningScene()->getDefaultCamera();
  auto ndcOf = [&](float x, float y) {
    return camera->getViewProjectionMatrix().transformPoint(engine::Vec3(x, y, 0)).xy();
  };
  // The top right corner of the visible area must map to (1, 1), the corner of clip space.
  EXPECT_EQ(ndcOf(960, 640), engine::Vec2(1, 1));
  director().getView()->setFrameSize(155, 155);
  // Fixed height keeps 1080 and derives the width from the frame: the scale is 155 / 1080, so a
  // 155 pixel wide frame shows 155 / scale = 1080 units. The visible area becomes square, not 1920
  // wide.
  director().getView()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FixedHeight);
  frame();
  EXPECT_EQ(ndcOf(1080, 1080), engine::Vec2(1, 1));
}

TEST_F(RendererTest, LayerPassesDrawBeforeThePassTheyAreNestedIn) {
  Renderer& renderer = director().getRenderer();
  CustomCommand outer, inner, loose;
  std::string order;
  outer.func = [&] { order += "outer"; };
  inner.func = [&] { order += "inner"; };
  renderer.beginFrame();
  // No pass is open yet, so there is no queue to take the command, and it is refused.
  EXPECT_FALSE(renderer.addCommand(&loose));
  renderer.beginPass(RenderPassInfo());
  renderer.addCommand(&outer);
  // Opened while the outer pass is still collecting commands. The pass begun inside it takes the
  // layer's number.
  int layer = renderer.beginLayer();
  renderer.beginPass(RenderPassInfo());
  EXPECT_EQ(renderer.getCurrentPass()->layer, layer);
  renderer.addCommand(&inner);
  renderer.endPass();
  renderer.endLayer();
  renderer.endPass();
  renderer.endFrame();
  // The outer command was queued first but runs last, because a layer has to be finished before
  // the pass around it can use its picture.
  EXPECT_EQ(order, "innerouter");
  EXPECT_EQ(backend().getRecords().front().layer, layer);
}

TEST_F(RendererTest, TrianglesAreRecordedAndCounted) {
  engine::SpriteVertex quad[4];
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  engine::TrianglesCommand command;
  command.init(0, 7, 0, engine::BlendFunc::ALPHA_PREMULTIPLIED, {quad, 4, indices, 6},
               engine::Mat4::translation(engine::Vec3(5, 0, 0)));
  Renderer& renderer = director().getRenderer();
  renderer.beginFrame();
  renderer.beginPass(RenderPassInfo());
  renderer.addCommand(&command);
  // The pass is still open here; ending the frame is enough to get the three records, with the
  // triangles in the middle.
  renderer.endFrame();
  ASSERT_EQ(backend().getRecords().size(), 3u);
  const auto& r = backend().getRecords()[1];
  EXPECT_EQ(r.kind, NullRenderBackend::Record::Kind::Triangles);
  EXPECT_EQ(r.textureId, 7u);
  EXPECT_EQ(r.transform.getTranslation().x, 5);
  EXPECT_EQ(renderer.getDrawnBatches(), 1u);
  // Counts the four vertices of the quad, not the six indices that draw it.
  EXPECT_EQ(renderer.getDrawnVertices(), 4u);
}

}  // namespace
