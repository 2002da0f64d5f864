/*
 * Draws a blue scene with one white panel, first without and then with the statistics display, and
 * compares the lower left corner and the batch count of the two frames. The panel and a background
 * pixel are read again at the end to show that the display changes nothing there.
 */
#include <gtest/gtest.h>

#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/Layout.h"

namespace {

class StatsOverlayTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 160; }
  int surfaceHeight() const override { return 120; }
};

TEST_F(StatsOverlayTest, ShownOnDemandInTheCornerWithoutCountingItself) {
  renderer().setClearColor(engine::Color4F(0, 0, 1, 1));
  engine::Scene* scene = runScene();
  auto* panel = engine::ui::Layout::create();
  panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  panel->setContentSize(engine::Size(20, 20));
  panel->setPosition(120, 80);
  scene->addChild(panel);

  auto brightInCorner = [](const enginetest::Pixels& p) {
    int bright = 0;
    // Rows count from the top, so this scans the lowest 30 rows, 90 to 119. The clear colour has
    // full blue but no red; asking for both leaves only the light letters.
    for (int y = p.height - 30; y < p.height; ++y)
      for (int x = 0; x < 70; ++x) bright += p.at(x, y)[0] > 200 && p.at(x, y)[2] > 200;
    return bright;
  };
  enginetest::Pixels off = drawFrame();
  EXPECT_EQ(brightInCorner(off), 0);
  // Taken before the display is turned on, as the count that the later frame must repeat.
  const unsigned batches = renderer().getDrawnBatches();

  director().setDisplayStats(true);
  frame();
  enginetest::Pixels on = drawFrame();
  EXPECT_GT(brightInCorner(on), 40) << "the three lines of white letters";
  EXPECT_EQ(renderer().getDrawnBatches(), batches);
  // The rest of the screen is untouched.
  EXPECT_EQ(std::vector<int>(on.at(130, 30), on.at(130, 30) + 4),
            (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(on.at(100, 10)[2], 255);
}

}  // namespace
