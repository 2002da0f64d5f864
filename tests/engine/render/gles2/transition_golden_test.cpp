/*
 * Renders transitions between a warm and a cool scene and checks them in three ways: exact
 * equality with the plain scenes at both ends, a golden sheet of the kinds part way, and a blend
 * worked out by hand for a transition run by the director. The first two use a scene frozen at a
 * given progress, which draws both scenes into layers and queues one command that combines them.
 * The reference pictures come from running each scene alone on the same surface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TransitionCommand.h"
#include "engine/render/TransitionKind.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Color3B;
using engine::TransitionKind;
using engine::ui::Layout;

/// Composes two scenes at a fixed point of a transition, as a transition scene does at that
/// point of its run.
class FixedTransition : public engine::Scene {
 public:
  static FixedTransition* create(TransitionKind kind, float progress, engine::Scene* out,
                                 engine::Scene* in) {
    auto* t = engine::makeAutoreleased<FixedTransition>();
    t->m_kind = kind;
    t->m_progress = progress;
    t->m_out = out;
    t->m_in = in;
    return t;
  }
  // The two scenes are held but not added as children, so entering and leaving must be passed on
  // to them by hand.
  void onEnter() override {
    Scene::onEnter();
    m_out->onEnter();
    m_in->onEnter();
  }
  void onExit() override {
    m_out->onExit();
    m_in->onExit();
    Scene::onExit();
  }
  // Each scene is drawn with its own cameras into its own layer. The command needs both layer
  // numbers, so it is set up only after the second layer is closed.
  void render(engine::Renderer* renderer, const engine::Mat4&, uint32_t) override {
    int outLayer = renderer->beginLayer();
    m_out->renderAllCameras(renderer);
    renderer->endLayer();
    int inLayer = renderer->beginLayer();
    m_in->renderAllCameras(renderer);
    renderer->endLayer();
    m_command.init(m_kind, m_progress, engine::transitionColor(m_kind), outLayer, inLayer);
    renderer->addCommand(&m_command);
  }

 public:
  FixedTransition() = default;

 private:
  TransitionKind m_kind = TransitionKind::CrossFade;
  float m_progress = 0;
  // Counted references, since no parent node owns these scenes; they must live as long as the
  // transition that draws them.
  engine::RefPtr<engine::Scene> m_out;
  engine::RefPtr<engine::Scene> m_in;
  // A member rather than a local of render(): the renderer is given its address and runs the queue
  // after render() has returned.
  engine::TransitionCommand m_command;
};

// x and y place the lower left corner, counted from the bottom of the surface. A panel at y 18
// with height 10 on the 32 high surface therefore fills pixel rows 4 to 13 from the top.
Layout* panel(const Color3B& color, float x, float y, float w, float h) {
  Layout* l = Layout::create();
  l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  l->setBackGroundColor(color);
  l->setContentSize(engine::Size(w, h));
  l->setPosition(x, y);
  return l;
}

class TransitionGoldenTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 48; }
  int surfaceHeight() const override { return 32; }

  /// Warm, with a dark mark at its top left; the incoming one cool, with a white mark at its
  /// bottom right, so that turns and mirrors show.
  static engine::Scene* outScene() {
    engine::Scene* s = engine::Scene::create();
    Layout* sky = Layout::create();
    sky->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    sky->setBackGroundColor(Color3B(250, 120, 30), Color3B(250, 220, 60));
    sky->setContentSize(engine::Size(48, 32));
    s->addChild(sky);
    s->addChild(panel(Color3B(60, 20, 20), 4, 18, 14, 10));
    return s;
  }
  static engine::Scene* inScene() {
    engine::Scene* s = engine::Scene::create();
    Layout* sky = Layout::create();
    sky->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    sky->setBackGroundColor(Color3B(30, 60, 200), Color3B(60, 200, 220));
    sky->setContentSize(engine::Size(48, 32));
    s->addChild(sky);
    s->addChild(panel(Color3B(255, 255, 255), 30, 4, 14, 10));
    return s;
  }
  /// What the screen shows with the transition at that point.
  static enginetest::Pixels composed(TransitionKind kind, float progress) {
    // Both scenes are built anew for each picture, so nothing carries over from one kind or
    // progress to the next.
    director().runWithScene(FixedTransition::create(kind, progress, outScene(), inScene()));
    return drawFrame();
  }
  static enginetest::Pixels alone(engine::Scene* scene) {
    director().runWithScene(scene);
    return drawFrame();
  }
};

TEST_F(TransitionGoldenTest, EveryKindStartsOnTheOutgoingSceneAndEndsOnTheIncomingOne) {
  const enginetest::Pixels out = alone(outScene());
  const enginetest::Pixels in = alone(inScene());
  // Relies on the kinds being numbered from 0 without gaps.
  for (int k = 0; k < engine::kTransitionKindCount; ++k) {
    auto kind = static_cast<TransitionKind>(k);
    SCOPED_TRACE(engine::transitionKindName(kind));
    // Whole pictures are compared byte for byte, with no tolerance: at 0 and at 1 nothing of the
    // other scene may show.
    EXPECT_EQ(composed(kind, 0.0f).rgba, out.rgba);
    EXPECT_EQ(composed(kind, 1.0f).rgba, in.rgba);
  }
}

TEST_F(TransitionGoldenTest, EveryKindPartWay) {
  // A sheet of all the kinds at 40 % of their run, in the order of the kind list, seven a row.
  constexpr int columns = 7, gap = 2, tileW = 48, tileH = 32;
  // Rounds up, so a last row that is only partly filled still gets its space: 15 kinds would give
  // (15 + 6) / 7 = 3 rows.
  constexpr int rows = (engine::kTransitionKindCount + columns - 1) / columns;
  enginetest::Pixels sheet;
  // The gap after the last column is taken off again: 7 * 50 - 2 = 348 pixels.
  sheet.width = columns * (tileW + gap) - gap;
  sheet.height = rows * (tileH + gap) - gap;
  // Grey everywhere, then every fourth byte set to 255 to make it opaque; gaps and unused tiles
  // keep this colour.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 90);
  for (size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;
  for (int k = 0; k < engine::kTransitionKindCount; ++k) {
    enginetest::Pixels tile = composed(static_cast<TransitionKind>(k), 0.4f);
    ASSERT_EQ(tile.width, tileW);
    // Kind 8 lands in column 1 of row 1, so its tile starts at x 50, y 34.
    int ox = (k % columns) * (tileW + gap), oy = (k / columns) * (tileH + gap);
    for (int y = 0; y < tileH; ++y)
      std::copy(tile.at(0, y), tile.at(0, y) + tileW * 4,
                &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox) * 4]);
  }
  EXPECT_TRUE(enginetest::matchesGolden("transitions", sheet, 6, 12));
}

TEST_F(TransitionGoldenTest, TheDirectorsTransitionComposesBothScenesAsItRuns) {
  const enginetest::Pixels out = alone(outScene());
  const enginetest::Pixels in = alone(inScene());
  // The reference for the incoming scene was drawn last, so the outgoing scene has to be put back
  // on before it can be replaced.
  alone(outScene());
  director().replaceScene(
      engine::TransitionScene::create(TransitionKind::CrossFade, 1.0f, inScene()));
  frame(0.0f);  // the change applies; the run starts
  frame(0.5f);
  enginetest::Pixels half = drawFrame();  // and 1/60 s more
  // The run has advanced by 0.5 s and one drawn frame of its 1 s, about 0.517. A channel of 250
  // going to 30 should then read about 250 * 0.483 + 30 * 0.517 = 136.
  const float p = 0.5f + 1.0f / 60.0f;
  // Column 24 of row 2 misses the marks of both scenes, so only the two skies are blended here.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(half.at(24, 2)[c], out.at(24, 2)[c] * (1 - p) + in.at(24, 2)[c] * p, 3.0) << c;
}

}  // namespace
