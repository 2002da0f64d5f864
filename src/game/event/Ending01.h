/// @file The ending: the song, title and cast credits, then the staff over the sky and ground,
/// held until the ending music has played out, and back to the station.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "game/event/EndingScene.h"

namespace engine {
class Sprite;
namespace ui {
class ImageView;
class Layout;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

/// Registered as "Ending01". Building it marks the epilogue as seen and saves that at once, so
/// that an ending broken off still counts. It takes no touches and cannot be skipped.
class Ending01 : public EndingScene {
 public:
#define ENDING_ACT(N) \
  struct ACT_SCENE##N : call::Action { ACT_SCENE##N() : Action("ACT_SCENE" #N) {} };
  ENDING_ACT(0)
  ENDING_ACT(1)
  ENDING_ACT(2)
  ENDING_ACT(3)
  ENDING_ACT(4)
  ENDING_ACT(5)
  ENDING_ACT(6)
#undef ENDING_ACT

  static constexpr const char* kMusic = "sound/bgm/ending.mp3";
  static constexpr const char* kFont = "fonts/ANTSYPAN.TTF";
  static constexpr const char* kLogo = "img/2d/logo.png";
  static constexpr const char* kEpilogueFlag = "エピローグ";
  static constexpr const char* kBackScene = "game::StationChangeScene";
  static constexpr float kBackSeconds = 1.0f;
  /// The song's credits, as the song is billed.
  static constexpr const char* kSongTitle = "Platform of the Morning Light";
  static constexpr const char* kComposer = "Ren Amagi";
  static constexpr const char* kSinger = "Sora Hoshino";

  Ending01();
  /// Steps the models, which animate the sky and the ground.
  void onExecute(float dt) override;

  void action(ACT_SCENE0& act, call::ActionStart);
  void action(ACT_SCENE0& act, call::ActionLoop);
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
  void action(ACT_SCENE6& act, call::ActionEnd);

  engine::ui::Layout* getBackground() const { return m_background; }
  engine::ui::Text* getRoleText() const { return m_role; }
  engine::ui::Text* getNameText() const { return m_name; }
  engine::ui::ImageView* getLogo() const { return m_logo; }
  /// One per character record, in table order; null where the record's picture is missing.
  const std::vector<engine::Sprite*>& getCharaSprites() const { return m_charas; }
  int getCurrentChara() const { return m_current; }

 protected:
  ~Ending01() override = default;

 private:
  /// One credit: both lines fade in, stay until t passes the hold, and fade out. True once the
  /// role line has faded out; t then starts again from 0.
  bool credit(call::Action& act, const std::string& role, const std::string& name, float hold);
  /// The cast member of the record comes down from above the screen.
  void charaStart(int record, const char* name);
  /// Slide, credit and fade of the current cast member; true when it has gone.
  bool charaIntroducing(call::Action& act);
  engine::Sprite* currentSprite() const;
  void buildWorld();

  engine::ui::Layout* m_background = nullptr;
  engine::ui::Text* m_presentedBy = nullptr;
  engine::ui::Text* m_maker = nullptr;
  engine::ui::ImageView* m_logo = nullptr;
  std::vector<engine::Sprite*> m_charas;
  engine::ui::Text* m_role = nullptr;
  engine::ui::Text* m_name = nullptr;
  int m_current = 1;
  int m_creditStep = 0;
  const engine::Color4B m_cream{255, 242, 190, 255};
  const engine::Color4B m_teal{26, 165, 154, 255};
  const engine::Color4B m_pink{246, 49, 140, 255};
};

}  // namespace game
