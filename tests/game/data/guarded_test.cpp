/// @file The protected numbers: they read and compute like plain numbers, a change made to
/// their memory from outside is undone (the last value written comes back, once logged), and
/// the player's figures cannot be found in the game state's memory by their plain value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/LogSink.h"
#include "game/data/GameStatus.h"
#include "game/data/Guarded.h"

namespace {

/// Warnings logged while it lives.
class Warnings {
 public:
  Warnings() {
    engine::setLogSink([this](engine::LogLevel level, const char* line) {
      if (level == engine::LogLevel::Warning) lines.push_back(line);
    });
  }
  ~Warnings() { engine::setLogSink(nullptr); }
  std::vector<std::string> lines;
};

template <class T>
class GuardedTest : public ::testing::Test {};
using Kinds = ::testing::Types<std::uint32_t, std::int64_t, float, double>;
TYPED_TEST_SUITE(GuardedTest, Kinds);

TYPED_TEST(GuardedTest, ReadsAndComputesLikeThePlainNumber) {
  using T = TypeParam;
  game::Guarded<T> g;
  EXPECT_EQ(g.get(), T{0});
  g = T{20};
  g += T{20};
  EXPECT_EQ(g.get(), T{40});
  g -= T{5};
  g *= T{2};
  g /= T{7};
  EXPECT_EQ(g.get(), T{10});
  EXPECT_EQ(g++, T{10});
  EXPECT_EQ(++g, T{12});
  --g;
  g--;
  const game::Guarded<T> copy = g;
  g = T{99};
  EXPECT_EQ(copy.get(), T{10});
  const T plain = copy;
  EXPECT_EQ(plain, T{10});
}

TYPED_TEST(GuardedTest, AnyChangedByteGivesTheLastValueBackOnceLogged) {
  using T = TypeParam;
  const T value = static_cast<T>(1234567);
  std::size_t logged = 0;
  for (std::size_t at = 0; at < sizeof(game::Guarded<T>); ++at) {
    SCOPED_TRACE(at);
    game::Guarded<T> g;
    g = value;
    unsigned char bytes[sizeof g];
    std::memcpy(bytes, &g, sizeof g);
    bytes[at] ^= 0x5A;
    std::memcpy(static_cast<void*>(&g), bytes, sizeof g);
    Warnings warnings;
    EXPECT_EQ(g.get(), value);
    // A change to the spare copy alone harms nothing and shows only when it is needed.
    EXPECT_LE(warnings.lines.size(), 1u);
    logged += warnings.lines.size();
    // Repaired: it reads clean from then on and takes new values as before.
    EXPECT_EQ(g.get(), value);
    g += T{1};
    EXPECT_EQ(g.get(), static_cast<T>(value + T{1}));
    EXPECT_LE(warnings.lines.size(), 1u);
  }
  // The value, its key and its check are each noticed.
  EXPECT_GE(logged, sizeof(game::Guarded<T>) * 3 / 4);
}

TEST(GuardedStatus, ThePlayersFiguresAreNotInMemoryAsTheyRead) {
  game::GameStatus status;
  status.money = 987654321987LL;
  status.cost = 555444333222LL;
  status.time = 1234.5f;
  const unsigned char* begin = reinterpret_cast<const unsigned char*>(&status);
  auto holds = [&](const void* pattern, std::size_t size) {
    for (std::size_t i = 0; i + size <= sizeof status; ++i)
      if (std::memcmp(begin + i, pattern, size) == 0) return true;
    return false;
  };
  const std::int64_t money = status.money;
  const std::int64_t cost = status.cost;
  const float time = status.time;
  EXPECT_EQ(money, 987654321987LL);
  EXPECT_FALSE(holds(&money, sizeof money));
  EXPECT_FALSE(holds(&cost, sizeof cost));
  EXPECT_FALSE(holds(&time, sizeof time));
}

}  // namespace
