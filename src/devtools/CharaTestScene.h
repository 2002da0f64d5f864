/// @file A developer scene that measures how fast passenger figures draw: a square grid of
/// 1000 to 10000 figures drawn one object each, or by one object that draws every copy from one
/// custom render command, while the frame statistics show the cost.
#pragma once

#include <string>
#include <vector>

#include "engine/render/CustomCommand.h"
#include "engine/ui/Widget.h"
#include "game/obj/objCharaBase.h"
#include "gc/SceneBase.h"
#include "zul/Action.h"
#include "zul/ActionReceiver.h"
#include "zul/Rand2.h"

namespace engine {
class Node;
namespace ui {
class Layout;
}
}  // namespace engine

namespace gc {
class Model;
}

namespace game {

/// One cell of the grid, drawn by a custom command: x and z are added to the object's own
/// translation, phase is the copy's bobbing phase in radians.
struct CharaCopy {
  float x = 0.0f;
  float phase = 0.0f;
  float z = 0.0f;
};

/// The generator of the copies' phases, this scene's own (reseeded from the system at start).
zul::Rand2& charaTestRandom();

/// The grid's side for n figures: the whole part of the square root (none for n <= 0).
int charaGridSide(int count);

/// "通常": one complete passenger object per figure, from the first record of "お客さん".
class objCharaTest : public objCharaBase, public call::ActionReceiver {
 public:
  objCharaTest(engine::Node* parent, const engine::Vec3& position);

 protected:
  ~objCharaTest() override;
};

/// "高速化": one object, from the second record of "お客さん", that draws itself and then every
/// copy with one indexed draw each, each copy bobbing with its own phase.
class objCharaTest2 : public objCharaBase, public call::ActionReceiver {
 public:
  objCharaTest2(engine::Node* parent, int count);

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
  void onDraw(const engine::Mat4& transform, uint32_t flags);
  void drawFace(const engine::Mat4& transform);

  const std::vector<CharaCopy>& getCopies() const { return m_copies; }

 protected:
  ~objCharaTest2() override;

 private:
  std::vector<CharaCopy> m_copies;
  engine::CustomCommand m_command;
  float m_animeTime = 0.0f;
};

/// "高速化2": as "高速化", from the first record, but the copies cycle through the object's own
/// mesh and those of "人" variants 4 and 3, and all bob in step.
class objCharaTest3 : public objCharaBase, public call::ActionReceiver {
 public:
  objCharaTest3(engine::Node* parent, int count);

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
  void onDraw(const engine::Mat4& transform, uint32_t flags);

  const std::vector<CharaCopy>& getCopies() const { return m_copies; }
  gc::Model* getExtraModel(int index) const { return index == 0 ? m_model4 : m_model3; }

 protected:
  ~objCharaTest3() override;

 private:
  std::vector<CharaCopy> m_copies;
  engine::CustomCommand m_command;
  gc::Model* m_model4 = nullptr;  // held, never in the tree
  gc::Model* m_model3 = nullptr;
  float m_animeTime = 0.0f;
};

/// Registered as "game::CharaTestScene". A menu of count buttons (row 0) and the three ways
/// (row 1); a way shows its grid and only a "戻る" button, which empties the 3D layer (its
/// lights too) and brings the menu back. The statistics overlay is switched on and left on.
class CharaTestScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  struct ACT_Type1 : call::Action {
    ACT_Type1() : Action("ACT_Type1") {}
  };
  struct ACT_Type2 : call::Action {
    ACT_Type2() : Action("ACT_Type2") {}
  };
  struct ACT_Type3 : call::Action {
    ACT_Type3() : Action("ACT_Type3") {}
  };

  static constexpr int kStartCount = 2000;
  static constexpr int kRows = 6;
  static constexpr const char* kButtonImage = "res/ui/bt_off.png";
  static constexpr const char* kButtonFont = "res/ui/JKG-M_3.ttf";

  CharaTestScene();

  void execute(float dt);
  void addButton(int row, const std::string& caption, engine::ui::Widget::TouchCallback callback);
  void retunButton();

  int getCount() const { return m_count; }
  engine::ui::Layout* getUILayer() const { return m_ui; }
  engine::ui::Layout* get3DLayer() const { return m_3d; }

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init&, call::ActionLoop) {}
  void action(ACT_Init&, call::ActionEnd) {}
  void action(ACT_Type1& act, call::ActionStart);
  void action(ACT_Type1&, call::ActionLoop) {}
  void action(ACT_Type1&, call::ActionEnd) {}
  void action(ACT_Type2& act, call::ActionStart);
  void action(ACT_Type2&, call::ActionLoop) {}
  void action(ACT_Type2&, call::ActionEnd) {}
  void action(ACT_Type3& act, call::ActionStart);
  void action(ACT_Type3&, call::ActionLoop) {}
  void action(ACT_Type3&, call::ActionEnd) {}

 private:
  void frame(bool low);
  void maskAll();

  engine::ui::Layout* m_ui = nullptr;  // the game manager's, children of this scene
  engine::ui::Layout* m_3d = nullptr;
  int m_count = kStartCount;
  int m_buttons[kRows] = {0, 0, 0, 0, 0, 0};
};

}  // namespace game
