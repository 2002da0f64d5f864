/// @file A render command composing the two scenes of a transition, drawn into layers before.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/TransitionKind.h"

namespace engine {

class TransitionCommand : public RenderCommand {
 public:
  TransitionCommand() : RenderCommand(Type::Transition) {}

  /// Layers are the renderer's layer numbers; 0 for a scene that is not there (a first scene
  /// shown with a transition has no outgoing scene). progress runs from 0 to 1.
  void init(TransitionKind kind, float progress, const Color3B& color, int outLayer, int inLayer) {
    initBase(0.0f, Mat4::IDENTITY, 0);
    m_kind = kind;
    m_progress = progress;
    m_color = color;
    m_outLayer = outLayer;
    m_inLayer = inLayer;
  }

  TransitionKind getKind() const { return m_kind; }
  float getProgress() const { return m_progress; }
  const Color3B& getColor() const { return m_color; }
  int getOutLayer() const { return m_outLayer; }
  int getInLayer() const { return m_inLayer; }

 private:
  TransitionKind m_kind = TransitionKind::CrossFade;
  float m_progress = 0.0f;
  Color3B m_color;
  int m_outLayer = 0;
  int m_inLayer = 0;
};

}  // namespace engine
