/*
 * Checks lights alone and in a scene: a direction given at creation can be read back and turns
 * with the parent node, new lights start with known defaults, and tint actions reach the lit
 * colour. Lit colours are expected as colour bytes times intensity, divided by 255. Only the tint
 * test needs a running scene, because its action advances with the frames.
 */
#include "engine/three/Light.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/action/ColorActions.h"

namespace {

using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

using LightTest = enginetest::EngineTest;

TEST_F(LightTest, DirectionIsKeptThroughTheRotationAndTurnsWithTheParent) {
  const Vec3 directions[] = {Vec3(-0.5f, -0.5f, -0.5f), Vec3(0, 1, 0), Vec3(0, -1, 0),
                             Vec3(1, 0, 0), Vec3(0, 0, 1)};
  for (const Vec3& d : directions) {
    auto* light = engine::DirectionLight::create(d, engine::Color3B(255, 255, 255));
    // The first direction is not of unit length and comes back as about -0.577 on each axis.
    expectNear(light->getDirection(), d.normalized());
  }
  auto* spot = engine::SpotLight::create(Vec3(0, 1, 0), Vec3(0, 4, -2.4f),
                                         engine::Color3B(255, 200, 150), 3.0f, 3.0f, 4.0f);
  expectNear(spot->getDirection(), Vec3(0, 1, 0));
  // The angle is in radians, so the cosine is about -0.99.
  EXPECT_NEAR(spot->getCosInnerAngle(), std::cos(3.0f), 1e-6f);
  engine::Node* parent = engine::Node::create();
  parent->setRotation3D(Vec3(0, 0, 90));  // a quarter turn about z takes +y to -x
  parent->addChild(spot);
  expectNear(spot->getDirectionInWorld(), Vec3(-1, 0, 0));
  expectNear(spot->getDirection(), Vec3(0, 1, 0));
}

TEST_F(LightTest, NewLightsAreEnabledWithTheDefaultFlagAndFullIntensity) {
  auto* light = engine::AmbientLight::create(engine::Color3B(100, 50, 20));
  EXPECT_TRUE(light->isEnabled());
  EXPECT_EQ(light->getLightFlag(), engine::BaseLight::DEFAULT_LIGHT_FLAG);
  EXPECT_EQ(light->getLightType(), engine::LightType::AMBIENT);
  EXPECT_EQ(light->getColor(), engine::Color3B(100, 50, 20));
  light->setIntensity(2.0f);
  expectNear(light->getLitColor(), Vec3(200 / 255.0f, 100 / 255.0f, 40 / 255.0f));
}

TEST_F(LightTest, TintActionsRecolourALight) {
  engine::Scene* scene = runScene();
  auto* lamp = engine::PointLight::create(Vec3(), engine::Color3B(255, 200, 0), 3.0f);
  scene->addChild(lamp);
  lamp->runAction(engine::TintTo::create(1.0f, engine::Color3B(55, 0, 0)));
  frame(0.5f);
  // Halfway through the one-second tint, red is at 155 between 255 and 55, and green at 100
  // between 200 and 0.
  expectNear(lamp->getLitColor(), Vec3(155 / 255.0f, 100 / 255.0f, 0));
  lamp->runAction(engine::TintTo::create(0.0f, engine::Color3B(0, 0, 0)));
  // A tint of zero length finishes in a frame during which no time passes.
  frame(0.0f);
  expectNear(lamp->getLitColor(), Vec3());
}

}  // namespace
