/// @file The passenger-figure draw speed test: its grid, its menu and the way back, what each way
/// builds, the copies hidden with their object, the counts the statistics show, and pictures of
/// 2000 figures drawn each way.
#include <gtest/gtest.h>

#include "devtools/CharaTestScene.h"
#include "devtools/RenderSceneFixture.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"

namespace {

using game::CharaTestScene;

class CharaTestSceneTest : public rendertest::RenderSceneTest {
 protected:
  void SetUp() override {
    RenderSceneTest::SetUp();
    loadAllLists();
    scene = start<CharaTestScene>("game::CharaTestScene");
    ASSERT_NE(scene, nullptr);
    // The scene steps from its second frame, when it is running.
    frame(kStep);
    frame(kStep);
  }
  engine::Node* ui() const { return scene->getUILayer(); }
  engine::Node* world() const { return scene->get3DLayer(); }
  /// Presses the button and lets the scene take the change.
  void choose(const std::string& title) {
    press(ui(), title);
    frame(kStep);
  }
  template <class T>
  std::vector<T*> inWorld() const {
    std::vector<T*> found;
    for (engine::Node* child : world()->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    return found;
  }

  CharaTestScene* scene = nullptr;
};

TEST_F(CharaTestSceneTest, TheGridIsSquareWithAPartialLastRow) {
  struct Case {
    int count, side, lastX, lastZ;
  };
  for (const Case& c : {Case{1000, 31, 7, 32}, Case{2000, 44, 19, 45}, Case{10000, 100, 99, 99},
                        Case{3, 1, 0, 2}, Case{0, 0, -1, -1}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(game::charaGridSide(c.count), c.side);
    auto* figures = new game::objCharaTest3(world(), c.count);
    const auto& copies = figures->getCopies();
    ASSERT_EQ(copies.size(), static_cast<size_t>(std::max(0, c.count)));
    if (!copies.empty()) {
      EXPECT_EQ(copies.back().x, static_cast<float>(c.lastX));
      EXPECT_EQ(copies.back().z, static_cast<float>(c.lastZ));
      EXPECT_EQ(copies.back().phase, 0.0f);
    }
    figures->removeFromParent();
  }
}

TEST_F(CharaTestSceneTest, EachWayBuildsItsFiguresAndTheCountOutlivesTheWayBack) {
  EXPECT_EQ(scene->getCount(), 2000);
  for (const char* title : {"1000", "2000", "3000", "5000", "10000", "通常", "高速化", "高速化2"})
    EXPECT_NE(rendertest::RenderSceneTest::button(ui(), title), nullptr) << title;

  // A count slid off before the release changes nothing.
  press(ui(), "1000", true);
  EXPECT_EQ(scene->getCount(), 2000);
  choose("1000");
  EXPECT_EQ(scene->getCount(), 1000);

  choose("通常");
  EXPECT_EQ(inWorld<game::objCharaTest>().size(), 1000u);
  EXPECT_EQ(ui()->getChildrenCount(), 1u);
  ASSERT_NE(button(ui(), "戻る"), nullptr);
  ASSERT_FALSE(inWorld<game::objCharaTest>().empty());
  EXPECT_EQ(inWorld<game::objCharaTest>()[0]->getSTATION_OBJ().item.id, "会社員");
  EXPECT_EQ(inWorld<game::objCharaTest>().back()->getPosition3D(), engine::Vec3(7, 0, 32));
  // Seen from above the middle of the grid.
  engine::Camera* camera = game::GameManager::getReference()->get3DCamera();
  EXPECT_EQ(camera->getPosition3D(), engine::Vec3(15, 62, 15));

  choose("戻る");
  // Everything goes, the scene's two lights too.
  EXPECT_EQ(world()->getChildrenCount(), 0u);
  EXPECT_NE(button(ui(), "通常"), nullptr);
  EXPECT_EQ(scene->getCount(), 1000);

  choose("高速化");
  auto fast = inWorld<game::objCharaTest2>();
  ASSERT_EQ(fast.size(), 1u);
  EXPECT_EQ(world()->getChildrenCount(), 1u);
  EXPECT_EQ(fast[0]->getSTATION_OBJ().item.id, "学生");
  EXPECT_EQ(fast[0]->getCopies().size(), 1000u);
  for (const game::CharaCopy& c : fast[0]->getCopies()) {
    EXPECT_GE(c.phase, 0.0f);
    EXPECT_LT(c.phase, 3.1416f);
  }
  EXPECT_NE(fast[0]->getCopies()[0].phase, fast[0]->getCopies()[1].phase);
  EXPECT_EQ(fast[0]->getCameraMask(), 2);

  choose("戻る");
  choose("高速化2");
  auto fast2 = inWorld<game::objCharaTest3>();
  ASSERT_EQ(fast2.size(), 1u);
  EXPECT_EQ(fast2[0]->getSTATION_OBJ().item.id, "会社員");
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(fast2[0]->getExtraModel(i), nullptr);
    EXPECT_EQ(fast2[0]->getExtraModel(i)->getParent(), nullptr);
  }
  // A low view from the grid's far edge.
  EXPECT_EQ(camera->getPosition3D(), engine::Vec3(15, 5, 31));
}

class CharaDrawTest : public CharaTestSceneTest {
 protected:
  /// Draw calls and vertices of one drawn frame.
  std::pair<unsigned, unsigned> counts() {
    frame(kStep);
    return {renderer().getDrawnBatches(), renderer().getDrawnVertices()};
  }
};

TEST_F(CharaDrawTest, EveryCopyIsCountedAndAllGoWithTheirObject) {
  for (const char* way : {"高速化", "高速化2"}) {
    SCOPED_TRACE(way);
    choose(way);
    auto all = inWorld<game::objCharaBase>();
    ASSERT_EQ(all.size(), 1u);
    engine::Sprite3D* figures = all[0];
    const unsigned indices = figures->getMeshByIndex(0)->getIndexCount();
    auto [draws, vertices] = counts();
    // One draw per copy, the object's own meshes and the overlay besides.
    EXPECT_GE(draws, 2000u);
    EXPECT_LT(draws, 2020u);
    EXPECT_GE(vertices, 2000u * indices / 2);

    // Turned away from cell (0, 0), the camera sees neither the object nor any copy, though
    // most of the grid still lies in front of it.
    engine::Camera* camera = game::GameManager::getReference()->get3DCamera();
    camera->setPosition3D(engine::Vec3(22, 3, 10));
    camera->lookAt(engine::Vec3(22, 0, 40));
    auto [hiddenDraws, hiddenVertices] = counts();
    EXPECT_LT(hiddenDraws, 10u);
    EXPECT_LT(hiddenVertices, 500u);
    choose("戻る");
  }
}

TEST_F(CharaDrawTest, TwoThousandFiguresEachWay) {
  struct Way {
    const char* title;
    const char* golden;
  };
  for (const Way& way : {Way{"通常", "chara_test_normal"}, Way{"高速化", "chara_test_fast"},
                         Way{"高速化2", "chara_test_fast2"}}) {
    SCOPED_TRACE(way.title);
    // Each in a scene of its own: the way back takes the scene's lights with it.
    auto* fresh = dynamic_cast<CharaTestScene*>(gc::NewCall<gc::SceneBase>("game::CharaTestScene"));
    ASSERT_NE(fresh, nullptr);
    director().replaceScene(fresh);
    scene = fresh;
    frame(kStep);
    frame(kStep);
    game::charaTestRandom().seed(64);
    choose(way.title);
    enginetest::Pixels p = drawFrame();
    // The frame rate line of the statistics depends on the machine: blanked. The draw and
    // vertex lines below it stay.
    for (int y = 636; y < 666; ++y)
      for (int x = 0; x < 320; ++x) {
        unsigned char* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        px[0] = px[1] = px[2] = 0;
        px[3] = 255;
      }
    EXPECT_TRUE(enginetest::matchesGolden(way.golden, p, 8, 2000));
  }
}

}  // namespace
