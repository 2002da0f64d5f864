/// @file The headless renderer backend: records what would be drawn, draws nothing.
#include "engine/render/null/NullRenderBackend.h"

#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/TransitionCommand.h"
#include "engine/render/TrianglesCommand.h"

namespace engine {

// Turns the calls of a frame into a list of records, kept in call order. beginFrame() empties the
// list, so a frame can be read until the next one starts. The current pass is held between
// beginPass() and endPass(), and add() stamps its layer and camera flag on each record. Records
// hold bare command pointers, which are good only while the commands live.
NullRenderBackend::Record& NullRenderBackend::add(Record::Kind kind) {
  Record& r = m_records.emplace_back();
  r.kind = kind;
  r.layer = m_pass.layer;
  r.cameraFlag = m_pass.cameraFlag;
  return r;
}

void NullRenderBackend::beginFrame(const Color4F& clearColor) {
  m_records.clear();
  m_clearColor = clearColor;
}

void NullRenderBackend::beginPass(const RenderPassInfo& pass) {
  m_pass = pass;
  add(Record::Kind::PassBegin);
}

void NullRenderBackend::drawTriangles(const TrianglesCommand& command) {
  gl::prepareFor2D(command.is3D());
  Record& r = add(Record::Kind::Triangles);
  r.command = &command;
  r.globalZOrder = command.getGlobalZOrder();
  r.transform = command.getTransform();
  r.textureId = command.getTextureId();
  r.vertexCount = command.getTriangles().vertexCount;
  r.programState = command.getProgramState();
  // Without a renderer the record is still made; only the counts are skipped.
  if (renderer()) {
    renderer()->addDrawnBatches(1);
    renderer()->addDrawnVertices(r.vertexCount);
  }
}

void NullRenderBackend::executeCustom(const CustomCommand& command) {
  Record& r = add(Record::Kind::Custom);
  r.command = &command;
  r.globalZOrder = command.getGlobalZOrder();
  r.transform = command.getTransform();
  // Comes last because r points into m_records, and a record added during the callback could move
  // it.
  command.execute();
}

void NullRenderBackend::composeTransition(const TransitionCommand& command) {
  Record& r = add(Record::Kind::Transition);
  r.command = &command;
  r.transition = command.getKind();
  r.progress = command.getProgress();
  r.outLayer = command.getOutLayer();
  r.inLayer = command.getInLayer();
}

void NullRenderBackend::endPass(const RenderPassInfo& pass) {
  m_pass = pass;
  add(Record::Kind::PassEnd);
  // Records added outside a pass get the default layer and flag.
  m_pass = RenderPassInfo();
}

void NullRenderBackend::endFrame() { ++m_frames; }

}  // namespace engine
