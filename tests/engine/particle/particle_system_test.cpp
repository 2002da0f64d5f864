/// @file Particle systems: descriptions, emission over time, motion, and removal when done.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/TwoDFixture.h"
#include "engine/particle/ParticleSystem.h"

namespace {

using engine::ParticleDescription;
using engine::ParticleSystem;

class ParticleTest : public enginetest::TwoDTest {
 protected:
  // Creates the folder part of the path, up to its last slash, before writing. The stream is a
  // temporary, so the file is flushed and closed by the end of the statement and can be loaded
  // right after.
  static void writeFile(const std::string& name, const std::string& text) {
    std::string full = stationtest::writableDir() + name;
    EXPECT_TRUE(engine::FileUtils::instance().createDirectory(full.substr(0, full.rfind('/'))));
    std::ofstream(full) << text;
  }
};

TEST_F(ParticleTest, AOneShotEffectRemovesItselfWhenItsLastParticleDies) {
  writePng("img/effect/star.png", 8, 8);
  // The description may hold comment lines, which plain JSON doesn't allow; this one does, so
  // loading it covers that as well.
  writeFile("img/effect/GetGold.plist", R"({
    "particles": 1,
    // a short burst of coins
    "texture": "img/effect/star.png",
    "maxParticles": 20, "duration": 0.5, "emissionRate": 40,
    "life": 0.3, "speed": 200, "angleVar": 45, "gravity": [0, -500],
    "startColor": [255, 220, 0, 255], "endColor": [255, 220, 0, 0]
  })");
  engine::Scene* scene = runScene();
  ParticleSystem* p = ParticleSystem::create("img/effect/GetGold.plist");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->getTexture(), nullptr);
  p->setSeed(7);
  // Keeps the system alive once it has removed itself from the scene, since the checks at the end
  // still read it.
  engine::RefPtr<ParticleSystem> watch(p);
  scene->addChild(p);

  frame(0.1f);
  // 40 particles a second for 0.1 s make 4.
  EXPECT_EQ(p->getParticleCount(), 4u);
  frame(0.1f);
  EXPECT_EQ(drawnTriangles().size(), 1u);
  // Each particle is a quad of four vertices, and all of them go into one draw command.
  EXPECT_EQ(drawnTriangles()[0]->getTriangles().vertexCount, 4u * p->getParticleCount());
  // These three bring the time to 0.5 s, the whole duration, so emission ends here.
  for (int i = 0; i < 3; ++i) frame(0.1f);
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(p->getParent(), scene);  // the last particles still fly
  // The last particles are born by 0.5 s and live 0.3 s, so they are gone by 0.8 s; these frames
  // run to 0.9 s.
  for (int i = 0; i < 4; ++i) frame(0.1f);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(p->getReferenceCount(), 1u);  // only the test holds it now
}

TEST_F(ParticleTest, EndlessEmittersStayUntilStopped) {
  ParticleDescription d;
  d.maxParticles = 5;
  d.life = 0.2f;
  engine::Scene* scene = runScene();
  ParticleSystem* p = ParticleSystem::createWithDescription(d);
  scene->addChild(p);
  // Two seconds are ten particle lifetimes, so the emitter stays although many particles have
  // died, and the cap of 5 holds.
  for (int i = 0; i < 20; ++i) frame(0.1f);
  EXPECT_EQ(p->getParent(), scene);
  EXPECT_LE(p->getParticleCount(), 5u);
  // Taken before the stop, because the scene's reference goes when the system removes itself.
  engine::RefPtr<ParticleSystem> watch(p);
  p->stopSystem();
  // Three frames make 0.3 s, longer than the 0.2 s that the last particle can live.
  frame(0.1f);
  frame(0.1f);
  frame(0.1f);
  EXPECT_EQ(p->getParent(), nullptr);

  ParticleSystem* kept = ParticleSystem::createWithDescription(d);
  // With this off, a finished system stays in its parent until someone removes it.
  kept->setAutoRemoveOnFinish(false);
  scene->addChild(kept);
  frame(0.1f);
  kept->stopSystem();
  for (int i = 0; i < 5; ++i) frame(0.1f);
  EXPECT_EQ(kept->getParent(), scene);
}

TEST_F(ParticleTest, ParticlesFlyUnderGravityAndFade) {
  ParticleDescription d;
  d.maxParticles = 1;
  d.emissionRate = 1;
  d.life = 2;
  d.angle = 0;
  d.speed = 100;
  d.gravity = engine::Vec2(0, -100);
  d.startSize = 10;
  d.startColor = engine::Color4F(1, 1, 1, 1);
  d.endColor = engine::Color4F(1, 1, 1, 0);
  d.blend = engine::BlendFunc::ALPHA_PREMULTIPLIED;
  engine::Scene* scene = runScene();
  ParticleSystem* p = ParticleSystem::createWithDescription(d);
  scene->addChild(p);
  frame(1.0f);  // emitted at the origin, then one second of flight
  const auto* cmd = drawnTriangles().at(0);
  const engine::SpriteVertex* v = cmd->getTriangles().vertices;
  // Vertices 0 and 3 are opposite corners of the quad, so their midpoint is the particle's centre.
  float cx = (v[0].position.x + v[3].position.x) / 2, cy = (v[0].position.y + v[3].position.y) / 2;
  EXPECT_NEAR(cx, 100.0f, 1e-3);
  // Gravity changes the speed before the position moves: after the single 1 s step the speed is
  // -100, and so is y. The exact curve would give -50, so the result depends on the step size.
  EXPECT_NEAR(cy, -100.0f, 1e-3);
  EXPECT_NEAR(v[3].position.x - v[0].position.x, 10.0f, 1e-3);
  // Alpha runs from 1 to 0 over 2 s, so after 1 s it is 0.5, and 127.5 rounds to 128.
  EXPECT_EQ(v[0].color.a, 128);  // half its life gone
  EXPECT_EQ(cmd->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(ParticleTest, BadDescriptionsAreRefused) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"{\"particles\": 1, \"life\": }", "not a description"},
      {"{\"life\": 1}", "version 1"},
      {"{\"particles\": 1, \"speed\": \"fast\"}", "\"speed\" must be a number"},
      {"{\"particles\": 1, \"gravity\": [0]}", "\"gravity\" must be an array of 2"},
      {"{\"particles\": 1, \"endColor\": [0, 0, 0, 300]}", "0 to 255"},
      {"{\"particles\": 1, \"maxParticles\": 0}", "maxParticles"},
      {"{\"particles\": 1, \"life\": 0}", "\"life\" must be above 0"},
  };
  for (const Case& c : cases) {
    ParticleDescription d;
    // A marker value: a refused text must leave the caller's description as it was, even where the
    // error comes after valid entries.
    d.speed = 42;
    std::string error;
    EXPECT_FALSE(ParticleDescription::parse(c.text, d, error)) << c.text;
    // Only a part of the message is compared, enough to tell that the right rule refused the text.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(d.speed, 42.0f);  // untouched
  }
  // No such file was written, so loading fails and gives null instead of an empty system.
  EXPECT_EQ(ParticleSystem::create("img/effect/none.plist"), nullptr);
}

}  // namespace
