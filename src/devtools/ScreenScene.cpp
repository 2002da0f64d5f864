/// @file The screen test.
#include "devtools/ScreenScene.h"

#include <cstdio>

#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"
#include "zul/TimeManager.h"

namespace test {
namespace {

// Builds a plain page of three labels once and then rewrites one of them as the frames go by. The
// static initialiser ties the class to its name string, which is how a scene can be made without
// including the class. The constructor leaves the bottom label empty and schedules execute, which
// fills it from the time manager's figures.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, ScreenScene>("gc::SceneBase", "test::ScreenScene");
});

constexpr const char* kExecuteKey = "test.ScreenScene.execute";
const engine::Color4B kRed(255, 0, 0, 255);

// The parent holds the label after addChild, so the returned pointer is borrowed. Null means that
// creation failed and nothing was added.
engine::Label* redLabel(engine::Node* parent, const std::string& text, engine::Vec2 anchor,
                        engine::Vec2 at) {
  engine::Label* label = engine::Label::createWithSystemFont(text, "", ScreenScene::kFontSize);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at.x, at.y);
  label->setTextColor(kRed);
  parent->addChild(label);
  return label;
}

}  // namespace

ScreenScene::ScreenScene() {
  const float width = zul::System::RENDER_WIDTH, height = zul::System::RENDER_HEIGHT;
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(engine::Size(width, height));
  layout->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  layout->setBackGroundColor(engine::Color3B(255, 255, 255));
  addChild(layout);

  // Anchor and position name the same corner, so the text grows inwards: anchor (1, 1) at (width,
  // height) keeps all of "TOP" on the page.
  redLabel(this, "TOP", engine::Vec2(1.0f, 1.0f), engine::Vec2(width, height));
  char size[96];
  std::snprintf(size, sizeof size, "WIDTH %.2f  HEIGHT %.2f", width, height);
  redLabel(this, size, engine::Vec2(0.5f, 0.5f), engine::Vec2(width / 2, height / 2));
  statusLabel = redLabel(this, "", engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));
  if (statusLabel) statusLabel->setOpacity(255);
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

// A missing label or time manager skips the tick and leaves the old text standing.
void ScreenScene::execute(float) {
  zul::TimeManager* time = zul::TimeManager::getReference();
  if (!statusLabel || !time) return;
  char text[96];
  std::snprintf(text, sizeof text, "Velocity %.2f  Total %.2f", time->getFrameVelocity(),
                time->getTotalTime());
  statusLabel->setString(text);
}

}  // namespace test
