/// @file The surface the engine draws on: frame size in pixels and the design resolution.
///
/// What a view implementation (a window, a headless surface) must provide: isHeadless(),
/// and, where it has a real surface, isOpen(), pollEvents() (turning its input into the
/// handleTouches* calls below and the application's lifecycle callbacks), swapBuffers() and
/// close(). The frame size is set by the implementation from its surface; everything else
/// (design resolution, visible size, the mapping of frame pixels to design units, touch ids)
/// is done here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/render/SurfaceAttributes.h"
#include "engine/scene/ViewArea.h"

namespace engine {

enum class ResolutionPolicy {
  /// The design width spans the frame; the visible height follows the frame's aspect ratio.
  FixedWidth,
  /// The design height spans the frame; the visible width follows the frame's aspect ratio.
  FixedHeight,
};

class View : public ViewArea {
 public:
  static void setSurfaceAttributes(const SurfaceAttributes& attributes);
  static const SurfaceAttributes& getSurfaceAttributes();

  /// The host's way to open a window (autoreleased, or null when it cannot).
  using WindowFactory = std::function<View*(const std::string& title)>;
  static void setWindowFactory(WindowFactory factory);
  /// A window from the host's factory; a headless 1280 x 720 view when there is no factory or
  /// it fails. Autoreleased.
  static View* createWindow(const std::string& title);

  virtual bool isHeadless() const = 0;
  virtual bool isOpen() const { return m_open; }
  virtual void pollEvents() {}
  virtual void swapBuffers() {}
  virtual void close() { m_open = false; }

  /// In pixels. Keeps the design resolution and its policy, recomputing the visible size.
  virtual void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }

  /// Until this is called the design resolution is the frame size.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  /// The requested size with its free side following the frame (the visible size).
  const Size& getDesignResolutionSize() const { return m_visibleSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  const Size& getVisibleSize() const override { return m_visibleSize; }
  Vec2 getVisibleOrigin() const override { return Vec2(); }
  /// Frame pixels per design unit.
  float getScaleX() const { return m_scale; }
  float getScaleY() const { return m_scale; }

  /// A frame pixel (y down) in design units, still y down.
  Vec2 frameToView(const Vec2& pixel) const;
  /// A view point (design units, y down) in design coordinates with y up.
  Vec2 viewToDesign(const Vec2& view) const;

  /// Fingers in frame pixels (y down) under the host's own ids. They reach the director's event
  /// dispatcher as touches whose ids are the lowest free slots (the first finger is 0). Ids the
  /// view does not know (a move of a finger that never went down) are ignored; at most
  /// kMaxTouches fingers are tracked.
  void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
  static constexpr int kMaxTouches = 10;

 protected:
  View() = default;

 private:
  void update();
  struct TouchSlot {
    bool used = false;
    intptr_t hostId = 0;
    Touch touch;
  };
  void handleTouches(EventTouch::Code code, int count, const intptr_t ids[], const float xs[],
                     const float ys[]);
  void placeTouch(TouchSlot& slot, int id, float x, float y);

  Size m_frameSize;
  Size m_requested;
  bool m_hasDesign = false;
  ResolutionPolicy m_policy = ResolutionPolicy::FixedWidth;
  Size m_visibleSize;
  float m_scale = 1.0f;
  bool m_open = true;
  TouchSlot m_touches[kMaxTouches];
};

}  // namespace engine
