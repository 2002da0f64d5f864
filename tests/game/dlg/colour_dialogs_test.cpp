/// @file Making a paint colour: the development dialog's purchase, video route and saving, the
/// mixing dialog's bands, and the new-colour dialog's count-up and palette slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/dlg/dlgTrainColorMakeImp.h"
#include "game/dlg/dlgTrainColorMazeMazeImp.h"
#include "game/dlg/dlgTrainGetColorImp.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "game/ui/UiFixture.h"
#include "zul/MessageSender.h"

namespace {

using engine::Color3B;
using engine::Color4B;

// Records what the dialogs announce, so a test can compare it afterwards. Events are kept in order
// as "kind value" strings, which lets one vector comparison check text, number and order together;
// purchases are only counted.
class Listener : public game::GameMessage {
 public:
  // Registration happens on construction, so only messages sent after that are recorded. SetUp()
  // therefore creates the listener before a test opens its first dialog.
  Listener() {
    registMessage<Listener, game::msgEventCall>();
    registMessage<Listener, game::msgColorBuy>();
  }
  void message(game::msgEventCall& msg) { events.push_back(msg.kind + " " + std::to_string(msg.value)); }
  void message(game::msgColorBuy&) { ++bought; }
  std::vector<std::string> events;
  int bought = 0;
};

/// What a new-colour dialog was made with.
void readPaletteColour(va_list args, stationtest::Made& m) {
  // The arguments are read in the order the dialog is given them: the palette number, then a
  // pointer to the colour. The record becomes {palette, r, g, b, a}, so numbers[4] is the alpha.
  m.numbers.push_back(va_arg(args, int));
  // The channels are copied out during the call, so the record does not depend on how long the
  // caller's colour lives.
  const auto* c = static_cast<const Color4B*>(va_arg(args, void*));
  for (std::uint8_t v : {c->r, c->g, c->b, c->a}) m.numbers.push_back(v);
}
void readPalette(va_list args, stationtest::Made& m) { m.numbers.push_back(va_arg(args, int)); }

class ColourDialogsTest : public stationtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    heard = std::make_unique<Listener>();
    // The fixed seed gives every run the same draws, so a failure can be repeated.
    engine::randomSeed(7);
    // Each slot starts with alpha 0, which the dialogs treat as empty. A test that needs a filled
    // slot sets it itself before it opens the dialog.
    for (int p = 0; p < game::GameStatus::kPaletteNum; ++p)
      for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
        status->setPaletteColor(p, n, Color4B(0, 0, 0, 0));
  }
  void TearDown() override {
    heard.reset();
    // The tag is static and would carry over from the video test into the next one.
    gc::sysAdStatus::m_gTag.clear();
    UiTest::TearDown();
  }
  template <class Dialog, class... Args>
  Dialog* make(const char* name, Args... args) {
    auto* dialog = dynamic_cast<Dialog*>(zul::NewArgClass<game::dlgBase>(name, args...));
    EXPECT_NE(dialog, nullptr) << name;
    return dialog;
  }
  /// Through the dialog's fly-in, so its buttons take taps.
  static void settle() { run(0.6f); }
  /// The player state as stored.
  static std::unique_ptr<game::GameStatus> saved() {
    // A second GameStatus is filled from storage, so the tests compare what was really written and
    // not the live state in memory.
    auto back = std::make_unique<game::GameStatus>();
    back->loadAll();
    back->loadColorPalette();  // also when no player state was written
    return back;
  }

  std::unique_ptr<Listener> heard;
};

TEST_F(ColourDialogsTest, TheDevelopmentSellsARandomOpaqueColourForThreeThousandGold) {
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::dlgBase> get("dlgTrainGetColor", readPaletteColour, made);
  stationtest::NameStandIn<game::dlgBase> ok("dlgOk", stationtest::readCallerPoint, made);
  status->money = 3000;
  auto* dialog = make<game::dlgTrainColorMakeImp>("dlgTrainColorMake", 2);
  EXPECT_EQ(dialog->getName(), "dlgTrainColorMake");
  EXPECT_EQ(dialog->getParent(), manager->getUINode());
  // The event is already there before any frame has run, so opening the dialog sends it, not the
  // end of the flight.
  EXPECT_EQ(heard->events, std::vector<std::string>{"車両塗装３ 1"});
  settle();

  tapNamed(dialog->getLayout(), "BT_COLOR_RAND");
  EXPECT_EQ(status->money, 0);
  EXPECT_EQ(saved()->money, 0);  // the price is stored at once
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "dlgTrainGetColor");
  // numbers[0] is the palette the dialog was opened with. Red, green and blue are random and left
  // unchecked; only the alpha is fixed.
  EXPECT_EQ(made[0].numbers[0], 2);
  EXPECT_EQ(made[0].numbers[4], 255);

  tapNamed(dialog->getLayout(), "BT_COLOR_RAND");  // 0 gold left
  // The second tap finds 0 gold: the new entry is the notice and not another colour, and the money
  // does not go below 0.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].name, "dlgOk");
  EXPECT_EQ(made[1].pointer, dialog);
  EXPECT_EQ(made[1].numbers, (std::vector<double>{960.0, 540.0}));
  EXPECT_EQ(status->money, 0);
}

TEST_F(ColourDialogsTest, ClosingTheDevelopmentSavesThePlayerStateAndThePalettes) {
  auto* dialog = make<game::dlgTrainColorMakeImp>("dlgTrainColorMake", 1);
  settle();
  // Both values change after the dialog has opened and only in memory, so finding them in storage
  // shows that closing wrote them.
  status->money = 1234;
  status->setPaletteColor(1, 3, Color4B(1, 2, 3, 255));
  // Holds the dialog so that isClosing() can still be read after the tap, even if closing lets go
  // of it.
  engine::RefPtr<game::dlgBase> keep(dialog);
  tapNamed(dialog->getLayout(), "BT_X");
  const auto back = saved();
  EXPECT_EQ(back->money, 1234);
  EXPECT_EQ(back->getPaletteColor(1, 3), Color4B(1, 2, 3, 255));
  EXPECT_TRUE(dialog->isClosing());
}

TEST_F(ColourDialogsTest, OnlyTheEndOfTheColourVideoOpensTheMixingInsteadOfTheDevelopment) {
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::plugBase> offer("plugAdColorMake", stationtest::readNothing, made);
  stationtest::NameStandIn<game::dlgBase> mix("dlgTrainColorMazeMaze", readPalette, made);
  auto* dialog = make<game::dlgTrainColorMakeImp>("dlgTrainColorMake", 2);
  engine::RefPtr<game::dlgBase> keep(dialog);
  settle();
  tapNamed(dialog->getLayout(), "BT_COLOR_MAKE");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "plugAdColorMake");

  // Each row differs from the accepted message ("AdEnd", false, "ColorMake") in exactly one part:
  // the flag, the status or the tag.
  const struct {
    const char* status;
    bool flag;
    const char* tag;
  } ignored[] = {{"AdEnd", true, "ColorMake"}, {"ReadyFailed", false, "ColorMake"},
                 {"AdEnd", false, "TimeSkip5"}};
  auto& channel = call::MessageSender<gc::SystemMessage>::instance();
  for (const auto& c : ignored) {
    // The tag is not part of the message but static state, so it has to be set before the message
    // is sent.
    gc::sysAdStatus::m_gTag = c.tag;
    channel.sendAllDirect(gc::sysAdStatus(c.status, c.flag));
  }
  EXPECT_EQ(made.size(), 1u);
  EXPECT_FALSE(dialog->isClosing());

  gc::sysAdStatus::m_gTag = "ColorMake";
  channel.sendAllDirect(gc::sysAdStatus("AdEnd", false));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].name, "dlgTrainColorMazeMaze");
  // The palette number 2 is handed on from the development to the mixing.
  EXPECT_EQ(made[1].numbers, std::vector<double>{2});
  EXPECT_TRUE(dialog->isClosing());
}

TEST_F(ColourDialogsTest, TheMixedColourLiesInTheBandOfTheBrightnessAndTheBaseColour) {
  // Channels in the band: 'b' 128..255, 'd' 0..127; '*' anywhere.
  const struct {
    // The panel count follows the number of free channels: two '*' give 6 panels, one gives 3 and
    // none gives 1.
    const char* brightness;
    const char* base;
    const char* channels;
    int panels;
  } cases[] = {{"CB_BRIGHT", "CB_RED", "b**", 6},   {"CB_DARK", "CB_YELLOW", "dd*", 3},
               {"CB_BRIGHT", "CB_PURPLE", "b*b", 3}, {"CB_DARK", "CB_BLUE", "**d", 6},
               {"CB_BRIGHT", "CB_BLACK", "bbb", 1},  {"CB_DARK", "CB_WHITE", "ddd", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.brightness) + " " + c.base);
    auto* dialog = make<game::dlgTrainColorMazeMazeImp>("dlgTrainColorMazeMaze", 1);
    settle();
    tapNamed(dialog->getLayout(), c.brightness);
    tapNamed(dialog->getLayout(), c.base);
    // A channel that ignored its band could still land in it by chance, so one draw proves little;
    // twenty make such luck very unlikely.
    for (int draw = 0; draw < 20; ++draw) {
      // Each switch away and back draws again.
      tapNamed(dialog->getLayout(), c.base == std::string("CB_GREEN") ? "CB_RED" : "CB_GREEN");
      tapNamed(dialog->getLayout(), c.base);
      const Color4B m = dialog->getMixedColour();
      EXPECT_EQ(m.a, 255);
      const std::uint8_t values[] = {m.r, m.g, m.b};
      for (int i = 0; i < 3; ++i) {
        // A '*' channel matches neither branch and may hold any value.
        if (c.channels[i] == 'b') {
          EXPECT_GE(values[i], 128) << i;
        } else if (c.channels[i] == 'd') {
          EXPECT_LE(values[i], 127) << i;
        }
      }
    }
    // The panels in use are the first ones: with 3 panels, PL_S0 to PL_S2 show and the rest are
    // hidden.
    for (int i = 0; i < game::dlgTrainColorMazeMazeImp::kPanelNum; ++i)
      EXPECT_EQ(util::isVisible(dialog->getLayout(), "PL_S" + std::to_string(i)), i < c.panels) << i;
    // Removed directly, without the closing flight, so that the next case does not open over this
    // dialog.
    dialog->removeFromParent();
  }
}

TEST_F(ColourDialogsTest, TheMixingOpensWithARedDrawnAndHandsTheLastDrawOn) {
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::dlgBase> get("dlgTrainGetColor", readPaletteColour, made);
  auto* dialog = make<game::dlgTrainColorMazeMazeImp>("dlgTrainColorMazeMaze", 2);
  // Read before any frame has run, so the first colour is drawn while the dialog is being made.
  const Color4B first = dialog->getMixedColour();
  EXPECT_EQ(first.a, 255);
  EXPECT_GE(first.r, 128);
  auto* panel = dynamic_cast<engine::ui::Layout*>(util::findChildByName(dialog->getLayout(), "PL_S3", true));
  ASSERT_NE(panel, nullptr);
  // For a bright red, the red channel runs over its band from 128 to 255. This panel also runs
  // green from 0 to 255 and leaves blue at 0.
  EXPECT_EQ(panel->getBackGroundStartColor(), Color3B(128, 0, 0));
  EXPECT_EQ(panel->getBackGroundEndColor(), Color3B(255, 255, 0));
  settle();
  tapNamed(dialog->getLayout(), "CB_RED");  // already chosen: nothing new is drawn
  EXPECT_EQ(dialog->getMixedColour(), first);
  engine::RefPtr<game::dlgBase> keep(dialog);
  tapNamed(dialog->getLayout(), "BT_OK");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].numbers, (std::vector<double>{2, double(first.r), double(first.g), double(first.b), 255}));
  EXPECT_TRUE(dialog->isClosing());
}

TEST_F(ColourDialogsTest, TheKeyIsTheExactPictureColour) {
  // A red of 254 is not rounded to a full red: it gets the same result as black, with all three
  // channels confined and a single panel from 255 down to 128.
  const Color3B keys[] = {Color3B(254, 0, 0), Color3B(0, 0, 0)};
  for (const Color3B& key : keys) {
    const auto band = game::dlgTrainColorMazeMazeImp::bandOf(key, 255, 128);
    EXPECT_TRUE(band.red && band.green && band.blue);
    EXPECT_EQ(band.panels, 1);
    EXPECT_EQ(band.start[0], Color3B(255, 255, 255));
    EXPECT_EQ(band.end[0], Color3B(128, 128, 128));
  }
}

TEST_F(ColourDialogsTest, TheNewColourCountsUpChannelByChannelAfterTheFlyIn) {
  // Green is 0 and has nothing to count, so red and blue show the order of the channels.
  const Color4B colour(120, 0, 30, 255);
  auto* dialog = make<game::dlgTrainGetColorImp>("dlgTrainGetColor", 1, static_cast<const void*>(&colour));
  EXPECT_EQ(dialog->getName(), "dlgTrainGetColor");
  EXPECT_EQ(dialog->getNewColour(), colour);
  EXPECT_EQ(dialog->getShownColour(), Color4B(0, 0, 0, 255));
  engine::Node* title = util::findChildByName(dialog->getLayout(), "TX_TITLE", true);
  EXPECT_FALSE(title->isVisible());
  int frames = 0;
  // The limit of 120 frames ends the loop if the title never appears.
  for (; !title->isVisible() && frames < 120; ++frames) frame();
  EXPECT_GE(frames, 30);  // the fly-in lasts half a second
  bool redBeforeBlue = false;
  for (int i = 0; i < 400 && dialog->getShownColour() != colour; ++i) {
    frame();
    const Color4B s = dialog->getShownColour();
    EXPECT_LE(s.r, colour.r);
    EXPECT_LE(s.b, colour.b);
    // At least one frame must show red complete while blue has not begun.
    if (s.r == colour.r && s.b == 0) redBeforeBlue = true;
    // Once blue moves, red must already have reached 120, so the two never count together.
    if (s.b > 0) {
      EXPECT_EQ(s.r, colour.r);
    }
  }
  EXPECT_TRUE(redBeforeBlue);
  EXPECT_EQ(dialog->getShownColour(), colour);
  frame();
  frame();
  auto* text = dynamic_cast<engine::ui::Text*>(title);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "UIGC001");
  EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
  auto* bar = dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(dialog->getLayout(), "BR_R", true));
  ASSERT_NE(bar, nullptr);
  // 120 of 255 is about 47.06 percent.
  EXPECT_NEAR(bar->getPercent(), 120.0f / 255.0f * 100.0f, 0.01f);
  auto* la = dynamic_cast<engine::ui::Text*>(util::findChildByName(dialog->getLayout(), "LA_B", true));
  EXPECT_EQ(la->getString(), "30");
}

TEST_F(ColourDialogsTest, ATappedSlotTakesTheNewColourIsStoredAndAnnounced) {
  status->setPaletteColor(2, 1, Color4B(5, 5, 5, 255));
  const Color4B colour(10, 20, 30, 255);
  auto* dialog = make<game::dlgTrainGetColorImp>("dlgTrainGetColor", 2, static_cast<const void*>(&colour));
  auto* list = dynamic_cast<engine::ui::ListView*>(util::findChildByName(dialog->getLayout(), "LS_ITEM", true));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 8u);
  auto slot = [&](int n) { return list->getItem(n); };
  EXPECT_FALSE(util::isVisible(slot(0), "IM_PAINT"));
  EXPECT_FALSE(util::isVisible(slot(0), "IM_PAINT_ROLL"));
  EXPECT_TRUE(util::isVisible(slot(1), "IM_PAINT"));
  settle();
  // The three slots are an empty one, one already holding a colour, and the last. Each tap counts
  // as a purchase, and an old colour is replaced without a question.
  for (int n : {0, 1, 7}) tap(middleOf(util::findChildByName(slot(n), "BT_ITEM", true)));
  EXPECT_EQ(heard->bought, 3);
  for (int n : {0, 1, 7}) {
    EXPECT_EQ(status->getPaletteColor(2, n), colour) << n;
    EXPECT_TRUE(util::isVisible(slot(n), "IM_PAINT_ROLL")) << n;
    EXPECT_EQ(util::findChildByName(slot(n), "IM_PAINT", true)->getColor(), Color3B(10, 20, 30));
  }
  // Stored at once, so a game that ends before the development closes keeps the colour.
  EXPECT_EQ(saved()->getPaletteColor(2, 7), colour);
  // Choosing a slot does not close the dialog, which is what allows three taps in a row.
  EXPECT_EQ(dialog->getParent(), manager->getUINode());
}

}  // namespace
