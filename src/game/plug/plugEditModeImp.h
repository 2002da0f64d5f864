/// @file The edit mode: the player rearranges the station while the clock stands still, under
/// flat light, with a view from above and icons that show each facility's reach.
#pragma once

#include <cstdarg>

#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "engine/input/Touch.h"
#include "engine/three/DrawNode3D.h"
#include "game/obj/objBase.h"
#include "game/plug/EditRangeIcons.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/TouchsNode.h"

namespace game {

/// Registered as "plugEditMode" and made with the scene, which it does not use; it takes the
/// play mode's place and closes itself when the next play mode announces itself.
///
/// A touch selects the nearest facility under it, else the nearest background object; a drag
/// moves the selection over the ground (snapped by the object) or, with nothing selected,
/// slides the view; the edit panel's buttons rotate the selection or take it away for a fee.
/// The player state's station-edited flag is cleared on entry and set by every change.
class plugEditModeImp : public plugBase, public GameMessage, public gc::TouchsNode {
 public:
  static constexpr const char* kDustButton = "BT_DUST";
  static constexpr const char* kRotateButton = "BT_ROT";
  static constexpr const char* kRemoveQuestion = "SYS000";
  static constexpr const char* kNoMoneyText = "ERR002";
  /// The flat light of the edit: no sun, a bright grey ambient.
  static constexpr unsigned char kAmbientLevel = 200;

  explicit plugEditModeImp(va_list args);

  void onExecute(float dt) override;

  void message(msgStationMode& msg);
  void message(msgEditMode& msg);
  void message(msgItemBuy& msg);
  void message(msgItemDust& msg);
  void message(msgItemRot& msg);

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& back, const engine::Vec2& total) override;
  void onTouchPinch(float change) override;

  /// The yes of the removal question: takes the selection away and charges its fee, or, when
  /// the money does not cover the fee, says so and keeps everything.
  void removeSelection();

  /// The selected object; null when nothing is selected (or it has left the station).
  objBase* getSelection() const;
  engine::DrawNode3D* getDrawNode() const { return m_drawNode; }
  const EditRangeIcons& getIcons() const { return m_icons; }

 protected:
  ~plugEditModeImp() override;

 private:
  /// Enables the remove button for any selection and the rotate button for one that turns.
  void updateButtons();
  void markEdited();

  float m_startLength = 0.0f;
  float m_stationWidth = 0.0f;
  engine::DrawNode3D* m_drawNode = nullptr;  // child
  // Held, so that an object taken out of the station by someone else is never touched freed.
  engine::RefPtr<objBase> m_selection;
  EditRangeIcons m_icons;
};

}  // namespace game
