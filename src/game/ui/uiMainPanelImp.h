/// @file The station HUD of the play mode: gold, guests and free cost counting toward the player
/// state, the clock dial and time, the news, trophy, event and time-skip buttons, the station,
/// edit, draw, camera-mode, company and photo buttons and the logo button of the system menu.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "zul/OneHandle.h"

namespace engine {
class Ref;
}

namespace game {

class GameStatus;

/// Registered as "uiMainPanel"; made with the scene pointer, which it does not read. Its node is
/// named "uiMainPanel" and its bars and buttons keep the names of their layouts, which other code
/// looks up: the opening tutorial, the station detail (TX_NAME), the company story (BT_COMPANY)
/// and the event control (BT_TROPHY).
///
/// The bottom-left bar with the logo button hangs under the game manager's UI node, not under
/// the panel, so that it stays on screen while the panel is hidden; it stays there until that
/// node goes with the scene.
class uiMainPanelImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kTopLeftLayout = "res/UITopLeftBar.csb";
  static constexpr const char* kTopRightLayout = "res/UITopRightBar.csb";
  static constexpr const char* kBottomRightLayout = "res/MainBottomRight.csb";
  static constexpr const char* kBottomLeftLayout = "res/MainBottomLeft.csb";
  static constexpr const char* kNewsFile = "train/android/info_version.txt";
  /// Seconds of the bars' slides, and how long input stays locked for one.
  static constexpr float kSlideSeconds = 1.0f;
  static constexpr float kInputWait = 0.9f;
  /// Before 05:00 (this minute and earlier) the time-skip button is offered.
  static constexpr int kTimeSkipLastMinute = 299;
  /// Without Japanese the news button is hidden and the trophy and event buttons take its place.
  static constexpr float kNewsGap = 130.0f;

  explicit uiMainPanelImp(va_list args);

  /// The HUD's own per-frame step (beside the panel base's): dial, time text, event and
  /// time-skip buttons, icon pulses and the counters.
  void execute(float dt);
  /// Rewrites the three figures from the shown values.
  void dataView(float dt);
  /// The station name.
  void viewInit();

  void message(msgOpeningMode& msg);
  void message(msgStationMode& msg);
  void message(msgEditMode& msg);
  void message(msgChangeWeather& msg);

  /// One frame of a counter: the shown value moves a thirtieth of the way (at least 1) toward
  /// the target and never past it.
  static std::int64_t stepToward(std::int64_t shown, std::int64_t target);
  static std::int32_t stepToward(std::int32_t shown, std::int32_t target);
  /// The leading decimal number of a news version file (0 when it has none).
  static int parseNewsVersion(const std::string& body);
  /// "hh:mm" of a minute of the day, or "Day\n<n>".
  static std::string timeText(float minute, std::int64_t day, bool dayView);

  engine::Node* getTopLeftBar() const { return m_topLeft; }
  engine::Node* getTopRightBar() const { return m_topRight; }
  engine::Node* getBottomRightBar() const { return m_bottomRight; }
  engine::Node* getBottomLeftBar() const { return m_bottomLeft.get(); }
  std::int64_t getShownGold() const { return m_shownGold; }
  std::int32_t getShownGuests() const { return m_shownGuests; }
  std::int64_t getShownCost() const { return m_shownCost; }
  bool isDayView() const { return m_dayView; }
  int getNewsVersion() const { return m_newsVersion; }
  /// Touch locks taken by the slides and not yet given back.
  int getHeldInputLocks() const { return m_heldLocks; }

 protected:
  ~uiMainPanelImp() override;

 private:
  using Touch = engine::ui::Widget::TouchEventType;

  engine::Node* loadBar(const char* file, const char* name, engine::Vec2 at, engine::Node* parent);
  void bind(engine::Node* bar, const char* name, void (uiMainPanelImp::*handler)(engine::Ref*, Touch));
  void requestNewsVersion();
  void newsVersionArrived(int code, const std::string& body);
  void pulse(engine::Node* icon, bool changed, float factor, float seconds);
  void setNodeAppearance(engine::Node* bar, const std::string& name, engine::Vec2 offset);
  void lockInput();
  void inputWait(float dt);
  void openHelp(float x, float y, const std::string& id);
  static GameStatus* status();
  static bool tapped(engine::Ref* sender, Touch type);

  void onName(engine::Ref* sender, Touch type);
  void onPeople(engine::Ref* sender, Touch type);
  void onGold(engine::Ref* sender, Touch type);
  void onClockTop(engine::Ref* sender, Touch type);
  void onInfo(engine::Ref* sender, Touch type);
  void onTrophy(engine::Ref* sender, Touch type);
  void onEvent(engine::Ref* sender, Touch type);
  void onTime5(engine::Ref* sender, Touch type);
  void onStationSel(engine::Ref* sender, Touch type);
  void onEdit(engine::Ref* sender, Touch type);
  void onGacha(engine::Ref* sender, Touch type);
  void onLook(engine::Ref* sender, Touch type);
  void onCompany(engine::Ref* sender, Touch type);
  void onCamera(engine::Ref* sender, Touch type);
  /// Needs nothing of the panel: its bar may outlive it.
  static void onLogo(engine::Ref* sender, Touch type);

  zul::OneHandlePre m_handle;  // guards the news answer and the photo's completion
  engine::Node* m_topLeft = nullptr;      // child
  engine::Node* m_topRight = nullptr;     // child
  engine::Node* m_bottomRight = nullptr;  // child
  engine::RefPtr<engine::Node> m_bottomLeft;  // in the UI node

  std::int64_t m_shownGold = 0;
  std::int32_t m_shownGuests = 0;
  std::int64_t m_shownCost = 0;
  engine::ui::Text* m_gold = nullptr;
  engine::ui::Text* m_people = nullptr;
  engine::ui::Text* m_cost = nullptr;
  engine::Node* m_goldIcon = nullptr;
  engine::Node* m_peopleIcon = nullptr;
  engine::Node* m_costIcon = nullptr;
  engine::ui::Widget* m_time5 = nullptr;
  engine::ui::Widget* m_event = nullptr;
  engine::Node* m_trophy = nullptr;
  engine::Vec2 m_trophyPosition;

  bool m_dayView = false;
  engine::ui::Text* m_time = nullptr;
  std::string m_timeShown;
  engine::Node* m_clockView = nullptr;

  int m_newsVersion = 0;
  int m_heldLocks = 0;
};

}  // namespace game
