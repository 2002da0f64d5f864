/// @file A stand-alone digital clock of the game time in the top-right corner.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiClock"; made with one pointer-sized argument, which it skips.
class uiClockImp : public uiBase {
 public:
  static constexpr const char* kLayout = "res/UIClock.csb";
  static constexpr float kMargin = 10.0f;

  explicit uiClockImp(va_list args);

  /// "hh:mm" of a minute of the day (the fraction dropped).
  static std::string clockText(float minute);

  engine::Node* getLayout() const { return m_layout; }

 protected:
  ~uiClockImp() override = default;

 private:
  void step(float dt);

  engine::Node* m_layout = nullptr;     // child
  engine::ui::Text* m_time = nullptr;  // in the layout
};

}  // namespace game
