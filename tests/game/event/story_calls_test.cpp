/*
 * Makes the calls a story event can name for its end and checks what each leaves behind: flags in
 * memory and on disk, trains, a HUD button, a question box or a new scene. A call does its work
 * while it is being created by name and hands back no object, so the tests look at the game state
 * and the UI afterwards. Only the review question goes on after that, through the box it opens.
 */
#include "game/event/StoryCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/dlg/dlgBase.h"
#include "game/event/EventFixture.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"

namespace {

using Names = std::vector<std::string>;

class StoryCallTest : public stationtest::StoryTest {
 protected:
  /// Every call is gone again by the time its creation returns.
  static void call(const char* name) {
    EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>(name), nullptr) << name;
  }
  /// The flags as a fresh state reads them from disk.
  static int savedFlag(const std::string& name) {
    // A new state that loads only the system flags, so a flag set but never saved does not show up
    // here.
    game::GameStatus reread;
    reread.loadSystemFlag();
    return reread.getSystemflag(name);
  }
};

TEST_F(StoryCallTest, TheFlagCallsSetTheirFlagsAndSaveThem) {
  call("Call_GetListing");
  EXPECT_EQ(status().getSystemflag("新上場"), 1);
  EXPECT_EQ(savedFlag("新上場"), 1);

  call("Call_GetCompany");  // no company button in this scene: the flag is set all the same
  EXPECT_EQ(status().getSystemflag("非上場"), 1);
  EXPECT_EQ(savedFlag("非上場"), 1);
}

TEST_F(StoryCallTest, TheCompanyButtonWorksAtOnce) {
  auto* bar = engine::ui::Layout::create();
  bar->setName("MainBottomRight");
  auto* button = engine::ui::Button::create();
  button->setName("BT_COMPANY");
  bar->addChild(button);
  manager->getUINode()->addChild(bar);
  // Switched off first, so that the checks below can only pass through the call's own work.
  util::setEnable(bar, "BT_COMPANY", false);

  call("Call_GetCompany");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(button->isBright());
}

TEST_F(StoryCallTest, TheExpressIsGivenOnceAndItsDaysCountFromTheLatestGift) {
  status().day = 12;
  call("Call_GetKomachi");
  // A marker: if the second gift replaced the train, this count would be lost.
  status().trainList.front().m_testDay = 40;  // some test runs done
  status().day = 20;
  call("Call_GetKomachi");
  ASSERT_EQ(status().trainList.size(), 1u);
  EXPECT_EQ(status().trainList.front().m_objID, "電車・特急");
  EXPECT_EQ(status().trainList.front().m_testDay, 40);
  // The flag holds the day of the gift, so the second call moves it from 12 to 20 although no
  // train is added.
  EXPECT_EQ(status().getSystemflag("コマチ"), 20);
  EXPECT_EQ(savedFlag("コマチ"), 20);

  call("Call_GetNewTrain");
  EXPECT_EQ(status().trainList.front().m_testDay, 0);
}

TEST_F(StoryCallTest, EndingTheTestRunsOfATrainNobodyHasChangesNothing) {
  // Only some other train is owned, and its 5 days must stay.
  status().trainList = {{"電車・緑", 5}};
  call("Call_GetNewTrain");
  ASSERT_EQ(status().trainList.size(), 1u);
  EXPECT_EQ(status().trainList.front().m_testDay, 5);
}

TEST_F(StoryCallTest, TheReviewQuestionRestartsTheClockWithEitherAnswer) {
  // Only SYS013 gets a real text; other ids come back as they are, so a wrong message would show
  // in the box.
  data->message = [](const std::string& id) { return id == "SYS013" ? "レビューを書く？" : id; };
  engine::JavaBridgeRecorder bridge;
  bridge.answer("openBrowser", "(Ljava/lang/String;)V", std::monostate{});
  stationtest::ClockListener clock;
  for (const char* answer : {"BT_NO", "BT_YES"}) {
    call("Call_OpenRevue");
    frame();
    game::dlgBase* box = nullptr;
    // In the second round the box answered before may still be closing, so such boxes are passed
    // over.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* dialog = dynamic_cast<game::dlgBase*>(child); dialog && !dialog->isClosing())
        box = dialog;
    ASSERT_NE(box, nullptr) << answer;
    EXPECT_EQ(util::getWidgetText(box->getLayout(), "TX_MSG"), "レビューを書く？");
    // The touch point is worked out from where the button stands now, so the box must have stopped
    // moving.
    run(0.6f);  // flown in
    engine::Node* button = util::findChildByName(box->getLayout(), answer, true);
    ASSERT_NE(button, nullptr);
    const engine::Size& s = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, at);
    // Checked before another frame runs: the answer itself starts the clock, not the end of the
    // closing box.
    EXPECT_EQ(clock.log, Names{"start"}) << answer;
    clock.log.clear();
    run(1.0f);
  }
  EXPECT_EQ(bridge.calledMethods(), Names{"openBrowser"});  // only the yes opened the store
}

/// Stands in for the ending's scene.
class EndingProbe : public gc::SceneBase {};

TEST_F(StoryCallTest, TheEndingCallLeavesForTheEndingScene) {
  zul::NewClass<zul::ManagerImp>("gc::SceneManager");
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  ASSERT_NE(scenes, nullptr);
  // A reference into the shared registry, so assigning to it changes which scene the name leads
  // to. The old entry is put back at the end, or later tests would get the probe.
  gc::CallEntryBase<gc::SceneBase>*& slot =
      gc::CallEntryMap<gc::SceneBase>::instance().byName("Ending01");
  gc::CallEntryBase<gc::SceneBase>* saved = slot;

  slot = nullptr;
  testing::internal::CaptureStderr();
  call("Call_Ending01");  // nowhere to go: said so, and the station stays
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Ending01"), std::string::npos);
  EXPECT_EQ(scenes->nowScene(), nullptr);

  gc::EntryCall<gc::SceneBase, EndingProbe>("gc::SceneBase", "Ending01");
  call("Call_Ending01");
  EXPECT_NE(dynamic_cast<EndingProbe*>(scenes->nowScene()), nullptr);
  slot = saved;
}

}  // namespace
