/// @file The headless renderer backend: records what would be drawn, draws nothing.
#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TransitionKind.h"

namespace engine {

class ProgramState;
class RenderCommand;

class NullRenderBackend : public RenderBackend {
 public:
  struct Record {
    enum class Kind { PassBegin, PassEnd, Triangles, Custom, Transition };
    Kind kind = Kind::PassBegin;
    /// The pass's layer (0 = screen) and camera flag.
    int layer = 0;
    uint16_t cameraFlag = 1;
    /// Command records only.
    const RenderCommand* command = nullptr;
    float globalZOrder = 0.0f;
    Mat4 transform;
    uint32_t textureId = 0;
    uint32_t vertexCount = 0;
    /// Triangles drawn through a program state of their own; null otherwise.
    const ProgramState* programState = nullptr;
    /// Transition records only.
    TransitionKind transition = TransitionKind::CrossFade;
    float progress = 0.0f;
    int outLayer = 0;
    int inLayer = 0;
  };

  const char* name() const override { return "null"; }

  void beginFrame(const Color4F& clearColor) override;
  void beginPass(const RenderPassInfo& pass) override;
  void drawTriangles(const TrianglesCommand& command) override;
  /// Runs the callback, as a real backend would: game code counts its draws in there.
  void executeCustom(const CustomCommand& command) override;
  void composeTransition(const TransitionCommand& command) override;
  void endPass(const RenderPassInfo& pass) override;
  void endFrame() override;

  /// What the last (or the current) frame drew, in order.
  const std::vector<Record>& getRecords() const { return m_records; }
  const Color4F& getClearColor() const { return m_clearColor; }
  unsigned getFramesDrawn() const { return m_frames; }

 private:
  Record& add(Record::Kind kind);

  std::vector<Record> m_records;
  RenderPassInfo m_pass;
  Color4F m_clearColor;
  unsigned m_frames = 0;
};

}  // namespace engine
