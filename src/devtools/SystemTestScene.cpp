/// @file The system test scene.
#include "devtools/SystemTestScene.h"

#include <memory>
#include <utility>
#include <vector>

#include "devtools/DevButtonList.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"

namespace test {
namespace {

// Runs a register, unregister and walk sequence on the auto-list when the scene is built, then
// offers buttons that change four guarded numbers. The list members live in a process-wide store
// and outlast the scene, so a later visit starts with what earlier ones left. The buttons change
// the numbers through setAll or in place, and viewLog prints the result.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, SystemTestScene>("gc::SceneBase", "test::SystemTestScene");
});

/// Owns every member ever made, so that none is lost; made after the list (which it touches
/// first), it is destroyed before it, each member then leaving the list.
struct Members {
  // Local statics are destroyed in the reverse order of their completed construction. Touching the
  // list here completes it first, so it still exists when the members go.
  Members() { (void)AutoList<autoTest>::instance(); }
  std::vector<std::unique_ptr<autoTest>> made;
  int counter = 0;
};

Members& members() {
  static Members kept;
  return kept;
}

}  // namespace

// The number is given after regist, so a member is still at -1 while it registers. The reference
// stays valid as the vector grows, because the vector holds pointers.
autoTest& autoTest::make() {
  Members& kept = members();
  kept.made.push_back(std::unique_ptr<autoTest>(new autoTest()));
  autoTest& member = *kept.made.back();
  member.regist();
  member.m_number = kept.counter++;
  return member;
}

void autoTest::resetRun() {
  Members& kept = members();
  kept.made.clear();
  kept.counter = 0;
}

SystemTestScene::SystemTestScene() {
  setAll(0, 0, 0.0f, 0.0);
  checkAutoList();
  m_listView = makeDevList(this);
  addButton("0セット", [this] {
    setAll(0, 0, 0.0f, 0.0);
    viewLog();
  });
  addButton("20セット", [this] {
    setAll(20, 20, 20.0f, 20.0);
    engine::log(engine::LogLevel::Debug, "hit");
    viewLog();
  });
  // Each press adds 20 to the current values: after "20セット" one press gives 40 in all four.
  addButton("+-*/", [this] {
    m_u32 += 20u;
    m_64 += 20;
    m_f32 += 20.0f;
    m_f64 += 20.0;
    viewLog();
  });
  addButton("文字代入テスト", [] {});
}

void SystemTestScene::setAll(std::uint32_t u32, std::int64_t i64, float f32, double f64) {
  m_u32 = u32;
  m_64 = i64;
  m_f32 = f32;
  m_f64 = f64;
}

// On a fresh run the members are 0 to 3; the first walk unregisters 0, the two direct calls 1 and
// 2, and 3 stays. On a second visit the new ones are 4 to 7, none is 0, and just 5 and 6 are
// unregistered. Unregistering inside forEach tests changing the list during its own walk.
void SystemTestScene::checkAutoList() {
  AutoList<autoTest>& list = AutoList<autoTest>::instance();
  autoTest* made[4];
  for (autoTest*& member : made) member = &autoTest::make();
  list.forEach([](autoTest& member) {
    if (member.number() == 0) member.unregist();
  });
  made[1]->unregist();
  made[2]->unregist();
  list.forEach([](autoTest& member) {
    if (member.number() == 0) member.unregist();
    engine::log(engine::LogLevel::Debug, "aaaa");
  });
  list.drainRemovals();
  list.forEach([](autoTest&) { engine::log(engine::LogLevel::Debug, "bbbb"); });
}

void SystemTestScene::addButton(const std::string& label, std::function<void()> callback) {
  addDevButton(m_listView, label, std::move(callback));
}

void SystemTestScene::viewLog() {
  // The casts give each variadic argument the type its format letter reads; std::int64_t, for one,
  // need not be long long.
  engine::log(engine::LogLevel::Debug, "u32=%d 64=%lld f32=%f f64=%f",
              static_cast<int>(m_u32.get()), static_cast<long long>(m_64.get()),
              static_cast<double>(m_f32.get()), m_f64.get());
}

}  // namespace test
