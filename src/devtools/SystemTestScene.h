/// @file The system test scene: the test auto-list walked once per visit, and four protected
/// numbers set and changed by buttons, everything reported to the debug log.
#pragma once

#include <cstdint>

#include "devtools/AutoList.h"
#include "game/data/Guarded.h"
#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// A member of the test auto-list with the next number of a counter that runs for the whole
/// process (0 for the first one made).
class autoTest : public AutoList<autoTest>::Node {
 public:
  /// A new member, kept (never deleted) until the process ends.
  static autoTest& make();
  /// For tests: back to the state of a fresh run (no member, the counter at 0).
  static void resetRun();

  int number() const { return m_number; }

 private:
  autoTest() = default;
  int m_number = -1;
};

/// Registered as "test::SystemTestScene"; opened by name only.
class SystemTestScene : public gc::SceneBase {
 public:
  SystemTestScene();

  void addButton(const std::string& label, std::function<void()> callback);
  /// One debug line with the four numbers.
  void viewLog();

  engine::ui::ListView* getListView() const { return m_listView; }
  std::uint32_t getU32() const { return m_u32; }
  std::int64_t get64() const { return m_64; }
  float getF32() const { return m_f32; }
  double getF64() const { return m_f64; }

 protected:
  ~SystemTestScene() override = default;

 private:
  void setAll(std::uint32_t u32, std::int64_t i64, float f32, double f64);
  void checkAutoList();

  game::Guarded<std::uint32_t> m_u32;
  game::Guarded<std::int64_t> m_64;
  game::Guarded<float> m_f32;
  game::Guarded<double> m_f64;
  engine::ui::ListView* m_listView = nullptr;  // child
};

}  // namespace test
