/// @file The screen-size presets: seventeen device screens; choosing one resizes the window to
/// it (scaled down to 1000 pixels high at most), derives the design and projection figures from
/// it anew and returns to the scene before, which is then built at the new size.
#pragma once

#include <string>
#include <vector>

#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::ChangeScreenScene"; reached by its name only.
class ChangeScreenScene : public gc::SceneBase {
 public:
  struct ViewSize {
    int width;
    int height;
  };
  struct Preset {
    const char* name;
    int width;
    int height;
  };
  static constexpr Preset kPresets[] = {
      {"HD", 1920, 1080},          {"VR", 960, 1080},        {"iPhone4", 960, 640},
      {"iPhone5", 1136, 640},      {"iPhone6+", 2208, 1242}, {"iPad", 1024, 768},
      {"iPad Retina", 2048, 1536}, {"android", 480, 320},    {"android", 800, 480},
      {"android", 854, 480},       {"android", 960, 540},    {"android", 1280, 720},
      {"android", 2560, 1440},     {"tablet", 1280, 800},    {"tablet", 1920, 1200},
      {"tablet", 2560, 1600},      {"tablet", 2048, 1536},
  };
  static constexpr int kMaxFrameHeight = 1000;
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kFontSize = 30.0f;
  static constexpr float kItemsMargin = 20.0f;

  /// The frame a preset gives: higher than kMaxFrameHeight, both sides are scaled down by
  /// 1000 / height in single precision and truncated, so 2208 x 1242 gives 1777 x 999.
  static ViewSize frameFor(ViewSize screen);
  /// Sets the window's frame, the 1920-wide design resolution and the figures and projections
  /// every scene reads from that frame.
  static void applyFrame(ViewSize frame);

  ChangeScreenScene();

  /// The height comes first, as the presets were written down.
  void addMenu(std::string name, int height, int width);

  engine::ui::ListView* getListView() const { return menuList; }
  const std::vector<ViewSize>& getViewSizes() const { return viewSizes; }

 protected:
  ~ChangeScreenScene() override = default;

 private:
  void choose(int index);

  engine::ui::ListView* menuList = nullptr;  // child
  std::vector<ViewSize> viewSizes;           // one per button, in button order
};

}  // namespace test
