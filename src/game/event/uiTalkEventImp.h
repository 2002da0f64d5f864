/// @file The talk panel: plays a talk scene line by line over the current scene, its speakers
/// sliding in from their side and the lines stacking up in speech balloons, a touch for each
/// next line.
#pragma once

#include <cstdarg>
#include <map>
#include <string>

#include "game/data/TalkScene.h"
#include "game/ui/uiBase.h"

namespace engine {
class Sprite;
}

namespace game {

class BalloonView;
struct SYS_CHARA;

/// Registered as "uiTalkEvent" in the panel registry and made only by the talk plug-in, with the
/// scene's name (a char*). It adds itself to the game manager's UI node, swallows every touch
/// while it lives and closes itself after the last line.
///
/// A scene the master data lacks plays as an empty one, and a speaker without a character
/// record speaks in balloons without a picture; both are logged as data errors.
class uiTalkEventImp : public uiBase {
 public:
  /// Where a speaker's picture stands.
  enum BoardPos {
    kNotPlaced = -1,
    kOffLeft = 0,
    kLeft = 1,
    kRight = 3,
    kOffRight = 4,
  };
  struct BOARD_DATA {
    int pos = kNotPlaced;
    engine::Sprite* sprite = nullptr;  ///< a child of the balloon view
  };

  struct ACT_Talk : call::Action {
    ACT_Talk() : Action("ACT_Talk") {}
  };
  struct ACT_TalkMove : call::Action {
    ACT_TalkMove() : Action("ACT_TalkMove") {}
  };
  struct ACT_TalkBalloon : call::Action {
    ACT_TalkBalloon() : Action("ACT_TalkBalloon") {}
  };
  struct ACT_TalkEnd : call::Action {
    ACT_TalkEnd() : Action("ACT_TalkEnd") {}
  };

  static constexpr const char* kBalloonPicture = "res/ui/Balloon.png";
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr const char* kTalkSound = "sound/se/talk.mp3";
  static constexpr float kTalkVolume = 0.7f;
  static constexpr std::uint8_t kMaskOpacity = 128;
  static constexpr std::uint8_t kDimmed = 100;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kLeaveSeconds = 1.0f;
  static constexpr float kElasticPeriod = 2.0f;
  /// A new balloon comes this long after its speaker began to move into place.
  static constexpr float kBalloonDelay = 0.3f;
  /// Balloons narrower than the screen by this much; longer texts wrap.
  static constexpr float kTextMargin = 1100.0f;

  explicit uiTalkEventImp(va_list args);

  /// Advances a line that waits for its touch; every touch is swallowed.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The balloon opacity of the i-th newest balloon.
  static std::uint8_t balloonOpacity(size_t age);

  const TALK_SCE& getScene() const { return m_scene; }
  int getNextLine() const { return m_next; }
  BalloonView* getBalloonView() const { return m_view; }
  const std::map<std::string, BOARD_DATA>& getBoard() const { return m_board; }

  void action(ACT_Talk& act, call::ActionStart);
  void action(ACT_TalkMove& act, call::ActionStart);
  void action(ACT_TalkMove& act, call::ActionLoop);
  void action(ACT_TalkBalloon& act, call::ActionStart);
  void action(ACT_TalkEnd& act, call::ActionStart);
  void action(ACT_TalkEnd& act, call::ActionLoop);
  void action(ACT_TalkEnd& act, call::ActionEnd);

 protected:
  ~uiTalkEventImp() override = default;

 private:
  bool isLeftLine() const { return m_current.position == "L"; }
  bool isExitLine() const { return m_current.text.empty(); }
  /// The current speaker's board entry when it has a picture; null otherwise.
  BOARD_DATA* speakerBoard();
  /// The y at which the speaker's picture stands: its top edge offsetY below the screen top.
  float speakerY() const;
  float boardX(int pos, const engine::Sprite* sprite) const;
  void moveTo(engine::Sprite* sprite, float seconds, float x, float y);

  TALK_SCE m_scene;
  TALK_MSG m_current;
  int m_next = 0;
  BalloonView* m_view = nullptr;  // child
  std::map<std::string, BOARD_DATA> m_board;
};

}  // namespace game
