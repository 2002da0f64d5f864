/// @file What a renderer backend must provide: the device side of the renderer.
///
/// The renderer gathers commands per pass (one pass per camera, per layer or per external
/// target), sorts each pass and then hands the passes to its backend in the order they closed,
/// so a pass nested in another (a layer, a render texture) is drawn before the pass that uses it.
/// An implementation must:
///  - beginFrame: clear the screen target (colour from the argument, depth and stencil too);
///  - beginPass: direct drawing to the pass's target with its view-projection matrix, clearing
///    depth (and stencil) when the pass asks and the colour when clearColorBuffer is set;
///    endPass: finish that target;
///  - drawTriangles: draw with the command's texture, program (its program state's, uniforms and
///    textures sent, when it has one) and blend function, the vertices
///    mapped by its transform; face culling and the stencil test off (a custom command may have
///    left them on: call gl::prepareFor2D) and the depth test as the command's 3D flag says.
///    Consecutive commands may be batched;
///  - executeCustom: call command.execute(), then forget any cached GL state, since the callback
///    may have changed it behind the backend's back (through engine/render/GL.h, whose device
///    the backend installs with GLDevice::setCurrent);
///  - composeTransition: draw the command's outgoing and incoming layers (either may be 0: no
///    scene) as its kind looks at its progress, fading through its colour where the kind fades;
///  - endFrame: finish the frame (the host then swaps buffers or reads pixels);
///  - count what it drew through Renderer::addDrawnBatches / addDrawnVertices;
///  - readScreen, where it draws pixels: hand back the screen as the frame left it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"

namespace engine {

class CustomCommand;
class Renderer;
class TransitionCommand;
class TrianglesCommand;

/// Where a pass draws and how it sees the world.
struct RenderPassInfo {
  Mat4 viewProjection;
  /// The flag of the camera the pass belongs to (1 for the default camera).
  uint16_t cameraFlag = 1;
  bool clearDepth = true;
  /// Fill the target with clearColor first (a frame buffer's pass, a render texture's begin).
  bool clearColorBuffer = false;
  Color4F clearColor{0.0f, 0.0f, 0.0f, 0.0f};
  /// 0 for the screen; otherwise the layer the renderer assigned (see Renderer::beginLayer).
  int layer = 0;
  /// An external target, a `const FrameBuffer*` (a camera's frame buffer, a render texture's);
  /// null for the screen or a layer.
  const void* target = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual const char* name() const = 0;
  /// Called once when the renderer takes the backend over.
  virtual void attach(Renderer& renderer) { m_renderer = &renderer; }

  virtual void beginFrame(const Color4F& clearColor) = 0;
  virtual void beginPass(const RenderPassInfo& pass) = 0;
  virtual void drawTriangles(const TrianglesCommand& command) = 0;
  virtual void executeCustom(const CustomCommand& command) = 0;
  virtual void composeTransition(const TransitionCommand& command) = 0;
  virtual void endPass(const RenderPassInfo& pass) = 0;
  virtual void endFrame() = 0;

  /// The screen after endFrame: width * height RGBA pixels, rows from the top, colour as the
  /// target holds it (premultiplied by alpha). False from a backend that draws nothing.
  virtual bool readScreen(std::vector<unsigned char>& /*rgba*/, int& /*width*/, int& /*height*/) {
    return false;
  }

 protected:
  Renderer* renderer() const { return m_renderer; }

 private:
  Renderer* m_renderer = nullptr;
};

}  // namespace engine
