/// @file The desktop window: an SDL2 window with an OpenGL ES 2 context, drawn by the GLES2
/// backend, its input turned into touches and lifecycle calls by the input mapper.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/View.h"
#include "host/InputMapper.h"

namespace host {

class SdlGLContext;

class SdlWindowView : public engine::View {
 public:
  /// A window of that many points with the surface attributes the application asked for, and
  /// the GLES2 backend installed in the director's renderer. Autoreleased; null, with the reason
  /// in error, when SDL has no video or no OpenGL ES 2 context.
  static SdlWindowView* create(const std::string& title, int width, int height,
                               std::string* error = nullptr);

  bool isHeadless() const override { return false; }
  void pollEvents() override;
  void swapBuffers() override;
  /// Resizes the window so that it draws that many pixels; the frame then takes the size the
  /// window really got (a desktop may refuse or limit it).
  void setFrameSize(float width, float height) override;

  /// What closing the window does; without a handler the view simply closes.
  void setCloseHandler(std::function<void()> handler);
  InputMapper& getInput() { return m_input; }

 public:
  SdlWindowView() : m_input(*this) {}

 protected:
  ~SdlWindowView() override = default;

 private:
  void updateSizes();
  void closeRequested();

  std::shared_ptr<SdlGLContext> m_context;
  InputMapper m_input;
  std::function<void()> m_onClose;
};

}  // namespace host
