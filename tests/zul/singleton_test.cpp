/*
 * Checks two ways of sharing one object by its type. Counter is an interface whose implementation
 * is created by name through the class registry and publishes itself on construction, while
 * Registry builds itself on the first instance() call. The fixture tests rely on starting with
 * nothing published and on the registration that s_init makes before they run.
 */
#include "zul/Singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
// Links the name "test::Counter" to the class, so that NewClass can build it without knowing the
// type.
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
  // Construction alone publishes the object, with no registry call, and the newest one wins.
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
  // The first use is only the first in a fresh run of this test alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool none = g_made == 0;
        Registry& a = Registry::instance();
        Registry& b = Registry::instance();
        a.value = 5;
        std::exit(none && &a == &b && g_made == 1 && b.value == 5 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  Registry& a = Registry::instance();
  EXPECT_EQ(&a, &Registry::instance());
  // The child process above counted in its own g_made, so the parent has made its instance once.
  EXPECT_EQ(g_made, 1);
}

}  // namespace
