/// @file The rebuild sponsor's offer from end to end with the shipped talks and the real talk
/// player: the video button, the readiness answer, both talks played through by touch, the
/// question, the video and its reward reaching the rebuild dialog; and the failed video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "game/data/SystemDataLoad.h"
#include "game/data/TalkDataLoad.h"
#include "game/dlg/dlgStationRemakeImp.h"
#include "game/event/EventFixture.h"
#include "game/event/uiTalkEventImp.h"
#include "game/plug/plugBase.h"
#include "gc/SystemMessage.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"

namespace {

using Names = std::vector<std::string>;

std::string& readiness() {
  static std::string answer;
  return answer;
}
Names& videos() {
  static Names tags;
  return tags;
}

void broadcast(const std::string& status) {
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus(status, false));
}

/// The bridge as the desktop answers it: the readiness at the next frame, and a video that
/// plays to its end and says so at the next frame.
class ReadinessStandIn : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit ReadinessStandIn(va_list) {
    engine::MainThreadQueue::instance().post([] { broadcast(readiness()); });
    disposeAfterConstruction();
  }
};

class VideoStandIn : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit VideoStandIn(va_list args) {
    const char* tag = va_arg(args, const char*);
    gc::sysAdStatus::m_gTag = tag ? tag : "";
    videos().push_back(gc::sysAdStatus::m_gTag);
    engine::MainThreadQueue::instance().post([] { broadcast("AdEnd"); });
    disposeAfterConstruction();
  }
};

class AdOfferTalkTest : public stationtest::StoryTest {
 protected:
  using ArgEntry = stationtest::ScopedArgEntry<zul::ClassArgBase>;

  void SetUp() override {
    StoryTest::SetUp();
    game::SystemDataLoad system;
    ASSERT_TRUE(system.parse("data/system.bin"));
    data->charas = system.m_data.chara;
    data->moji = system.m_data.moji;
    game::TalkDataLoad talks;
    talks.load("data/event_sys.bin", "ja");
    data->talks = talks.m_scenes;
    status().initDefault();
    status().tutorialpos = 99;
    status().money = 0;
    videos().clear();
    gc::sysAdStatus::m_gTag.clear();
  }
  void TearDown() override {
    gc::sysAdStatus::m_gTag.clear();
    StoryTest::TearDown();
  }

  game::uiTalkEventImp* talkPanel() {
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* panel = dynamic_cast<game::uiTalkEventImp*>(child)) return panel;
    return nullptr;
  }
  /// Waits for a talk to begin and touches through it to its end; the scenes played, in order.
  Names playTalks(int count) {
    Names scenes;
    for (int n = 0; n < count; ++n) {
      game::uiTalkEventImp* panel = nullptr;
      for (int i = 0; i < 10 && !(panel = talkPanel()); ++i) frame();
      if (!panel) break;
      scenes.push_back(panel->getScene().name);
      // The player lives as a child of its panel, and its handle says when the talk is over.
      zul::OneHandle alive;
      for (engine::Node* child : panel->getChildren())
        if (auto* player = dynamic_cast<game::plugBase*>(child)) alive = player->handle();
      EXPECT_TRUE(alive.isAlive()) << scenes.back();
      for (int i = 0; i < 1200 && alive.isAlive(); ++i) {
        if (panel->isAction<game::uiTalkEventImp::ACT_TalkBalloon>() && !panel->isChangePending())
          tapAt(engine::Vec2(960, 540));
        frame();
      }
      EXPECT_FALSE(alive.isAlive()) << scenes.back();
    }
    return scenes;
  }
  void tapAt(engine::Vec2 at) {
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, at);
  }
  void tapNamed(engine::Node* parent, const char* name) {
    engine::Node* node = util::findChildByName(parent, name, true);
    ASSERT_NE(node, nullptr) << name;
    const engine::Size& size = node->getContentSize();
    tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  }
  game::dlgBase* question() {
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::dlgBase*>(child))
        if (box->getName() != "dlgStationRemake" && util::findChildByName(box, "BT_YES", true))
          return box;
    return nullptr;
  }
  game::dlgStationRemakeImp* openRemake() {
    auto* dialog = dynamic_cast<game::dlgStationRemakeImp*>(
        zul::NewArgClass<game::dlgBase>("dlgStationRemake", kWidth / 2, kHeight / 2, 0));
    run(0.6f);
    return dialog;
  }

  ArgEntry check = ArgEntry::make<ReadinessStandIn>("zul::ClassArgBase", "IsAdVideoOpen");
  ArgEntry video = ArgEntry::make<VideoStandIn>("zul::ClassArgBase", "AdVideoOpen");
};

TEST_F(AdOfferTalkTest, AWatchedVideoLowersTheRebuildPrice) {
  readiness() = "ReadyCompleted";
  game::dlgStationRemakeImp* dialog = openRemake();
  ASSERT_NE(dialog, nullptr);
  const std::int64_t full = dialog->getPrice();
  tapNamed(dialog->getLayout(), "BT_MOVIE");
  EXPECT_EQ(playTalks(2), (Names{"拡張スポンサー1", "拡張スポンサOK"}));
  for (int i = 0; i < 10 && !question(); ++i) frame();
  game::dlgBase* box = question();
  ASSERT_NE(box, nullptr);
  run(0.6f);
  tapNamed(box->getLayout(), "BT_YES");
  EXPECT_EQ(videos(), Names{"StationEx"});
  frame();  // the video's end arrives
  EXPECT_EQ(dialog->getSponsorCount(), 1);
  EXPECT_EQ(dialog->getPrice(), full / 2);
  EXPECT_EQ(status().getSystemflag("StationRemake"), 1);
  run(1.0f);
  EXPECT_EQ(manager->getTouchLock(), 0);
  EXPECT_EQ(question(), nullptr);
}

TEST_F(AdOfferTalkTest, NoVideoMeansTheApologyAndNoReward) {
  readiness() = "ReadyFailed";
  game::dlgStationRemakeImp* dialog = openRemake();
  const std::int64_t full = dialog->getPrice();
  tapNamed(dialog->getLayout(), "BT_MOVIE");
  EXPECT_EQ(manager->getTouchLock(), 1);  // until the answer
  EXPECT_EQ(playTalks(2), (Names{"拡張スポンサー1", "拡張スポンサNG"}));
  run(1.0f);
  EXPECT_EQ(question(), nullptr);
  EXPECT_TRUE(videos().empty());
  EXPECT_EQ(dialog->getSponsorCount(), 0);
  EXPECT_EQ(dialog->getPrice(), full);
  EXPECT_EQ(manager->getTouchLock(), 0);
  EXPECT_EQ(talkPanel(), nullptr);
}

}  // namespace
