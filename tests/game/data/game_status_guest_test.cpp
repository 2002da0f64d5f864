#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "game/data/GameStatus.h"

namespace {

using game::ATTR_HOUSE;
using game::ATTR_PLAY;
using game::ATTR_TRAVEL;
using game::ATTR_WORK;

class AddNowAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameStatus::MasterData master;
    master.stationType = [this](const std::string&) { return &type; };
    status.setMasterData(master);
    status.stationList.emplace_back();
    status.changeStation(0, false);
  }
  std::array<int, game::ATTR_NUM> now() {
    std::array<int, game::ATTR_NUM> a{};
    for (int i = 0; i < game::ATTR_NUM; ++i) a[i] = status.getNowStation().nowAttribute[i];
    return a;
  }

  game::SYS_STATIONTYPE type;
  game::GameStatus status;
};

TEST_F(AddNowAttributeTest, GainGoesAgainstItsPairWithinTheTypesLimits) {
  type.maxattr = 100;
  type.attributeRatio = 2.0f;
  game::STATION& s = status.getNowStation();
  s.maxAttribute[ATTR_WORK] = 30;     // capped at 60 by the ratio
  s.maxAttribute[ATTR_HOUSE] = 1000;  // capped at 100 by maxattr
  s.maxAttribute[ATTR_TRAVEL] = 1000;
  s.maxAttribute[ATTR_PLAY] = 1000;
  s.nowAttribute[ATTR_PLAY] = 4;
  s.nowAttribute[ATTR_TRAVEL] = 50;

  status.addNowAttribute(ATTR_WORK, 10);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 10, 0, 50, 0}));  // play 4 - 10 kept at 0
  status.addNowAttribute(ATTR_WORK, 70);
  EXPECT_EQ(now()[ATTR_WORK], 60);
  status.addNowAttribute(ATTR_HOUSE, 200);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 60, 100, 0, 0}));
  status.addNowAttribute(ATTR_TRAVEL, 30);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 60, 70, 30, 0}));

  // Anything else only applies the limits.
  type.maxattr = 20;
  status.addNowAttribute(0, 0);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 20, 20, 20, 0}));
  status.addNowAttribute(7, 5);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 20, 20, 20, 0}));
}

TEST_F(AddNowAttributeTest, ARatioThatIsNoNumberCapsNothing) {
  type.maxattr = 500;
  for (float ratio : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
    type.attributeRatio = ratio;
    status.getNowStation().nowAttribute[ATTR_WORK] = 0;
    status.addNowAttribute(ATTR_WORK, 300);
    EXPECT_EQ(now()[ATTR_WORK], 300) << ratio;
  }
}

}  // namespace
