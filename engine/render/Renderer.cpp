/// @file The render queue: commands gathered per pass during the visit, then sorted and drawn.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/TransitionCommand.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/null/NullRenderBackend.h"

namespace engine {

// Gathers draw commands into passes while the scene is visited and replays them through the
// backend when the frame ends. Passes nest on the m_open stack, commands go to the innermost one,
// and closing a pass moves it to m_closed, whose order is the drawing order. Drawing starts only
// in endFrame, so queued pointers must stay valid until it returns. Pass objects then go to
// m_spare for reuse.
Renderer::Renderer() { setBackend(std::make_unique<NullRenderBackend>()); }

Renderer::~Renderer() = default;

// Null falls back to the null backend, so getBackend can dereference m_backend at any time. The
// previous backend is destroyed before the new one is attached.
void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) backend = std::make_unique<NullRenderBackend>();
  m_backend = std::move(backend);
  m_backend->attach(*this);
}

void Renderer::recycle(std::vector<std::unique_ptr<Pass>>& passes) {
  for (auto& pass : passes) {
    // Drops the pointers without deleting the commands, which belong to whoever queued them, and
    // keeps the vector's capacity.
    pass->commands.clear();
    m_spare.push_back(std::move(pass));
  }
  passes.clear();
}

void Renderer::beginFrame() {
  recycle(m_open);
  recycle(m_closed);
  m_layers.clear();
  m_nextLayer = 1;
  m_batches = 0;
  m_vertices = 0;
}

void Renderer::beginPass(const RenderPassInfo& info) {
  // Passes and their command lists are kept from frame to frame, storage and all.
  std::unique_ptr<Pass> pass;
  if (m_spare.empty()) {
    pass = std::make_unique<Pass>();
  } else {
    pass = std::move(m_spare.back());
    m_spare.pop_back();
  }
  pass->info = info;
  // Replaces the caller's layer with the innermost open one: after two nested beginLayer calls new
  // passes get 2, after one endLayer 1, after the second 0, the screen.
  pass->info.layer = m_layers.empty() ? 0 : m_layers.back();
  m_open.push_back(std::move(pass));
}

void Renderer::endPass() {
  if (m_open.empty()) {
    log(LogLevel::Warning, "Renderer::endPass without an open pass");
    return;
  }
  m_closed.push_back(std::move(m_open.back()));
  m_open.pop_back();
}

int Renderer::beginLayer() {
  m_layers.push_back(m_nextLayer++);
  return m_layers.back();
}

void Renderer::endLayer() {
  if (!m_layers.empty()) m_layers.pop_back();
}

bool Renderer::addCommand(RenderCommand* command) {
  if (!command || m_open.empty()) return false;
  m_open.back()->commands.push_back(command);
  return true;
}

const std::vector<RenderCommand*>* Renderer::getQueue() const {
  return m_open.empty() ? nullptr : &m_open.back()->commands;
}

const RenderPassInfo* Renderer::getCurrentPass() const {
  // Lets a custom command that runs during endFrame see the pass being drawn, when m_open is
  // already empty.
  if (m_drawing) return &m_drawing->info;
  return m_open.empty() ? nullptr : &m_open.back()->info;
}

void Renderer::sortPass(Pass& pass) {
  // The order of the enumerators is the drawing order, because the sort compares groups by value.
  enum Group { Behind, NearestFirst, OpaqueQueue, Surrounding, Transparent, Flat, InFront };
  auto group = [](const RenderCommand* c) {
    float z = c->getGlobalZOrder();
    if (z < 0.0f) return Behind;
    if (z > 0.0f) return InFront;
    if (!c->is3D()) return Flat;
    if (c->isTransparent()) return Transparent;
    switch (c->getOpaqueOrder()) {
      case RenderCommand::OpaqueOrder::NearestFirst:
        return NearestFirst;
      case RenderCommand::OpaqueOrder::Surrounding:
        return Surrounding;
      case RenderCommand::OpaqueOrder::Queue:
        break;
    }
    return OpaqueQueue;
  };
  // At global z 0, nearest-first opaques at depths 5 and 2, transparents at 3 and 8 and a flat
  // command run as 2, 5, 8, 3, flat. The sort must be stable so that ties keep their queue order.
  std::stable_sort(pass.commands.begin(), pass.commands.end(),
                   [&](const RenderCommand* a, const RenderCommand* b) {
                     Group ga = group(a), gb = group(b);
                     if (ga != gb) return ga < gb;
                     if (ga == Behind || ga == InFront)
                       return a->getGlobalZOrder() < b->getGlobalZOrder();
                     if (ga == NearestFirst) return a->getDepth() < b->getDepth();
                     if (ga == Transparent) return a->getDepth() > b->getDepth();
                     return false;
                   });
}

void Renderer::drawPass(Pass& pass) {
  sortPass(pass);
  m_drawing = &pass;
  m_backend->beginPass(pass.info);
  for (RenderCommand* command : pass.commands) {
    switch (command->getType()) {
      case RenderCommand::Type::Custom:
        m_backend->executeCustom(static_cast<const CustomCommand&>(*command));
        break;
      case RenderCommand::Type::Triangles:
        m_backend->drawTriangles(static_cast<const TrianglesCommand&>(*command));
        break;
      case RenderCommand::Type::Transition:
        m_backend->composeTransition(static_cast<const TransitionCommand&>(*command));
        break;
    }
  }
  m_backend->endPass(pass.info);
  m_drawing = nullptr;
}

void Renderer::endFrame() {
  while (!m_open.empty()) endPass();
  m_layers.clear();
  m_backend->beginFrame(m_clearColor);
  for (auto& pass : m_closed) drawPass(*pass);
  m_backend->endFrame();
  // Must follow the backend's endFrame, since readScreen hands back the screen as that call left
  // it.
  m_capture.frameDrawn(*m_backend);
  recycle(m_closed);
  // Copied so the getters keep reporting this frame while beginFrame restarts the running counts.
  m_lastBatches = m_batches;
  m_lastVertices = m_vertices;
}

}  // namespace engine
