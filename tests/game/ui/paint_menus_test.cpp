/// @file The depot's paint menus: the part menu's rows in their train colours, the colour
/// menu's palette tabs, and painting a part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "game/dlg/dlgBase.h"
#include "game/ui/UiFixture.h"
#include "game/ui/uiPaintColorSelectImp.h"
#include "game/ui/uiPaintPartSelectImp.h"
#include "zul/MessageSender.h"

namespace {

using engine::Color3B;
using engine::Color4B;

/// Notes the event calls and colour changes broadcast on the game channel.
class Listener : public game::GameMessage {
 public:
  // Registering on the game channel is what makes the broadcasts arrive, so the channel must
  // already exist when a Listener is built.
  Listener() {
    registMessage<Listener, game::msgEventCall>();
    registMessage<Listener, game::msgColorChange>();
  }
  void message(game::msgEventCall& msg) { events.push_back(msg.kind); }
  void message(game::msgColorChange&) { ++colourChanges; }
  std::vector<std::string> events;
  int colourChanges = 0;
};

class PaintMenusTest : public stationtest::UiTest {
 protected:
  // Gives each train part and each filled slot a colour of its own, so a row that shows the wrong
  // one can't pass by chance. The base fixture goes first, as the status and the channels come
  // from it.
  void SetUp() override {
    UiTest::SetUp();
    heard = std::make_unique<Listener>();
    // The scroll position is kept outside any one menu, so without this reset a test would start
    // where the previous one left off.
    game::uiPaintPartSelectImp::savedScroll() = engine::Vec2(0.0f, 0.0f);
    for (int i = 0; i < game::GameStatus::kTrainColorNum; ++i)
      status->setTrainColor(i, Color3B(static_cast<std::uint8_t>(10 * i), 20, 30));
    // An alpha of 0 marks a slot as empty. All palettes are emptied first and then only palette 0
    // is filled, with slot n as (30n, 100, 200); slot 3, for example, is (90, 100, 200).
    for (int p = 0; p < game::GameStatus::kPaletteNum; ++p)
      for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
        status->setPaletteColor(p, n, Color4B(0, 0, 0, 0));
    for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
      status->setPaletteColor(0, n, Color4B(static_cast<std::uint8_t>(30 * n), 100, 200, 255));
  }

  void TearDown() override {
    // The listener goes before the base fixture takes its channels down, in the reverse order of
    // SetUp.
    heard.reset();
    UiTest::TearDown();
  }

  // Creates a panel by its registered name and hands it to the UI node. The cast is unchecked, so
  // Panel must be the class that the name stands for, or a base of it. A null result is reported
  // with EXPECT because ASSERT can't be used in a function that returns a value.
  template <class Panel, class... Args>
  Panel* open(const char* name, Args... args) {
    auto* panel = static_cast<Panel*>(zul::NewArgClass<game::uiBase>(name, args...));
    EXPECT_NE(panel, nullptr);
    if (panel) manager->getUINode()->addChild(panel);
    return panel;
  }
  // The fallback matches none of the train colours from SetUp, whose green is 20, so a row without
  // the picture fails the comparison instead of crashing.
  static Color3B paintOf(engine::Node* row) {
    engine::Node* paint = util::findChildByName(row, "IM_PAINT", true);
    return paint ? paint->getColor() : Color3B(1, 2, 3);
  }
  // Counts rows as they stand in the list, so on a tab with a buy row that row is number 0.
  void tapRow(engine::ui::ListView* list, int row) {
    tap(middleOf(util::findChildByName(list->getItem(row), "BT_ITEM", true)));
  }
  // Collects the colour rows from top to bottom and passes over the buy row, which is of another
  // class.
  std::vector<Color3B> rowColours(game::uiPaintColorSelectImp* menu) {
    std::vector<Color3B> out;
    for (engine::ui::Widget* item : menu->getList()->getItems())
      if (auto* row = dynamic_cast<game::uiPaintColorSelectImp::UITrainPart*>(item))
        out.push_back(row->getColour());
    return out;
  }
  size_t buyRows(game::uiPaintColorSelectImp* menu) {
    size_t n = 0;
    for (engine::ui::Widget* item : menu->getList()->getItems())
      n += dynamic_cast<game::uiPaintColorSelectImp::UIBuyColor*>(item) != nullptr;
    return n;
  }
  void tapTab(game::uiPaintColorSelectImp* menu, int n) {
    tapNamed(menu, "CB_TAB" + std::to_string(n));
  }

  std::unique_ptr<Listener> heard;  // made after the fixture's channels are fresh
};

TEST_F(PaintMenusTest, ThePartMenuListsPartsZeroToSixInTheirColoursAndRecoloursThem) {
  auto* menu = open<game::uiPaintPartSelectImp>("uiPaintPartSelect");
  EXPECT_EQ(menu->getName(), "uiPaintPartSelect");
  // The menu adds one row per frame, which spreads the loading; after n frames it must hold
  // exactly n rows. The longer run below shows that it stops at seven.
  for (size_t rows = 1; rows <= 7; ++rows) {
    frame();
    EXPECT_EQ(menu->getList()->getItems().size(), rows);
  }
  run(0.5f);
  ASSERT_EQ(menu->getList()->getItems().size(), 7u);
  for (int part = 0; part < 7; ++part) {
    engine::Node* row = menu->getList()->getItem(part);
    auto* picture = dynamic_cast<engine::ui::ImageView*>(util::findChildByName(row, "IM_ITEM", true));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFile(), "img/2d/TrainPart" + std::to_string(part) + ".png");
    EXPECT_EQ(paintOf(row), status->getTrainColorB()[static_cast<size_t>(part)]);
  }
  status->setTrainColor(3, Color3B(1, 2, 250));
  // No frame runs between the message and the check, so the menu has to repaint its existing row
  // while the message is being delivered.
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgColorChange());
  EXPECT_EQ(paintOf(menu->getList()->getItem(3)), Color3B(1, 2, 250));
}

TEST_F(PaintMenusTest, EachMenuCallsItsEventAfterItsSlideInAndItsSlideOut) {
  const struct {
    const char* name;
    const char* event;
  } cases[] = {{"uiPaintPartSelect", "車両塗装１"}, {"uiPaintColorSelect", "車両塗装２"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard->events.clear();
    // The 0 is the part for the colour menu. The part menu, which other tests open without an
    // argument, gets it too so that both cases share one call.
    game::uiBase* menu = open<game::uiBase>(c.name, 0);
    // Holds a reference of its own, since the menu leaves the UI node when it closes and its
    // parent is still asked for afterwards.
    engine::RefPtr<game::uiBase> keep(menu);
    // The event and the release of the touch lock must come after 0.85 but no later than 0.95
    // seconds, that is, when the slide in is over and not when the menu opens.
    run(0.85f);
    EXPECT_TRUE(heard->events.empty());
    EXPECT_EQ(manager->getTouchLock(), 1);
    run(0.1f);
    EXPECT_EQ(heard->events, std::vector<std::string>{c.event});
    EXPECT_EQ(manager->getTouchLock(), 0);
    tapNamed(menu, "BT_RETURN");
    run(1.0f);
    // The same event comes twice, once for each slide; the list was cleared at the start of the
    // case.
    EXPECT_EQ(heard->events, (std::vector<std::string>{c.event, c.event}));
    EXPECT_EQ(manager->getTouchLock(), 0);
    run(0.1f);
    EXPECT_EQ(menu->getParent(), nullptr);
  }
}

TEST_F(PaintMenusTest, APartTappedOpensAColourMenuForThatPartAboveTheMenu) {
  auto* parts = open<game::uiPaintPartSelectImp>("uiPaintPartSelect");
  run(1.0f);
  tapRow(parts->getList(), 4);
  auto* colours = dynamic_cast<game::uiPaintColorSelectImp*>(
      manager->getUINode()->getChildByName("uiPaintColorSelect"));
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->getPart(), 4);
  EXPECT_EQ(parts->getParent(), manager->getUINode());
}

TEST_F(PaintMenusTest, TheColourMenuShowsFilledSlotsInOrderWithABuyRowOnThePlayersTabs) {
  // Slots 2 and 5 are filled with gaps around them, so the list has to skip the empty slots and
  // keep the order of the rest.
  status->setPaletteColor(1, 2, Color4B(9, 9, 9, 255));
  status->setPaletteColor(1, 5, Color4B(7, 7, 7, 255));
  status->setPaletteColor(1, 6, Color4B(250, 250, 250, 0));  // empty whatever its colour
  auto* menu = open<game::uiPaintColorSelectImp>("uiPaintColorSelect", 2);
  EXPECT_EQ(menu->getName(), "uiPaintColorSelect");
  EXPECT_TRUE(util::isCheckSelected(menu, "CB_TAB1"));
  EXPECT_FALSE(util::isVisible(menu, "CB_TAB4"));
  EXPECT_FALSE(util::isVisible(menu, "CB_TAB5"));
  EXPECT_EQ(rowColours(menu).size(), 8u);
  EXPECT_EQ(rowColours(menu)[3], Color3B(90, 100, 200));
  EXPECT_EQ(buyRows(menu), 0u);
  run(1.0f);

  tapTab(menu, 2);
  EXPECT_EQ(menu->getTab(), 1);
  EXPECT_EQ(rowColours(menu), (std::vector<Color3B>{Color3B(9, 9, 9), Color3B(7, 7, 7)}));
  ASSERT_EQ(buyRows(menu), 1u);
  // The buy row leads the list, which puts the two colours at rows 1 and 2.
  EXPECT_NE(dynamic_cast<game::uiPaintColorSelectImp::UIBuyColor*>(menu->getList()->getItem(0)), nullptr);
  EXPECT_FALSE(util::isCheckSelected(menu, "CB_TAB1"));
  EXPECT_TRUE(util::isCheckSelected(menu, "CB_TAB2"));

  tapTab(menu, 3);
  EXPECT_TRUE(rowColours(menu).empty());
  EXPECT_EQ(buyRows(menu), 1u);

  // The shown tab again: the list stays as it is and its box stays ticked.
  engine::ui::Widget* before = menu->getList()->getItem(0);
  tapTab(menu, 3);
  // The same row object proves that the list was not rebuilt; an equal but new row would fail
  // here.
  EXPECT_EQ(menu->getList()->getItem(0), before);
  EXPECT_TRUE(util::isCheckSelected(menu, "CB_TAB3"));
}

TEST_F(PaintMenusTest, AColourTappedPaintsOnlyTheMenusPartAndTheMenuStaysOpen) {
  auto* menu = open<game::uiPaintColorSelectImp>("uiPaintColorSelect", 5);
  run(1.0f);
  const auto before = status->getTrainColorB();
  // Tab 1 has no buy row, so row 2 is slot 2 of palette 0, that is (60, 100, 200).
  tapRow(menu->getList(), 2);
  // Changing one entry of a full copy and comparing the whole shows that the other parts kept
  // their colours.
  auto want = before;
  want[5] = Color3B(60, 100, 200);
  EXPECT_EQ(status->getTrainColorB(), want);
  // The status also keeps the colours as floats from 0 to 1, and these have to follow the byte
  // values: 60 / 255 is about 0.235.
  EXPECT_FLOAT_EQ(status->getTrainColorF()[5].r, 60.0f / 255.0f);
  EXPECT_EQ(heard->colourChanges, 1);
  frame();
  EXPECT_EQ(menu->getParent(), manager->getUINode());
}

TEST_F(PaintMenusTest, TheBuyRowOpensTheColourDevelopmentAndABoughtColourRebuildsTheList) {
  std::vector<stationtest::Made> made;
  // Stands in for the development dialog and notes the int it is given. The list is declared
  // before it and so outlives it.
  stationtest::NameStandIn<game::dlgBase> develop(
      "dlgTrainColorMake", [](va_list args, stationtest::Made& m) { m.numbers.push_back(va_arg(args, int)); },
      made);
  auto* menu = open<game::uiPaintColorSelectImp>("uiPaintColorSelect", 0);
  run(1.0f);
  tapTab(menu, 3);
  tapRow(menu->getList(), 0);
  ASSERT_EQ(made.size(), 1u);
  // The dialog receives the palette's index, counted from 0, so the third tab passes 2.
  EXPECT_EQ(made[0].numbers, std::vector<double>{2});

  status->setPaletteColor(2, 4, Color4B(1, 2, 3, 255));
  // The purchase is imitated by filling a slot and sending the message. The open tab shows palette
  // 2, so its list must now hold the new colour.
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgColorBuy());
  EXPECT_EQ(rowColours(menu), std::vector<Color3B>{Color3B(1, 2, 3)});
}

}  // namespace
