#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/three/Light.h"
#include "engine/three/LightBinding.h"

namespace {

using engine::BaseLight;
using engine::Color3B;
using engine::LightUniforms;
using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class LightBindingTest : public enginetest::EngineTest {
 protected:
  // Flag words as the light manager writes them: bit 0 from the engine, the number in the field
  // of the light's kind.
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();  // before the lights, whose only reference the frame's pool holds
    ambient1 = engine::AmbientLight::create(Color3B(51, 51, 51));
    ambient1->setLightFlag(0x11);
    ambient1b = engine::AmbientLight::create(Color3B(0, 102, 0));
    ambient1b->setLightFlag(0x11);
    ambient1b->setIntensity(0.5f);
    ambient2 = engine::AmbientLight::create(Color3B(255, 0, 0));
    ambient2->setLightFlag(0x21);
    dir1 = engine::DirectionLight::create(Vec3(0, -1, 0), Color3B(255, 255, 255));
    dir1->setLightFlag(0x101);
    point3 = engine::PointLight::create(Vec3(1, 2, 3), Color3B(0, 0, 255), 4.0f);
    point3->setLightFlag(0x00030001);
    point4off = engine::PointLight::create(Vec3(5, 5, 5), Color3B(255, 0, 0), 2.0f);
    point4off->setLightFlag(0x00040001);
    point4off->setEnabled(false);
    spot2 = engine::SpotLight::create(Vec3(0, 0, -1), Vec3(0, 4, 0), Color3B(255, 255, 0), 0.5f,
                                      1.0f, 8.0f);
    spot2->setLightFlag(0x02000001);
    spot2zero = engine::SpotLight::create(Vec3(0, 0, -1), Vec3(), Color3B(1, 1, 1), 0, 0, 1);
    spot2zero->setLightFlag(0);  // a zero flag word never binds, whatever the mask says
    lights = {ambient1, ambient1b, ambient2, dir1, point3, point4off, spot2zero, spot2};
  }

  engine::Scene* scene = nullptr;
  BaseLight *ambient1, *ambient1b, *ambient2, *dir1, *point3, *point4off, *spot2, *spot2zero;
  std::vector<BaseLight*> lights;
};

TEST_F(LightBindingTest, NumbersInTheMaskPickTheLightsOfEachKind) {
  // Every kind consumed; ambient 1, directional 1, point 3, spot 2.
  LightUniforms u = engine::bindLights(lights, 0x0203011F, true);
  EXPECT_TRUE(u.hasAmbient && u.hasDirectional && u.hasPoint && u.hasSpot);
  // Both ambient lights numbered 1 add up, each scaled by its intensity; number 2 stays out.
  expectNear(u.ambientColor, Vec3(0.2f, 0.4f, 0.2f));
  expectNear(u.dirColor, Vec3(1, 1, 1));
  expectNear(u.dirDirection, Vec3(0, -1, 0));
  expectNear(u.pointColor, Vec3(0, 0, 1));
  expectNear(u.pointPosition, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(u.pointRangeInverse, 0.25f);
  expectNear(u.spotColor, Vec3(1, 1, 0));
  expectNear(u.spotPosition, Vec3(0, 4, 0));
  EXPECT_NEAR(u.spotInnerCos, std::cos(0.5f), 1e-6f);
  EXPECT_NEAR(u.spotOuterCos, std::cos(1.0f), 1e-6f);
}

TEST_F(LightBindingTest, KindBitsDecideWhichUniformsAreSet) {
  struct Case {
    uint32_t mask;
    bool ambient, directional, point, spot;
    Vec3 pointColor;
    Vec3 ambientColor;
  } cases[] = {
      // Ambient and directional only (a model lit by the scene's main lights).
      {0x0000011C, true, true, false, false, Vec3(), Vec3(0.2f, 0.4f, 0.2f)},
      // Point number 4 belongs to a disabled light: the point uniforms are set, to black.
      {0x00040112, false, false, true, false, Vec3(), Vec3()},
      // Point number 0 means no point light.
      {0x00000102, false, false, true, false, Vec3(), Vec3()},
      // Ambient number 2 binds the red ambient light alone.
      {0x00000028, true, false, false, false, Vec3(), Vec3(1, 0, 0)},
      // The shader consumes no lights: nothing is set at all.
      {0x02030110, false, false, false, false, Vec3(), Vec3()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    LightUniforms u = engine::bindLights(lights, c.mask, true);
    EXPECT_EQ(u.hasAmbient, c.ambient);
    EXPECT_EQ(u.hasDirectional, c.directional);
    EXPECT_EQ(u.hasPoint, c.point);
    EXPECT_EQ(u.hasSpot, c.spot);
    if (c.point) expectNear(u.pointColor, c.pointColor);
    if (c.ambient) expectNear(u.ambientColor, c.ambientColor);
  }
}

TEST_F(LightBindingTest, WithoutNormalsAmbientLightsSharingABitWithTheMaskAddUp) {
  struct Case {
    uint32_t mask;
    Vec3 ambient;
  } cases[] = {
      {0x00000120, Vec3(1, 0, 0)},           // bit 5: only ambient number 2 (0x21)
      {0x00000010, Vec3(0.2f, 0.4f, 0.2f)},  // bit 4: both lights numbered 1
      {0x00000001, Vec3(1.2f, 0.4f, 0.2f)},  // bit 0, which every light of the engine has
      {0x02030100, Vec3()},                  // no bit in common with any ambient light
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    LightUniforms u = engine::bindLights(lights, c.mask, false);
    EXPECT_TRUE(u.hasAmbient);
    EXPECT_FALSE(u.hasDirectional || u.hasPoint || u.hasSpot);
    expectNear(u.ambientColor, c.ambient);
  }
}

TEST_F(LightBindingTest, OnlyLightsInTheMeshesSceneCountAndLeaveWhenTheyExit) {
  engine::Node* model = engine::Node::create();
  model->setPosition3D(Vec3(10, 0, 0));
  model->setRotation3D(Vec3(0, 90, 0));
  scene->addChild(model);
  model->addChild(point3);  // its position is now in the model's space
  model->addChild(dir1);
  std::vector<BaseLight*> seen = engine::lightsOfScene(scene);
  ASSERT_EQ(seen.size(), 2u);
  LightUniforms u = engine::bindLights(seen, 0x00030106, true);
  // The model's quarter turn about y takes (1, 2, 3) to (3, 2, -1), then moves it by 10 on x.
  expectNear(u.pointPosition, Vec3(13, 2, -1));
  expectNear(u.dirDirection, Vec3(0, -1, 0));
  // A tint recolours the light.
  point3->setColor(Color3B(255, 0, 0));
  expectNear(engine::bindLights(seen, 0x00030102, true).pointColor, Vec3(1, 0, 0));
  model->removeFromParent();
  EXPECT_TRUE(engine::lightsOfScene(scene).empty());
}

}  // namespace
