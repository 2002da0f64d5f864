/*
 * Checks how a group of check boxes picks, reports and moves its selection, driven by direct calls
 * and by simulated taps. The fixture puts three boxes in the scene, joins them to a group by name
 * and logs what the callback receives in heard. Tests then compare the boxes' ticks, the group's
 * answers and that log, so an unwanted or missing notification shows up as well as a wrong tick.
 */
#include "util/CheckBoxGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::CheckBox;

// Three size boxes side by side in a panel of the running scene, 50 units wide each.
class CheckBoxGroupTest : public enginetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writePng("cb.png", 40, 40);
    panel = engine::ui::Layout::create();
    scene->addChild(panel);
    engine::Node* row = engine::Node::create();
    row->setName("row");
    panel->addChild(row);
    for (const char* name : {"CB_S", "CB_M", "CB_L"}) {
      CheckBox* box = CheckBox::create("cb.png", "", "cb.png", "", "");
      // The size is read before the push, so the boxes get x 100, 150 and 200.
      place(box, name, 100.0f + 50.0f * static_cast<float>(boxes.size()), 100, 40, 40, row);
      box->setTouchEnabled(true);
      boxes.push_back(box);
    }
    group = std::make_unique<util::CheckBoxGroup>();
    // The boxes are children of row, not of panel, so add has to search deeper than the panel's
    // direct children.
    for (const char* name : {"CB_S", "CB_M", "CB_L"}) group->add(panel, name);
    group->setSelectChangeCallBack([this](CheckBox* box) { heard.push_back(box); });
  }
  void TearDown() override {
    // The group goes first, while the scene with its boxes is still up. A test may have reset it
    // already; resetting an empty pointer does nothing.
    group.reset();
    UiTest::TearDown();
  }
  std::vector<bool> ticks() const {
    std::vector<bool> out;
    for (CheckBox* box : boxes) out.push_back(box->isSelected());
    return out;
  }
  // Lands 10 units past the x and y given to place: box 2 was placed at 200, 100 and is tapped at
  // 210, 110.
  void tapBox(int i) { tap(110.0f + 50.0f * static_cast<float>(i), 110); }

  engine::ui::Layout* panel = nullptr;
  std::vector<CheckBox*> boxes;
  std::unique_ptr<util::CheckBoxGroup> group;
  std::vector<CheckBox*> heard;
};

TEST_F(CheckBoxGroupTest, SelectByIndexReportsOnlyChanges) {
  EXPECT_EQ(group->getSelect(), nullptr);
  EXPECT_EQ(group->getSelecteIndex(), -1);
  group->setCheckSelected(1);
  group->setCheckSelected(1);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group->getSelect(), boxes[1]);
  EXPECT_EQ(group->getSelecteIndex(), 1);
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[1]}));

  // An index past the end clears the selection and is reported as nullptr. The -1 below then finds
  // nothing selected, so it adds no second nullptr.
  group->setCheckSelected(5);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->getSelecteIndex(), -1);
  group->setCheckSelected(-1);
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[1], nullptr}));
}

TEST_F(CheckBoxGroupTest, SelectByNameTicksEveryNamesakeAndReportsTheLast) {
  group->setCheckSelected("CB_L");
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
  group->setCheckSelected("CB_NONE");
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[2], nullptr}));

  // Renamed after joining, so the match must use the names held at selection time. Boxes 0 and 2
  // both get ticked by one call, with one report.
  boxes[0]->setName("CB_L");
  heard.clear();
  group->setCheckSelected("CB_L");
  EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[2]}));
  EXPECT_EQ(group->getSelect(), boxes[0]);  // the first ticked one
  EXPECT_EQ(group->getSelecteIndex(), 0);
}

TEST_F(CheckBoxGroupTest, TouchesMoveTheSelectionAndNeverEmptyIt) {
  group->setCheckSelected("CB_S");
  heard.clear();
  tapBox(2);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[2]}));
  tapBox(2);  // the box untoggles itself; the group ticks it again
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(heard.size(), 1u);
  tapBox(0);
  EXPECT_EQ(group->getSelecteIndex(), 0);
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[2], boxes[0]}));
}

TEST_F(CheckBoxGroupTest, OnlyCheckBoxesJoinAndTheCallbackCanBeReplaced) {
  util::CheckBoxGroup other;
  other.add(panel, "row");      // not a check box
  other.add(panel, "CB_NONE");  // not there
  other.add(nullptr, "CB_S");
  // None of the three adds produced a member, so even index 0 is out of range.
  other.setCheckSelected(0);
  EXPECT_EQ(other.getSelect(), nullptr);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));

  other.add(panel, "CB_M");
  std::vector<CheckBox*> second;
  other.setSelectChangeCallBack([&](CheckBox* box) { heard.push_back(box); });
  other.setSelectChangeCallBack([&](CheckBox* box) { second.push_back(box); });
  // Indexes count the group's own members: 0 here is boxes[1].
  other.setCheckSelected(0);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(second, (std::vector<CheckBox*>{boxes[1]}));
}

TEST_F(CheckBoxGroupTest, ACallbackMaySelectAgainOrDestroyTheGroup) {
  group->setSelectChangeCallBack([this](CheckBox* box) {
    heard.push_back(box);
    if (box == boxes[2]) group->setCheckSelected("CB_M");  // large is not allowed here
  });
  // The callback selects again before this call returns, so the log reads large, then medium, and
  // the inner choice must survive the outer call.
  group->setCheckSelected("CB_L");
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(heard, (std::vector<CheckBox*>{boxes[2], boxes[1]}));
  group->setCheckSelected("CB_M");
  EXPECT_EQ(heard.size(), 2u);

  // Destroys the group, and the stored callback with it, from inside the notification; the group
  // cannot use its members afterwards.
  group->setSelectChangeCallBack([this](CheckBox*) { group.reset(); });
  tapBox(0);
  EXPECT_EQ(group, nullptr);
  tapBox(2);  // the box outlives its group: a plain toggle
  EXPECT_TRUE(boxes[2]->isSelected());
}

}  // namespace
