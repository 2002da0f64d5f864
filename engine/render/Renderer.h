/// @file The render queue: commands gathered per pass during the visit, then sorted and drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

class RenderCommand;

class Renderer {
 public:
  /// Starts with the null backend.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void setBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& getBackend() { return *m_backend; }

  void setClearColor(const Color4F& color) { m_clearColor = color; }
  const Color4F& getClearColor() const { return m_clearColor; }
  /// Whether a backend that can draws the frame statistics over the frame.
  void setDisplayStats(bool on) { m_displayStats = on; }
  bool isDisplayStats() const { return m_displayStats; }

  void beginFrame();
  /// Draws every pass through the backend, in the order the passes closed, and empties the
  /// queue. Passes still open are closed first.
  void endFrame();

  void beginPass(const RenderPassInfo& info);
  void endPass();
  /// Passes opened until the matching endLayer() draw into a fresh layer instead of the
  /// screen; returns its number (1, 2, ... within the frame).
  int beginLayer();
  void endLayer();

  /// Queues into the innermost open pass. Returns false (and queues nothing) outside a pass.
  bool addCommand(RenderCommand* command);
  /// The commands queued so far into the innermost open pass, in their order; null outside a
  /// pass.
  const std::vector<RenderCommand*>* getQueue() const;
  /// The pass being gathered during the visit, or being drawn while the backend runs it.
  const RenderPassInfo* getCurrentPass() const;

  void addDrawnBatches(unsigned count) { m_batches += count; }
  void addDrawnVertices(unsigned count) { m_vertices += count; }
  /// Frames drawn are read back here for the captures asked of it.
  ScreenCapture& getScreenCapture() { return m_capture; }

  /// Counts of the last finished frame.
  unsigned getDrawnBatches() const { return m_lastBatches; }
  unsigned getDrawnVertices() const { return m_lastVertices; }

 private:
  struct Pass {
    RenderPassInfo info;
    std::vector<RenderCommand*> commands;
  };

  static void sortPass(Pass& pass);
  void recycle(std::vector<std::unique_ptr<Pass>>& passes);
  void drawPass(Pass& pass);

  std::unique_ptr<RenderBackend> m_backend;
  Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool m_displayStats = false;
  std::vector<std::unique_ptr<Pass>> m_open;
  std::vector<std::unique_ptr<Pass>> m_closed;
  std::vector<std::unique_ptr<Pass>> m_spare;
  std::vector<int> m_layers;
  int m_nextLayer = 1;
  const Pass* m_drawing = nullptr;
  unsigned m_batches = 0;
  unsigned m_vertices = 0;
  unsigned m_lastBatches = 0;
  unsigned m_lastVertices = 0;
  ScreenCapture m_capture;
};

}  // namespace engine
