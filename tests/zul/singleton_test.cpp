#include "zul/Singleton.h"

#include <gtest/gtest.h>

#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace {

class Counter : public zul::SingletonInterface<Counter> {
 public:
  virtual int next() = 0;
};
class CounterImplement : public zul::ManagerImp, public zul::SingletonImplement<Counter> {
 public:
  int next() override { return ++m_value; }
  int m_value = 0;
};
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, CounterImplement>("zul::ManagerImp", "test::Counter");
});

using SingletonTest = stationtest::ZulTest;

TEST_F(SingletonTest, ManagerIsPublishedWhenCreatedByName) {
  EXPECT_EQ(Counter::getReference(), nullptr);
  zul::ManagerImp* made = zul::NewClass<zul::ManagerImp>("test::Counter");
  ASSERT_NE(made, nullptr);
  ASSERT_NE(Counter::getReference(), nullptr);
  EXPECT_EQ(Counter::getReference()->next(), 1);
  EXPECT_EQ(Counter::getReference(), zul::SingletonImplement<Counter>::getReference());
}

TEST_F(SingletonTest, SecondImplementationReplacesTheFirst) {
  zul::NewClass<zul::ManagerImp>("test::Counter");
  Counter* first = Counter::getReference();
  auto* second = new CounterImplement;
  EXPECT_EQ(Counter::getReference(), second);
  delete first;  // the registry teardown only knows the published one
}

TEST_F(SingletonTest, UnregisteredManagerPublishesNothing) {
  EXPECT_EQ(zul::NewClass<zul::ManagerImp>("test::NoSuchManager"), nullptr);
  EXPECT_EQ(Counter::getReference(), nullptr);
}

int g_made = 0;
class Registry : public zul::Singleton<Registry> {
 protected:
  Registry() { ++g_made; }

 public:
  int value = 0;
};

TEST(Singleton, InstanceIsMadeOnFirstUseAndShared) {
  EXPECT_EQ(g_made, 0);
  Registry& a = Registry::instance();
  Registry& b = Registry::instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(g_made, 1);
  a.value = 5;
  EXPECT_EQ(b.value, 5);
}

}  // namespace
