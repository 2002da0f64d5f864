/// @file The painted cars: train models whose draw hands the player's eight train colours,
/// together with the model's own palette, to the painted-train shader as one uniform array.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Vec.h"
#include "gc/Model.h"

namespace game {

/// Entries 0 to 7 of a painted car's palette are the player's train colours (alpha 0), the
/// entries from 8 on the model file's own colours. A car whose file carries no palette sets no
/// uniform at all.
namespace paint {
constexpr const char* kUniform = "v_verColor";
constexpr int kTrainColors = 8;
/// What the painted shaders read: the eight train colours and the model's three fixed ones.
constexpr int kSlots = 11;

/// Writes the game status's train colours over entries 0 to 7. A non-empty palette shorter
/// than kSlots is first filled up with opaque black (logged once), so that no slot the shader
/// reads is left to whatever another model sent before; an empty palette stays empty.
void applyTrainColors(std::vector<engine::Vec4>& palette);
}  // namespace paint

/// A car of a train serving the station. Its builder paints it once (paint::applyTrainColors),
/// so a colour changed while the train runs shows on the next train; the draw sends the first
/// 11 palette entries.
class objTrainDraw : public gc::Model {
 public:
  objTrainDraw() = default;
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 protected:
  ~objTrainDraw() override = default;
};

/// A car of a depot display: it takes the train colours again on every draw, so a colour
/// picked in the paint menus shows in the next frame, and sends its whole palette.
class objTrainEditDraw : public gc::Model {
 public:
  objTrainEditDraw() = default;
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 protected:
  ~objTrainEditDraw() override = default;
};

}  // namespace game
