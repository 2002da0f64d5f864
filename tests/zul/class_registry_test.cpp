/*
 * Checks that objects can be created from a registered class name or id, with entries numbered
 * separately for each base type. Small classes are registered under bases declared here, some
 * through a static object and others inside the test that needs them. Creation hands back a raw
 * pointer that the caller owns, which is why the tests delete what they make. Registrations stay
 * for the life of the process, so tests that add some must cope with being run again.
 */
#include "zul/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"

namespace {

// Bases of our own, so that ids start from 0 whatever the game registers.
struct TestBase {
  virtual ~TestBase() = default;
  virtual std::string kind() const = 0;
};
struct OtherBase {
  virtual ~OtherBase() = default;
};
struct Alpha : TestBase {
  std::string kind() const override { return "alpha"; }
};
struct Beta : TestBase {
  std::string kind() const override { return "beta"; }
};
struct Gamma : OtherBase {};

struct ArgBase {
  virtual ~ArgBase() = default;
};
struct Args : ArgBase {
  // Arguments are read in exactly the order the caller passes them. A float or char sent through a
  // variadic call is promoted to double or int, so va_arg must name the promoted type and cast
  // back.
  explicit Args(va_list list) {
    f = static_cast<float>(va_arg(list, double));
    c = static_cast<char>(va_arg(list, int));
    s = va_arg(list, const char*);
    n = va_arg(list, int);
  }
  float f;
  char c;
  std::string s;
  int n;
};

struct Late : TestBase {
  std::string kind() const override { return "late"; }
};

// The order here fixes the entry ids tested below: Alpha gets 0 and Beta 1 under TestBase, while
// Gamma starts again at 0 under OtherBase.
const zul::StaticInit s_init([] {
  zul::EntryClass<TestBase, Alpha>("TestBase", "test::Alpha");
  zul::EntryClass<TestBase, Beta>("TestBase", "test::Beta");
  zul::EntryClass<OtherBase, Gamma>("OtherBase", "test::Gamma");
  zul::EntryArgClass<ArgBase, Args>("ArgBase", "test::Args");
});

TEST(ClassRegistry, EntryIdsArePerBaseInRegistrationOrder) {
  EXPECT_EQ((zul::ClassEntry<TestBase, Alpha>::instance().m_typeName.id), 0);
  EXPECT_EQ((zul::ClassEntry<TestBase, Beta>::instance().m_typeName.id), 1);
  EXPECT_EQ((zul::ClassEntry<OtherBase, Gamma>::instance().m_typeName.id), 0);
  EXPECT_EQ((zul::ClassEntry<TestBase, Beta>::instance().m_typeName.name), "test::Beta");
  EXPECT_STREQ((zul::ClassEntry<TestBase, Beta>::instance().m_baseName), "TestBase");
}

TEST(ClassRegistry, CreatesDistinctObjectsByName) {
  TestBase* a1 = zul::NewClass<TestBase>("test::Alpha");
  TestBase* a2 = zul::NewClass<TestBase>("test::Alpha");
  ASSERT_NE(a1, nullptr);
  ASSERT_NE(a2, nullptr);
  EXPECT_NE(a1, a2);
  EXPECT_EQ(a1->kind(), "alpha");
  delete a1;
  delete a2;
  // The result goes straight into a shared_ptr, so unlike the raw pointers above it needs no
  // delete.
  std::shared_ptr<TestBase> owned = zul::ClassEntry<TestBase, Beta>::instance().getClassAutoPtr();
  EXPECT_EQ(owned->kind(), "beta");
}

TEST(ClassRegistry, UnknownNameLeavesASlotThatALaterRegistrationFills) {
  // A name of its own each time, since registrations outlive the test (run it twice, say).
  static int run = 0;
  const std::string name = "test::Late" + std::to_string(++run);
  EXPECT_EQ(zul::NewClass<TestBase>(name), nullptr);
  // Asking again covers the case where the first miss has already left an empty slot under this
  // name.
  EXPECT_EQ(zul::NewClass<TestBase>(name), nullptr);
  EXPECT_EQ(zul::GetClassId<TestBase>(name), -1);
  zul::EntryClass<TestBase, Late>("TestBase", name.c_str());
  TestBase* late = zul::NewClass<TestBase>(name);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->kind(), "late");
  delete late;
  // Unknown under another form too.
  EXPECT_EQ(zul::NewArgClass<ArgBase>("test::Nothing", 1), nullptr);
  EXPECT_EQ(gc::NewCall<TestBase>("test::Nothing"), nullptr);
}

TEST(ClassRegistry, ClassIdIsTheSharedTaskClassId) {
  // This id comes from the class type and is shared with tasks; it is a different number from the
  // per-base entry id in m_typeName.
  int alphaTask = zul::ClassID<zul::Task>::get(zul::type<Alpha>());
  EXPECT_EQ(zul::GetClassId<TestBase>("test::Alpha"), alphaTask);
  EXPECT_NE(zul::GetClassId<TestBase>("test::Beta"), alphaTask);
  TestBase* byId = zul::NewClassById<TestBase>(alphaTask);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->kind(), "alpha");
  delete byId;
  // An id that matches no class yields null.
  EXPECT_EQ(zul::NewClassById<TestBase>(-5), nullptr);
}

TEST(ClassRegistry, ArgumentsArriveWithPromotedTypes) {
  ArgBase* made = zul::NewArgClass<ArgBase>("test::Args", 2.5f, 'x', "name", 7);
  auto* args = dynamic_cast<Args*>(made);
  ASSERT_NE(args, nullptr);
  EXPECT_FLOAT_EQ(args->f, 2.5f);
  EXPECT_EQ(args->c, 'x');
  EXPECT_EQ(args->s, "name");
  EXPECT_EQ(args->n, 7);
  delete made;
}

TEST(ClassRegistry, SecondRegistrationOfOneClassRenamesItsOnlyEntry) {
  struct Twice : TestBase {
    std::string kind() const override { return "twice"; }
  };
  // There is one entry for each pair of base and class, so the second call overwrites its stored
  // name. The lookup keeps both names, and either one still creates the class.
  zul::EntryClass<TestBase, Twice>("TestBase", "test::TwiceA");
  zul::EntryClass<TestBase, Twice>("TestBase", "test::TwiceB");
  EXPECT_EQ((zul::ClassEntry<TestBase, Twice>::instance().m_typeName.name), "test::TwiceB");
  for (const char* name : {"test::TwiceA", "test::TwiceB"}) {
    TestBase* made = zul::NewClass<TestBase>(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->kind(), "twice");
    delete made;
  }
}

// A call that does its work while being built and is then disposed of by the registry.
int g_callsRun = 0;
struct OneShot : zul::ClassArgBase, zul::SelfDisposing {
  explicit OneShot(va_list list) {
    g_callsRun += va_arg(list, int);
    disposeAfterConstruction();
  }
};

TEST(ClassRegistry, SelfDisposingCallRunsOnceAndYieldsNoPointer) {
  zul::EntryArgClass<zul::ClassArgBase, OneShot>("zul::ClassArgBase", "test::OneShot");
  // Reset here because the counter is global and would carry over if the test ran twice.
  g_callsRun = 0;
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("test::OneShot", 3), nullptr);
  // One construction adds 3; building the object twice would give 6.
  EXPECT_EQ(g_callsRun, 3);
}

struct Scene {
  virtual ~Scene() = default;
};
struct Lobby : Scene {};

TEST(CallRegistry, CreatesByNameWithDefaultConstructor) {
  // This registry is separate from the one above and passes no arguments on to the constructor.
  gc::EntryCall<Scene, Lobby>("Scene", "test::Lobby");
  Scene* a = gc::NewCall<Scene>("test::Lobby");
  Scene* b = gc::NewCall<Scene>("test::Lobby");
  EXPECT_NE(dynamic_cast<Lobby*>(a), nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ((gc::CallEntry<Scene, Lobby>::instance().m_name), "test::Lobby");
  delete a;
  delete b;
}

}  // namespace
