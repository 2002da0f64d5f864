/// @file The painted cars.
#include "game/obj/objTrainDraw.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"

namespace game {
namespace {

/// Depth writes on for every mesh, then the first count palette entries into every pass. The
/// mesh commands are queued already; they read the values when they run later in the frame.
void sendPalette(gc::Model& car, int count) {
  const std::vector<engine::Vec4>& palette = car.getPalette();
  for (const auto& mesh : car.getMeshes()) {
    engine::Material* material = mesh->getMaterial();
    if (!material) continue;
    material->getRenderState().setDepthWrite(true);
    // Tested after the depth write is set, so a car without a palette still writes depth but sends
    // no uniform.
    if (palette.empty() || count < 1) continue;
    for (const auto& pass : material->getTechnique()->getPasses())
      if (engine::ProgramState* state = pass->getProgramState())
        state->setUniform(paint::kUniform, palette.data(), count);
  }
}

}  // namespace

namespace paint {

void applyTrainColors(std::vector<engine::Vec4>& palette) {
  // Growing an empty palette here would make sendPalette start sending a uniform for a car that
  // has none.
  if (palette.empty()) return;
  if (palette.size() < static_cast<size_t>(kSlots)) {
    static bool reported = false;
    if (!reported)
      engine::log(engine::LogLevel::Warning,
                  "painted train: a model palette holds %zu colours, fewer than %d; the rest "
                  "are drawn black",
                  palette.size(), kSlots);
    reported = true;
    // A palette of 5 gets black in entries 5 to 10; the loop below then paints over 5 to 7 and
    // leaves 8 to 10 black.
    palette.resize(static_cast<size_t>(kSlots), engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
  DataManager* data = DataManager::getReference();
  const GameStatus* status = data ? data->gameData() : nullptr;
  // Without game data the entries keep what they held before.
  if (!status) return;
  const auto& colors = status->getTrainColorF();
  // Bounded by the status's colours as well: with 6 of them, entries 6 and 7 stay as they are. The
  // palette holds at least kSlots entries here, so the writes stay inside it.
  for (int i = 0; i < kTrainColors && i < static_cast<int>(colors.size()); ++i) {
    const engine::Color4F& c = colors[static_cast<size_t>(i)];
    palette[static_cast<size_t>(i)] = engine::Vec4(c.r, c.g, c.b, c.a);
  }
}

}  // namespace paint

void objTrainDraw::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                        uint32_t flags) {
  gc::Model::draw(renderer, transform, flags);
  // A palette of 20 sends 11 entries and one of 9 sends 9, so the upload never reads past the
  // array.
  sendPalette(*this, std::min(paint::kSlots, static_cast<int>(getPalette().size())));
}

void objTrainEditDraw::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                            uint32_t flags) {
  gc::Model::draw(renderer, transform, flags);
  // Painting comes before the size is read, because it may lengthen the palette.
  paint::applyTrainColors(getPalette());
  sendPalette(*this, static_cast<int>(getPalette().size()));
}

}  // namespace game
