/// @file Rain over the station.
#include "game/plug/plugWeatherImp.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "game/obj/objBase.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "zul/ClassRegistry.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {


// Draws rain as two stacked fields of line streaks with a looping sound, both switched by weather
// messages. The constructor fills both fields with the same random streaks, hangs the upper one
// under the lower and starts an endless fall on the lower one, still hidden. After that,
// msgChangeWeather shows or hides the lower field, and the upper one follows as its child. When
// drawn, a field repeats its one vertex buffer in several passes and uploads the data again only
// after a change.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugWeatherImp>("game::plugBase", "plugWeather");
});

constexpr float kQuarterTurn = 1.5707964f;
const engine::Color4F kStreakFoot(0.4f, 0.4f, 0.4f, 0.5f);
const engine::Color4F kStreakTop(0.0f, 0.0f, 0.0f, 0.0f);
constexpr float kStreakLength = 5.0f;

// Rounds to the nearest byte and expects channels from 0 to 1: 0.4 becomes 102.5 and is cut to
// 102, 0.5 becomes 128.
engine::Color4B toBytes(const engine::Color4F& c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return engine::Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

gc::AudioManager* audio() { return gc::AudioManager::getReference(); }

}  // namespace

// The result is autoreleased, so somebody must take a share: a RefPtr holds the lower field, and
// the parent node holds the upper one once it is added.
plugWeatherImp::DrawRain* plugWeatherImp::DrawRain::create() {
  return engine::makeAutoreleased<DrawRain>();
}

void plugWeatherImp::DrawRain::addStreak(const engine::Vec3& from, const engine::Vec3& to) {
  // GL pairs the vertices of LINES in order, so a streak must add exactly two; a single extra
  // vertex would join the wrong ends of all later streaks.
  vertices().push_back({from, toBytes(kStreakFoot)});
  vertices().push_back({to, toBytes(kStreakTop)});
  setDirty(true);
}

std::array<engine::Mat4, plugWeatherImp::DrawRain::kPasses>
plugWeatherImp::DrawRain::passTransforms(const engine::Mat4& transform) {
  std::array<engine::Mat4, kPasses> passes;
  // The turn builds up on one copy (0, 90, 270, 180, 180, 270, 90 degrees); only the x
  // translation is set anew each time, which spreads the passes along the station.
  engine::Mat4 copy = transform;
  for (int k = 0; k < kPasses; ++k) {
    copy = copy * engine::Mat4::rotationY(kQuarterTurn * static_cast<float>(k));
    // Replaces x instead of adding to it, so the passes stand at 0, 20 and so on up to 120
    // whatever the node's own x. The y translation stays, which is what makes the fall visible.
    copy.m[12] = kPassStep * static_cast<float>(k);
    passes[static_cast<size_t>(k)] = copy;
  }
  return passes;
}

void plugWeatherImp::DrawRain::onDraw(const engine::Mat4& transform, uint32_t) {
  for (const engine::Mat4& pass : passTransforms(transform)) drawVertex(pass);
}

void plugWeatherImp::DrawRain::drawVertex(const engine::Mat4& matrix) {
  if (vertices().empty()) return;
  namespace gl = engine::gl;
  useProgram(matrix);
  gl::enable(gl::DEPTH_TEST);
  bindVertexBuffer();
  // Must come after bindVertexBuffer, because bufferData fills the bound buffer. The first pass
  // clears the flag and the other six draw from the same data.
  if (isDirty()) {
    gl::bufferData(gl::ARRAY_BUFFER, vertices().size() * sizeof(Vertex), vertices().data(),
                   gl::STREAM_DRAW);
    setDirty(false);
  }
  bindVertexAttributes();
  gl::drawArrays(gl::LINES, 0, static_cast<int>(vertices().size()));
  gl::device().disableVertexAttributes();
  gl::bindBuffer(gl::ARRAY_BUFFER, 0);
  engine::Renderer& renderer = engine::Director::instance().getRenderer();
  renderer.addDrawnBatches(1);
  renderer.addDrawnVertices(static_cast<unsigned>(vertices().size()));
}

zul::Rand2& plugWeatherImp::random() {
  static zul::Rand2 generator;
  return generator;
}

plugWeatherImp::plugWeatherImp(va_list args) {
  va_arg(args, void*);  // the scene
  registMessage<plugWeatherImp, msgChangeDayCall>();
  registMessage<plugWeatherImp, msgChangeWeather>();

  m_lowerRain = DrawRain::create();
  m_upperRain = DrawRain::create();
  // Without both fields the plug-in still plays the sound; the message handler checks the pointer
  // before it touches the streaks.
  if (!m_lowerRain || !m_upperRain) return;
  m_lowerRain->setCameraMask(objBase::kCameraMask, true);
  GameManager* manager = GameManager::getReference();
  if (engine::Node* world = manager ? manager->get3DNode() : nullptr)
    world->addChild(m_lowerRain.get());
  m_lowerRain->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
  m_upperRain->setCameraMask(objBase::kCameraMask, true);
  m_upperRain->setPosition3D(engine::Vec3(0.0f, kFieldHeight, 0.0f));
  m_lowerRain->addChild(m_upperRain);

  // A 20 x 20 x 20 box of streaks around each field's origin.
  for (int i = 0; i < kStreakCount; ++i) {
    // Drawn one statement at a time because C++ leaves the order of evaluation of function
    // arguments open; this way a seeded generator gives the same streaks everywhere.
    const float r1 = random().fractionF();
    const float r2 = random().fractionF();
    const float r3 = random().fractionF();
    // The foot lies at most 15 up, so with the streak length of 5 the top ends at 20, the field
    // height, and does not reach into the upper field.
    const engine::Vec3 start(r1 * 20.0f - 10.0f, r2 * 15.0f, 10.0f - r3 * 20.0f);
    const engine::Vec3 end = start + engine::Vec3(0.0f, kStreakLength, 0.0f);
    m_lowerRain->addStreak(start, end);
    m_upperRain->addStreak(start, end);
  }

  // The upper field takes the lower one's place at the end of each fall, so the loop has no
  // seam. The reset names only the node, which owns the action.
  DrawRain* lower = m_lowerRain.get();
  // The lower field sinks from 0 to -20 while the upper one, 20 above it, arrives at 0. Both hold
  // the same streaks, so the jump back to 0 shows the same picture. Setting the position outright
  // also keeps rounding errors from adding up.
  m_lowerRain->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(kFallSeconds, engine::Vec3(0.0f, -kFieldHeight, 0.0f)),
       engine::CallFunc::create(
           [lower] { lower->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f)); })})));
  m_lowerRain->setVisible(false);
}

plugWeatherImp::~plugWeatherImp() {
  if (gc::AudioManager* sound = audio()) sound->stopSound(m_rainSoundId);
}

void plugWeatherImp::message(msgChangeDayCall&) {}

void plugWeatherImp::message(msgChangeWeather& msg) {
  gc::AudioManager* sound = audio();
  // Stopped before the weather is looked at, so a repeated rain message replaces the loop instead
  // of laying a second one over it.
  if (sound) sound->stopSound(m_rainSoundId);
  if (msg.weather == 1) {
    if (sound) m_rainSoundId = sound->playSound(kRainSound, true, 1.0f);
    if (m_lowerRain) m_lowerRain->setVisible(true);
  } else if (msg.weather == 0) {
    if (m_lowerRain) m_lowerRain->setVisible(false);
  }
}

}  // namespace game
