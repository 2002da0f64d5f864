/// @file The layout loader: trees from layout files, lookups by name, kinds, and bad files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine::ui;
using engine::Node;
using engine::Size;
using engine::Vec2;

/// Direct children first, then each child's subtree in child order: how the game looks.
Node* find(Node* from, const std::string& name) {
  // Every direct child is compared before any subtree is entered, so a near match wins over a
  // deeper one under an earlier sibling. The starting node itself is never compared.
  for (Node* c : from->getChildren())
    if (c->getName() == name) return c;
  // This is not a search level by level: the whole subtree of the first child is finished before
  // the second child's children are looked at.
  for (Node* c : from->getChildren())
    if (Node* hit = find(c, name)) return hit;
  return nullptr;
}

class LayoutLoaderTest : public enginetest::UiTest {
 protected:
  // The base class goes first, as it sets up the scene. The pictures must exist before a test
  // loads a layout that names them.
  void SetUp() override {
    UiTest::SetUp();
    engine::FileUtils::instance().setAssetRoot(stationtest::sourceDir() +
                                               "/tests/engine/ui/layouts");
    // Pictures come from the test's own folder, ahead of the layouts.
    engine::FileUtils::instance().setSearchPaths({stationtest::writableDir()});
    for (const char* png : {"res/ui/bt_on.png", "res/ui/bt_off.png", "res/ui/cb_off.png",
                            "res/ui/cb_on.png", "res/ui/swatch.png"})
      writePng(png, 120, 60);
    writePng("res/ui/bar.png", 300, 20);
  }
  // The loader and the file utilities are single instances that outlive a test, so what the loader
  // holds and the search paths are cleared here, or they would carry over into the next test.
  void TearDown() override {
    LayoutLoader::instance().purge();
    engine::FileUtils::instance().setSearchPaths({});
    UiTest::TearDown();
  }
  // Both helpers go through the one loader instance, so getLastError speaks of whichever of them
  // ran last. The trees are checked as returned, without being added to the scene.
  static Node* load(const std::string& file) { return LayoutLoader::instance().load(file); }
  static Node* parse(const std::string& text) {
    return LayoutLoader::instance().loadFromString(text, "test");
  }
};

TEST_F(LayoutLoaderTest, NodesAreFoundByNameAtAnyDepth) {
  Node* root = load("res/UIDialogYN.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "UIDialogYN");
  EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(root->getContentSize(), Size(1000, 600));

  // The cast checks two things at once: it gives null when the name is not found and also when the
  // node is of another kind.
  auto* msg = dynamic_cast<Text*>(find(root, "TX_MSG"));
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->getParent()->getName(), "PL_BODY");
  EXPECT_EQ(msg->getString(), "SYS001");  // a message id, replaced by the game
  EXPECT_EQ(msg->getContentSize(), Size(860, 300));
  EXPECT_EQ(msg->getTextColor(), engine::Color4B(49, 33, 14, 255));
  EXPECT_EQ(msg->getTextHorizontalAlignment(), engine::TextHAlignment::LEFT);
  EXPECT_EQ(msg->getLabel()->getOutlineSize(), 2);
  EXPECT_EQ(find(msg, "TX_MSG"), nullptr);  // the label is a renderer, not a child

  auto* yes = dynamic_cast<Button*>(find(root, "BT_YES"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->getTitleText(), "YES");
  EXPECT_EQ(yes->getTitleColor(), engine::Color3B(0, 0, 80));
  EXPECT_EQ(yes->getContentSize(), Size(120, 60));
  EXPECT_EQ(yes->getPosition(), Vec2(300, 80));
  Node* ok = find(root, "BT_OK");
  ASSERT_NE(ok, nullptr);
  // The search pays no heed to visibility, so a hidden node is found like the others.
  EXPECT_FALSE(ok->isVisible());
  EXPECT_EQ(ok->getTag(), 7);

  // Every load is a fresh tree.
  Node* again = load("res/UIDialogYN.csb");
  // Both the root and a node inside it are compared, so a new root over shared children would fail
  // as well.
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, root);
  EXPECT_TRUE(find(again, "BT_OK") != ok);
}

TEST_F(LayoutLoaderTest, SameNamesUnderDifferentParentsStayApart) {
  Node* root = load("res/UITrainMazeMazeColor.csb");
  ASSERT_NE(root, nullptr);
  auto* red = dynamic_cast<CheckBox*>(find(root, "CB_RED"));
  auto* blue = dynamic_cast<CheckBox*>(find(root, "CB_BLUE"));
  ASSERT_TRUE(red && blue);
  EXPECT_FALSE(red->isSelected());
  EXPECT_TRUE(blue->isSelected());
  EXPECT_EQ(blue->getTag(), 1);
  // Each search starts at its own check box, which keeps it to that subtree. This is how two nodes
  // with one name are told apart.
  Node* redColor = find(red, "IM_COLOR");
  Node* blueColor = find(blue, "IM_COLOR");
  ASSERT_TRUE(redColor && blueColor);
  EXPECT_NE(redColor, blueColor);
  EXPECT_EQ(redColor->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(blueColor->getColor(), engine::Color3B(0, 0, 255));
  EXPECT_EQ(find(root, "IM_COLOR"), redColor);  // from the top, the first in child order

  auto* band = dynamic_cast<Layout*>(find(root, "PL_S0"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->getBackGroundColorType(), Layout::BackGroundColorType::GRADIENT);
  EXPECT_EQ(band->getBackGroundColorVector(), Vec2(1, 0));
  auto* bar = dynamic_cast<LoadingBar*>(find(root, "BR_R"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 40.0f);
  EXPECT_EQ(bar->getContentSize(), Size(300, 20));
}

TEST_F(LayoutLoaderTest, ScrollKindsHoldTheirChildrenWhereTheyScroll) {
  Node* root = load("res/UIScrollKinds.csb");
  ASSERT_NE(root, nullptr);
  auto* sv = dynamic_cast<ScrollView*>(find(root, "SV_BASE"));
  ASSERT_NE(sv, nullptr);
  // The parent is the inner container, not the view, so the text moves along when the container is
  // scrolled.
  EXPECT_EQ(find(sv, "TX_TEXT")->getParent(), sv->getInnerContainer());
  EXPECT_EQ(sv->getInnerContainerSize(), Size(950, 1200));
  // The container's top edge is at 1200 - 800 = 400. Showing the top means that edge meets the top
  // of the view, so y is the view's height less the content's.
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -800));  // showing the top

  auto* list = dynamic_cast<ListView*>(find(root, "LS_ITEM"));
  ASSERT_NE(list, nullptr);
  // The size is asserted, not just expected, because the lines below fetch the second item by its
  // index.
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getItemsMargin(), 20.0f);
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(50, 0));
  // Each row has its own BT_ITEM.
  EXPECT_NE(find(list->getItem(0), "BT_ITEM"), find(list->getItem(1), "BT_ITEM"));
  EXPECT_FALSE(static_cast<Widget*>(find(list->getItem(1), "BT_ITEM"))->isSwallowTouches());

  auto* pages = dynamic_cast<PageView*>(find(root, "PV_MAIN"));
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->getPages().size(), 2u);
  EXPECT_EQ(find(pages->getPage(1), "PL_WORK2")->getContentSize(), Size(900, 400));
  // A search from the root reaches into the pages too, and each page is the direct parent of what
  // the file puts on it.
  EXPECT_EQ(find(root, "PL_WORK1")->getParent(), pages->getPage(0));

  auto* field = dynamic_cast<TextField*>(find(root, "TF_NAME"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getPlaceHolder(), "UISC011");
  // The limit has a switch apart from its number, so both are checked.
  EXPECT_TRUE(field->isMaxLengthEnabled());
  EXPECT_EQ(field->getMaxLength(), 20);
}

// Each text breaks one rule, and its fragment must appear in the error. The first is not well
// formed, while the second parses but is an array, so it has no "layout". In a path, "root/0(G)"
// is the root's child at index 0, named G, and "root.background" is a property of the root.
TEST_F(LayoutLoaderTest, BadFilesGiveNoTreeAndSayWhere) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"{\"layout\": 1, \"root\": {\"kind\": \"Layout\",}", "not layout text"},
      {"[1, 2]", "no \"layout\""},
      {"{\"layout\": 2, \"root\": {\"kind\": \"Node\"}}", "version 2"},
      {"{\"layout\": 1}", "no \"root\""},
      {"{\"layout\": 1, \"root\": {\"name\": \"x\"}}", "\"kind\" is missing"},
      {"{\"layout\": 1, \"root\": {\"kind\": \"Node\", \"children\": [{\"kind\": \"Gizmo\", "
       "\"name\": \"G\"}]}}",
       "root/0(G): unknown kind \"Gizmo\""},
      {"{\"layout\": 1, \"root\": {\"kind\": \"Node\", \"tag\": \"seven\"}}", "\"tag\" must be"},
      {"{\"layout\": 1, \"root\": {\"kind\": \"Layout\", \"background\": {\"type\": \"stripes\"}}}",
       "root.background: \"type\" must be one of"},
      {"{\"layout\": 1, \"root\": {\"kind\": \"Node\", \"color\": [300, 0, 0]}}", "0 to 255"},
      {"{\"layout\": 1, \"root\": {\"kind\": \"ListView\", \"children\": [{\"kind\": \"Node\"}]}}",
       "items must be widgets"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.text), nullptr) << c.text;
    // The loader keeps only its last error, so it is read straight after the parse it belongs to.
    // On a failure the whole message is printed.
    EXPECT_NE(LayoutLoader::instance().getLastError().find(c.mentions), std::string::npos)
        << LayoutLoader::instance().getLastError();
  }
  EXPECT_EQ(load("res/UINothing.csb"), nullptr);
  // For a file that cannot be loaded, the message has to name the path asked for.
  EXPECT_NE(LayoutLoader::instance().getLastError().find("res/UINothing.csb"), std::string::npos);

  // Unknown properties and missing pictures do not stop the tree.
  Node* lenient = parse(
      "{\"layout\": 1, \"root\": {\"kind\": \"ImageView\", \"image\": \"res/ui/none.png\","
      " \"sparkle\": true}}");
  ASSERT_NE(lenient, nullptr);
  // The load just above left an error behind, so an empty one here also shows that a successful
  // parse clears it.
  EXPECT_TRUE(LayoutLoader::instance().getLastError().empty());
}

TEST_F(LayoutLoaderTest, DeepNestingIsRefused) {
  std::string text = "{\"layout\": 1, \"root\": ";
  // This builds a chain of 100 nodes, each the only child of the one before, with an empty list in
  // the innermost. The brackets all match, so depth is the only thing left to refuse.
  for (int i = 0; i < 100; ++i) text += "{\"kind\": \"Node\", \"children\": [";
  for (int i = 0; i < 100; ++i) text += "]}";
  text += "}";
  EXPECT_EQ(parse(text), nullptr);
  // The wording is checked because a null alone could equally come from a mistake in the built
  // text.
  EXPECT_NE(LayoutLoader::instance().getLastError().find("levels deep"), std::string::npos);
}

}  // namespace
