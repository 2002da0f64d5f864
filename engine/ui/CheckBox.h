/// @file A check box: a background and a cross shown while selected, each with a disabled
/// picture; a tap released inside toggles it.
///
/// Its listener hears the player's toggles only: setSelected from code changes the state and
/// tells nobody, so a dialog can set its initial choices without reacting to them.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED, UNSELECTED };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create();
  /// Any name may be empty.
  static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                          const std::string& cross, const std::string& backgroundDisabled,
                          const std::string& crossDisabled);
  bool init() override;

  /// False when a named file cannot be loaded (the others still load).
  bool loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled);

  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  void addEventListener(EventCallback callback) { m_callback = std::move(callback); }

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override { return m_renderers[kBackground]; }
  /// Which pictures show now.
  bool isCrossShown() const;
  bool isBackgroundPressedShown() const;

 public:
  CheckBox() = default;

 protected:
  ~CheckBox() override = default;
  void onSizeChanged() override;
  void onPressStateChanged() override;
  void releaseUpEvent() override;

 private:
  enum { kBackground, kBackgroundSelected, kCross, kBackgroundDisabled, kCrossDisabled, kCount };
  void refresh();

  Scale9Sprite* m_renderers[kCount] = {};  // protected children
  bool m_loaded[kCount] = {};
  bool m_selected = false;
  EventCallback m_callback;
};

}  // namespace ui
}  // namespace engine
