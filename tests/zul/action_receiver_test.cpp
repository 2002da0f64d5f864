/*
 * Checks when an action receiver runs the START, LOOP and END handlers of its actions and when a
 * requested change takes effect. Owner logs each handler call, keeps a copy of the action's
 * figures, and can make a new request from inside a handler. Tests request an action, call
 * execute(dt) step by step, and compare the log. A request alone logs nothing; handlers run only
 * within execute.
 */
#include "zul/ActionReceiver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ACT_A : call::Action {
  ACT_A() : Action("ACT_A") {}
};
struct ACT_B : call::Action {
  ACT_B() : Action("ACT_B") {}
};
struct ACT_D : call::Action {
  ACT_D() : Action("ACT_D") {}
};
// Owner registers no handlers for this one.
struct ACT_Unhandled : call::Action {
  ACT_Unhandled() : Action("ACT_Unhandled") {}
};

using Log = std::vector<std::string>;

/// Logs "START A", "LOOP A", "END A" ...; `when` maps a log entry to a request ("A", "B", "D" or
/// "stop") made from inside that handler, once.
class Owner : public call::ActionReceiver {
 public:
  explicit Owner(Log& log) : m_log(log) {
    registAll<ACT_A>();
    registAll<ACT_B>();
    registAll<ACT_D>();
  }

  // The second parameter only selects the phase: the three overloads differ in nothing else.
  template <class Act>
  void action(Act& act, call::ActionStart) {
    record("START", act);
  }
  template <class Act>
  void action(Act& act, call::ActionLoop) {
    record("LOOP", act);
  }
  template <class Act>
  void action(Act& act, call::ActionEnd) {
    record("END", act);
  }

  void request(const std::string& what) {
    if (what == "A") changeAction(ACT_A());
    if (what == "B") changeAction(ACT_B());
    if (what == "D") changeAction(ACT_D());
    if (what == "stop") stopAction();
  }

  std::map<std::string, std::string> when;
  // Holds copies of the base part, so later steps do not alter what was recorded.
  std::vector<call::Action> seen;  // the action's figures at each handler call

 private:
  template <class Act>
  void registAll() {
    registActionStart<Owner, Act>();
    registActionLoop<Owner, Act>();
    registActionEnd<Owner, Act>();
  }
  void record(const char* phase, call::Action& act) {
    // Cuts the four characters "ACT_", so ACT_A is logged as "START A"; action names here must
    // keep that prefix.
    std::string entry = std::string(phase) + " " + act.name.substr(4);
    m_log.push_back(entry);
    seen.push_back(act);
    auto found = when.find(entry);
    if (found == when.end()) return;
    // The text is copied before the erase, which invalidates found. Erasing before the request
    // makes each entry fire once, even if the same handler runs again.
    std::string what = found->second;
    when.erase(found);
    request(what);
  }
  // The log belongs to the test and must outlive the owner.
  Log& m_log;
};

TEST(ActionReceiver, StartAndFirstLoopRunInTheSameStepWithTheSameDt) {
  Log log;
  Owner owner(log);
  owner.changeAction(ACT_A());
  owner.execute(0.016f);
  ASSERT_EQ(log, (Log{"START A", "LOOP A"}));
  EXPECT_FLOAT_EQ(owner.seen[0].dt, 0.016f);
  // The count is 0 in START and goes up before each LOOP, so the first LOOP already sees 1.
  EXPECT_EQ(owner.seen[0].count, 0);
  EXPECT_EQ(owner.seen[1].count, 1);
  EXPECT_FLOAT_EQ(owner.seen[1].dt, 0.016f);
  EXPECT_FLOAT_EQ(owner.seen[1].elapsed, 0.016f);

  owner.execute(0.02f);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(owner.seen[2].count, 2);
  EXPECT_FLOAT_EQ(owner.seen[2].dt, 0.02f);
  // Elapsed time adds up each step's dt, the first included: 0.016 + 0.02 = 0.036.
  EXPECT_FLOAT_EQ(owner.seen[2].elapsed, 0.036f);
}

struct ChangeCase {
  const char* what;
  Log before;                               // requests before the first step
  std::map<std::string, std::string> when;  // requests made inside a handler
  // One entry per execute call; an empty one is a step that must log nothing.
  std::vector<Log> steps;                   // what each step logs
};

TEST(ActionReceiver, ChangesTakeEffectWhereTheyAreRequested) {
  const ChangeCase cases[] = {
      {"inside LOOP: at the next step",
       {"A"},
       {{"LOOP A", "B"}},
       {{"START A", "LOOP A"}, {"END A", "START B", "LOOP B"}, {"LOOP B"}}},
      {"inside START: next step, and no LOOP now",
       {"A"},
       {{"START A", "B"}},
       {{"START A"}, {"END A", "START B", "LOOP B"}}},
      {"inside END: replaces the change being made",
       {"A"},
       {{"LOOP A", "B"}, {"END A", "D"}},
       {{"START A", "LOOP A"}, {"END A", "START D", "LOOP D"}, {"LOOP D"}}},
      {"stop inside END: idle at once",
       {"A"},
       {{"LOOP A", "B"}, {"END A", "stop"}},
       {{"START A", "LOOP A"}, {"END A"}, {}}},
      {"stop from LOOP: END, then nothing",
       {"A"},
       {{"LOOP A", "stop"}},
       {{"START A", "LOOP A"}, {"END A"}, {}}},
      {"two requests before a step: the last wins", {"B", "D"}, {}, {{"START D", "LOOP D"}}},
      {"change inside START of the new action",
       {"A"},
       {{"LOOP A", "B"}, {"START B", "D"}},
       {{"START A", "LOOP A"}, {"END A", "START B"}, {"END B", "START D", "LOOP D"}}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    Owner owner(log);
    // Owner erases used entries from its own copy, so the case table stays intact.
    owner.when = c.when;
    for (const std::string& r : c.before) owner.request(r);
    for (const Log& expected : c.steps) {
      // Cleared before each step, so expected holds that step's calls alone. In the "inside START"
      // row, step one logs just START A; step two logs END A, START B and LOOP B.
      log.clear();
      owner.execute(0.01f);
      EXPECT_EQ(log, expected);
    }
  }
}

TEST(ActionReceiver, IsActionAnswersForThePendingActionFirst) {
  Log log;
  Owner owner(log);
  EXPECT_FALSE(owner.isAction<ACT_A>());
  owner.changeAction(ACT_A());
  EXPECT_TRUE(owner.isAction<ACT_A>());
  owner.execute(0.01f);
  owner.changeAction(ACT_B());
  // A is still the running action here, as its END has not run, but the pending B answers.
  EXPECT_TRUE(owner.isAction<ACT_B>());
  EXPECT_FALSE(owner.isAction<ACT_A>());
  owner.execute(0.01f);
  owner.stopAction();
  // Stopping leaves no new action pending, so the running one still answers.
  EXPECT_TRUE(owner.isAction<ACT_B>());  // until the step ends it
  owner.execute(0.01f);
  EXPECT_FALSE(owner.isAction<ACT_B>());
  EXPECT_EQ(owner.currentAction(), nullptr);
}

TEST(ActionReceiver, RunsItsOwnCopyOfTheRequestedAction) {
  Log log;
  Owner owner(log);
  ACT_A a;
  a.step = 3;
  a.fvalue = 1.5f;
  owner.changeAction(a);
  // Changes the caller's object after the request; the receiver must still run with step 3.
  a.step = 99;
  owner.execute(0.01f);
  ASSERT_NE(owner.currentAction(), nullptr);
  EXPECT_EQ(owner.currentAction()->step, 3);
  EXPECT_FLOAT_EQ(owner.currentAction()->fvalue, 1.5f);
  EXPECT_EQ(owner.seen[0].step, 3);
}

TEST(ActionReceiver, ActionWithoutHandlersIsCurrentButCountsNothing) {
  Log log;
  Owner owner(log);
  owner.changeAction(ACT_Unhandled());
  owner.execute(0.01f);
  owner.execute(0.01f);
  EXPECT_TRUE(owner.isAction<ACT_Unhandled>());
  ASSERT_NE(owner.currentAction(), nullptr);
  // Two steps have passed, but without a LOOP handler the count stays 0.
  EXPECT_EQ(owner.currentAction()->count, 0);
  owner.changeAction(ACT_A());
  owner.execute(0.01f);
  // The change away from it works as usual and logs no END for it.
  EXPECT_EQ(log, (Log{"START A", "LOOP A"}));
}

TEST(ActionReceiver, DestroyingTheReceiverRunsNoEnd) {
  Log log;
  {
    Owner owner(log);
    owner.changeAction(ACT_A());
    owner.execute(0.01f);
    // At destruction A is running and B pending; both are dropped. A base class destructor runs
    // after Owner's members are gone, so a handler called from there would use a dead log map.
    owner.changeAction(ACT_B());
  }
  EXPECT_EQ(log, (Log{"START A", "LOOP A"}));
}

}  // namespace
