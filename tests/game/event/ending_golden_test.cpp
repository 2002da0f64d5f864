/// @file What the player sees of the ending part way, drawn for real at 1280 x 720 from the
/// game's design size: the first cast member come down, with her credit.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/gles2/GoldenImage.h"
#include "engine/ui/Text.h"
#include "game/DesignSizeGolden.h"
#include "game/data/SystemDataLoad.h"
#include "game/event/Ending01.h"
#include "game/event/EventFixture.h"
#include "gc/SceneManager.h"
#include "zul/CoreInit.h"

namespace {

class EndingGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    auto* data = new stationtest::StoryData();
    game::SystemDataLoad system;
    ASSERT_TRUE(system.parse("data/system.bin"));
    data->charas = system.m_data.chara;
    data->status.stationList.resize(1);
    new stationtest::AudioRecorder();
    for (const char* name : {"game::GameManager", "gc::SceneManager", "game::CameraManager"})
      zul::NewClass<zul::ManagerImp>(name);
  }
};

TEST_F(EndingGoldenTest, TheFirstCastMemberWithHerCredit) {
  zul::NewArgClass<zul::ClassArgBase>("Call_Ending01");
  auto* ending = dynamic_cast<game::Ending01*>(gc::SceneManager::getReference()->nowScene());
  ASSERT_NE(ending, nullptr);
  // Coarse steps: every credit counts seconds, and each frame is drawn.
  for (int i = 0; i < 400 && !ending->isAction<game::Ending01::ACT_SCENE1>(); ++i) frame(0.25f);
  ASSERT_TRUE(ending->isAction<game::Ending01::ACT_SCENE1>());
  // The slide down (5 s) and the credit's fade-in (2 s), at rest; it fades out at 15 s.
  for (int i = 0; i < 36; ++i) frame(0.25f);
  ASSERT_EQ(ending->getNameText()->getString(), "Hikari");
  EXPECT_TRUE(enginetest::matchesGolden("ending_cast", drawFrame(), 8, 1500));
}

}  // namespace
