/// @file The depot HUD: its bars flying in, the gold counter, and what its buttons do.
#include "game/ui/uiVehicleBasePanelImp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dlg/dlgBase.h"
#include "game/ui/UiFixture.h"

namespace {

using engine::Vec2;

// A null node ends this helper through ASSERT_NE, which needs a void function; the calling test
// itself carries on.
void expectAt(engine::Node* node, Vec2 want, const char* what) {
  ASSERT_NE(node, nullptr) << what;
  EXPECT_NEAR(node->getPositionX(), want.x, 0.01f) << what;
  EXPECT_NEAR(node->getPositionY(), want.y, 0.01f) << what;
}

// A missing node and a node of another type both end as null here, and the placeholder then makes
// the comparison fail with the wanted name in its message.
std::string textOf(engine::Node* parent, const std::string& name) {
  auto* text = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
  return text ? text->getString() : "(no text " + name + ")";
}

class VehicleBasePanelTest : public stationtest::UiTest {
 protected:
  // Builds the panel by its registered name, with the scene as constructor argument, and hangs it
  // on the UI node. The panel reads its state while it is built, so tests set money or language
  // before calling this.
  game::uiVehicleBasePanelImp* open() {
    auto* hud = static_cast<game::uiVehicleBasePanelImp*>(
        zul::NewArgClass<game::uiBase>("uiVehicleBasePanel", static_cast<void*>(scene)));
    EXPECT_NE(hud, nullptr);
    if (hud) manager->getUINode()->addChild(hud);
    return hud;
  }
};

TEST_F(VehicleBasePanelTest, TheBarsFlyInHalfASecondAfterTheDepotOpens) {
  status->money = 1000;
  game::uiVehicleBasePanelImp* hud = open();
  EXPECT_EQ(hud->getName(), "uiVehicleBasePanel");
  EXPECT_EQ(hud->getTopLeftBar()->getName(), "UITopLeftBar");
  EXPECT_EQ(hud->getBottomRightBar()->getName(), "MainBottomRight");
  // The bottom left bar hangs on the UI node beside the HUD, not under it. Hiding or removing the
  // HUD therefore leaves this bar alone, which the later tests depend on.
  EXPECT_EQ(hud->getBottomLeftBar()->getParent(), manager->getUINode());
  EXPECT_EQ(textOf(hud, "TX_NAME"), "はじまり駅");
  // No frame has run yet, so the balance is already written, with its thousands separator, when
  // the panel opens.
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), "1,000");
  const struct {
    engine::Node* bar;
    Vec2 start, end;
    const char* what;
  } bars[] = {{hud->getTopLeftBar(), {0, kHeight + 180}, {0, kHeight}, "top left"},
              {hud->getBottomLeftBar(), {0, -170}, {0, 20}, "bottom left"},
              {hud->getBottomRightBar(), {kWidth, -180}, {kWidth, 20}, "bottom right"}};
  for (const auto& b : bars) expectAt(b.bar, b.start, b.what);
  // At 0.45 s the bars must still wait at their start points; at 1.55 s in total they must have
  // arrived. The top bar drops 180, the bottom ones rise 190 and 200.
  run(0.45f);
  for (const auto& b : bars) expectAt(b.bar, b.start, b.what);
  run(1.1f);
  for (const auto& b : bars) expectAt(b.bar, b.end, b.what);
  auto* gold = dynamic_cast<engine::ui::Widget*>(named(hud->getTopLeftBar(), "BT_GOLD"));
  EXPECT_FALSE(gold->isTouchEnabled());
}

TEST_F(VehicleBasePanelTest, TheGoldCountsAThirtiethOfTheWayAndTheIconBouncesMeanwhile) {
  status->money = 5000;
  game::uiVehicleBasePanelImp* hud = open();
  engine::Node* icon = named(hud->getTopLeftBar(), "SP_GOLD");
  frame();
  // The first frame shows the whole balance at once; counting starts with a later change.
  EXPECT_EQ(hud->getShownGold(), 5000);
  EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);

  status->money = 5300;
  frame();
  // The step is a thirtieth of the gap in whole numbers, plus one: 300 / 30 + 1 = 11. The extra
  // one keeps the count moving once the gap is below 30.
  EXPECT_EQ(hud->getShownGold(), 5011);
  EXPECT_GT(icon->getNumberOfRunningActions(), 0u);
  // Starts at 1 because the frame that gave 5011 counts too. The gap shrinks from 300 to 29 in 57
  // frames and then by one a frame, which makes 86; the limit of 200 ends the loop if the count
  // stalls.
  int frames = 1;
  for (; hud->getShownGold() != 5300 && frames < 200; ++frames) {
    frame();
    EXPECT_LE(hud->getShownGold(), 5300);
  }
  EXPECT_EQ(frames, 86);
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), "5,300");

  status->money = 5000;
  frame();
  // Counting down takes the same step: 5300 - 11 = 5289.
  EXPECT_EQ(hud->getShownGold(), 5289);
  status->money = 5001;
  // The target moved in mid-count; the remaining 288 need fewer than 86 frames, so 120 are enough
  // to land exactly on it.
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), "5,001");
}

TEST_F(VehicleBasePanelTest, TheLogoTakesTheRoundMarkOutsideJapanese) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    system->language = language;
    game::uiVehicleBasePanelImp* hud = open();
    auto* logo = dynamic_cast<engine::ui::Button*>(named(hud->getBottomLeftBar(), "BT_LOGO"));
    ASSERT_NE(logo, nullptr);
    const char* want = std::string(language) == "ja" ? "img/2d/logo.png" : "img/2d/logo_mark300.png";
    EXPECT_EQ(logo->getStateRenderer(0)->getTexture(), engine::TextureCache::instance().addImage(want));
    // Removed on its own because it is no child of the HUD; otherwise the first language's bar
    // would still be there in the second round.
    hud->getBottomLeftBar()->removeFromParent();
    hud->removeFromParent();
  }
}

TEST_F(VehicleBasePanelTest, TheButtonsGoBackPaintAndOpenTheMenuOrEndTheAutoPlay) {
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::uiBase> paint("uiPaintPartSelect", stationtest::readNothing, made);
  stationtest::NameStandIn<game::dlgBase> menu("dlgSystemMenu", stationtest::readCallerPoint, made);
  game::uiVehicleBasePanelImp* hud = open();
  // Lets the bars finish flying in, so that the taps meet the buttons at their final places.
  run(1.6f);
  status->cameraDrag = 0;
  tapNamed(hud->getBottomRightBar(), "BT_RETURN");
  EXPECT_EQ(scenes->changes, (std::vector<std::string>{"game::StationChangeScene FadeBlack 0.25"}));
  EXPECT_EQ(status->cameraDrag, 1);
  tapNamed(hud->getBottomRightBar(), "BT_PAINT");
  tapNamed(hud->getBottomRightBar(), "BT_PAINT");
  // The gold button is not touch enabled, so this tap must add nothing to the list.
  tapNamed(hud->getTopLeftBar(), "BT_GOLD");

  status->autoPlay = 1;
  hud->setVisible(false);
  // With auto play on, the logo shows the HUD again and ends the auto play without opening the
  // menu; the next tap opens it. Two paint taps and one menu make the three entries below.
  tapNamed(hud->getBottomLeftBar(), "BT_LOGO");
  EXPECT_TRUE(hud->isVisible());
  EXPECT_EQ(status->autoPlay, 0);
  tapNamed(hud->getBottomLeftBar(), "BT_LOGO");
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].name, "uiPaintPartSelect");
  EXPECT_EQ(made[1].name, "uiPaintPartSelect");
  EXPECT_EQ(made[2].name, "dlgSystemMenu");
  EXPECT_EQ(made[2].pointer, named(hud->getBottomLeftBar(), "BT_LOGO"));
}

TEST_F(VehicleBasePanelTest, ThePhotoHidesTheHudButNotTheLogoUntilTheCaptureAnswers) {
  game::uiVehicleBasePanelImp* hud = open();
  run(1.6f);
  const std::string old = stationtest::writableDir() + "screenshot.jpg";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // tap, which has to delete it.
  std::ofstream(old) << "an earlier photo";
  tapNamed(hud->getBottomRightBar(), "BT_CAMERA");
  EXPECT_FALSE(hud->isVisible());
  EXPECT_TRUE(hud->getBottomLeftBar()->isVisible());
  EXPECT_FALSE(std::ifstream(old).good());
  for (int i = 0; i < 5 && !hud->isVisible(); ++i) frame();  // nothing is drawn: it fails
  EXPECT_TRUE(hud->isVisible());
}

}  // namespace
