/// @file The first-run opening and tutorial: the title, then the lessons that hand the player
/// the station HUD one button at a time, each lesson's end saved so a restart resumes there.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "game/plug/plugBase.h"
#include "zul/OneHandle.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

namespace game {

class uiBase;
struct LessonStep;
struct LessonDo;

/// Registered as "plugOpening"; made by name (it reads no argument) and added to the station
/// scene while the tutorial runs. While it lives the clock stays stopped, the background save
/// is off, one touch lock is held outside the lessons and the buttons not taught yet are
/// hidden; its destruction, whenever it comes, undoes all of that.
class plugOpeningImp : public plugBase {
 public:
#define OPENING_ACT(NAME)      \
  struct NAME : call::Action { \
    NAME() : Action(#NAME) {}  \
  };
  OPENING_ACT(ACT_SCENE0)
  OPENING_ACT(ACT_SCENE1)
  OPENING_ACT(ACT_SCENE2)
  OPENING_ACT(ACT_SCENE3)
  OPENING_ACT(ACT_SCENE4)
  OPENING_ACT(ACT_SCENE5)
  OPENING_ACT(ACT_SCENE6)
  OPENING_ACT(ACT_SCENE7)
  OPENING_ACT(ACT_SCENE8)
  OPENING_ACT(ACT_SCENE9)
  OPENING_ACT(ACT_SCENE10)
  OPENING_ACT(ACT_SCENE11)
  OPENING_ACT(ACT_SCENE12)
  OPENING_ACT(ACT_END)
#undef OPENING_ACT

  /// The HUD's button groups, as the lessons name them.
  enum class Container { TopLeft, TopRight, BottomLeft, BottomRight, Edit };

  /// The tutorial counts as done from here on.
  static constexpr int kTutorialDone = 100;
  static constexpr const char* kFinger = "img/2d/finger.png";
  static constexpr const char* kTitleMusic = "sound/bgm/main_event.mp3";
  static constexpr const char* kTitleFont = "fonts/ANTSYPAN.TTF";
  static constexpr const char* kLogo = "img/2d/logo.png";

  explicit plugOpeningImp(va_list args);
  /// Keeps the clock stopped: it can move by one frame at most.
  void onExecute(float dt) override;

  /// Makes the button visible, puts it the offset away and brings it back with a bounce.
  void setNodeAppearance(engine::Node* container, const std::string& name,
                         const engine::Vec2& offset);
  /// The pinch demonstration: two fingers moving apart from the screen centre.
  void setFingerZoome();

  engine::ui::ImageView* getFingerImage() const { return m_fingerImage; }
  engine::ui::ImageView* getFingerImageMirror() const { return m_fingerImageMirror; }
  uiBase* getFingerPanel() const { return m_fingerPanel.get(); }
  engine::Node* getTitleNode() const { return m_titleNode; }
  engine::ui::Layout* getWhiteCover() const { return m_whiteCover; }

  void action(ACT_SCENE0& act, call::ActionStart);
  void action(ACT_SCENE1& act, call::ActionStart);
  void action(ACT_SCENE1& act, call::ActionLoop);
  void action(ACT_SCENE2& act, call::ActionStart);
  void action(ACT_SCENE2& act, call::ActionLoop);
  void action(ACT_SCENE3& act, call::ActionStart);
  void action(ACT_SCENE3& act, call::ActionLoop);
  void action(ACT_SCENE4& act, call::ActionStart);
  void action(ACT_SCENE4& act, call::ActionLoop);
  void action(ACT_SCENE5& act, call::ActionStart);
  void action(ACT_SCENE5& act, call::ActionLoop);
  void action(ACT_SCENE6& act, call::ActionStart);
  void action(ACT_SCENE6& act, call::ActionLoop);
  void action(ACT_SCENE7& act, call::ActionStart);
  void action(ACT_SCENE7& act, call::ActionLoop);
  void action(ACT_SCENE8& act, call::ActionStart);
  void action(ACT_SCENE8& act, call::ActionLoop);
  void action(ACT_SCENE9& act, call::ActionStart);
  void action(ACT_SCENE9& act, call::ActionLoop);
  void action(ACT_SCENE10& act, call::ActionStart);
  void action(ACT_SCENE10& act, call::ActionLoop);
  void action(ACT_SCENE11& act, call::ActionStart);
  void action(ACT_SCENE11& act, call::ActionLoop);
  void action(ACT_SCENE12& act, call::ActionStart);
  void action(ACT_SCENE12& act, call::ActionLoop);
  void action(ACT_END& act, call::ActionStart);

 protected:
  ~plugOpeningImp() override;

 private:
  /// Runs a lesson's steps from act.step on: one step a frame, the next one in the same frame
  /// only where a step says so. True in the frame the lesson's end is saved.
  bool runSteps(call::Action& act, const std::vector<LessonStep>& steps);
  /// The steps of ACT_SCENEn, n from 2 (the first talk) to 12 (the send-off).
  static const std::vector<LessonStep>& lessonSteps(int n);
  /// A lesson's frame: its steps run, then on to Next once its end is saved.
  template <class Next>
  void lesson(call::Action& act, int n);
  bool ready(const call::Action& act, const LessonStep& step);
  void perform(call::Action& act, const LessonDo& what);
  /// A lesson's start: the buttons taught before it shown, the touch lock given back.
  void startLesson(int lesson);

  // The steps that do not fit the lesson tables.
  void demonstratePan();
  bool panned();
  void demonstratePinch();
  bool pinched();
  void rememberTurn();
  bool lookReleased();
  void demonstrateTurn();
  bool turned();
  void stopMusic();
  /// Out of the edit mode; till then the finger shows the way out.
  bool editLeft();

  // What the lesson steps do.
  void showHelp(const std::string& id, bool clearMask = false);
  bool helpOver() const;
  void playTalk(const std::string& name);
  bool talkOver() const;
  /// keep false: the finger belongs to a dialog or panel that closes by itself.
  void pointAt(engine::Node* container, const std::string& button, char side,
               const engine::Vec2& offset, bool keep = true);
  void pointAt(Container container, const std::string& button, char side,
               const engine::Vec2& offset);
  void hidePointers();
  /// Points at the way out of the edit mode as the player goes: the item list's return while
  /// that list is open, else the category list's.
  void pointAtEditExit();
  void introduce(Container container, const std::string& button, bool fromAbove);
  /// The buttons taught before the lesson, visible at once.
  void showTaught(int lesson);
  void showButton(const std::string& button, bool visible);
  /// The node of that name under the current scene, or null.
  static engine::Node* find(const std::string& name);
  /// Found (and, when asked, visible or hidden).
  static bool found(const std::string& name);
  static bool shown(const std::string& name);
  static bool foundHidden(const std::string& name);
  static bool gone(const std::string& name) { return find(name) == nullptr; }
  static bool idle(const std::string& name);
  static bool dialogOpened(const std::string& name);
  /// Moves the finger picture from the start by the way, again and again.
  static void demonstrate(engine::ui::ImageView* finger, const engine::Vec2& start,
                          const engine::Vec2& way);
  /// The end of a lesson: the position that resumes at the next one is stored and saved.
  static void saveLessonEnd(int position);
  static void releaseTouch();
  static void setClock(float hours);
  static std::size_t placedFacilities();
  engine::Node* container(Container which) const;

  zul::OneHandle m_helpHandle;
  zul::OneHandle m_talkHandle;
  engine::RefPtr<uiBase> m_fingerPanel;
  engine::ui::ImageView* m_fingerImage = nullptr;        // in the UI node
  engine::ui::ImageView* m_fingerImageMirror = nullptr;  // in the UI node
  engine::Node* m_topLeft = nullptr;
  engine::Node* m_topRight = nullptr;
  engine::Node* m_bottomRight = nullptr;
  engine::Node* m_bottomLeft = nullptr;
  engine::Node* m_editPanel = nullptr;
  float m_lastClock = 0.0f;
  engine::ui::Layout* m_whiteCover = nullptr;
  engine::Node* m_presentedByText = nullptr;
  engine::Node* m_makerText = nullptr;
  engine::Node* m_titleNode = nullptr;
  engine::Vec3 m_savedLookPos;
  float m_savedLookLen = 0.0f;
  engine::Vec3 m_savedLookRot;
};

}  // namespace game
