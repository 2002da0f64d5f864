/*
 * Builds models from short XML descriptions and checks what comes out: meshes, shader states,
 * light masks, sprites, tints, stepping and touch picking. A test writes its assets, then calls
 * readShaders and readModels, and only then asks for a model, because building one looks up its
 * description, mesh file and shader by name. Models made through make() are owned by the fixture's
 * kept list; those made with new or straight from createModel are released by the test. The live
 * lists of models and point lights show whether a failed or finished test left something behind.
 */
#include "gc/Model.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Camera.h"
#include "engine/three/BillBoard.h"
#include "gc/GcLight.h"
#include "gc/ModelFixture.h"

namespace {

using engine::Color3B;
using engine::RefPtr;
using engine::Vec2;
using engine::Vec3;

// Offers four shaders that differ in the light kinds they take, and box files with one and three
// meshes. A test that needs a further shader appends it to the stored text and calls readShaders
// again, so that the four stay defined.
class ModelBuildTest : public stationtest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    shaders = shader("lit", "AMB,DIR,POI,SPO") + shader("unlit", "") + shader("poi", "POI") +
              shader("spo", "SPO");
    readShaders(shaders);
    // The edge length of 2 is what the content size check and the box placement in the touch tests
    // count on.
    writeBoxes("one.glb", 1, 2.0f);
    writeBoxes("three.glb", 3);
  }
  void TearDown() override {
    // Gives up the fixture's references first, so that the models are destroyed while everything
    // the base class set up is still in place.
    kept.clear();
    ModelTest::TearDown();
  }

  /// A model of the description, kept until the end of the test.
  gc::Model* make(const std::string& id, int variant = 0) {
    gc::Model* m = models->createModel(id, variant);
    if (m) {
      // The list takes a reference of its own before the release gives up the one that createModel
      // handed over. In the other order the count would reach zero and the list would store a
      // destroyed model.
      kept.emplace_back(m);
      m->release();
    }
    // A borrowed pointer, valid until TearDown clears the list. It is null when the build failed,
    // so tests that use it at once depend on a valid description.
    return m;
  }
  // A model that a failed build forgot to release would show up in this count.
  static size_t liveModels() { return gc::Model::LiveList::instance().size(); }

  std::string shaders;
  std::vector<RefPtr<gc::Model>> kept;
};

// Variants count from 0, so variant 2 is the third file element. The second names a file that was
// never written, which shows that a variant nobody asked for cannot spoil the build.
TEST_F(ModelBuildTest, CreateModelBuildsTheVariantAndLeavesTheCallerItsReference) {
  readModels("model/model.xml",
             "<model id=\"house\"><file name=\"three.glb\"/><file name=\"missing.glb\"/>"
             "<file name=\"one.glb\"/><shader name=\"lit\"/></model>");
  gc::Model* house = models->createModel("house", 2);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->getMeshCount(), 1u);
  EXPECT_EQ(house->getModelData().id, "house");
  EXPECT_EQ(house->getColor(), Color3B::WHITE);
  EXPECT_EQ(house->getContentSize().width, 2.0f);
  EXPECT_EQ(house->getContentSize().height, 2.0f);
  // A count of 1 and no entry in the autorelease pool mean that the caller owns the model
  // outright: clearing the pool will not free it, and forgetting to release it would leak it.
  EXPECT_EQ(house->getReferenceCount(), 1u);
  EXPECT_FALSE(engine::AutoreleasePool::instance().contains(house));
  EXPECT_EQ(liveModels(), 1u);

  // The usual hand-over: the parent keeps it, the caller lets go.
  engine::Node* parent = engine::Node::create();
  // The test needs a reference of its own to carry the parent across the frame. Releasing it at
  // the end must destroy the parent and, with it, the house.
  parent->retain();
  parent->addChild(house);
  house->release();
  frame();
  EXPECT_EQ(liveModels(), 1u);
  parent->release();
  EXPECT_EQ(liveModels(), 0u);
}

// Uniform values are kept in the program state, so meshes sharing one state would overwrite each
// other's values. The program behind the states is shared by all three.
TEST_F(ModelBuildTest, MeshesGetAStateOfTheShadersProgramFirstItselfThenClones) {
  readModels("model/model.xml",
             "<model id=\"train\"><file name=\"three.glb\"/><shader name=\"lit\"/></model>");
  gc::Model* train = make("train");
  ASSERT_NE(train, nullptr);
  ASSERT_EQ(train->getMeshCount(), 3u);
  engine::GLProgram* lit = engine::ProgramCache::instance().getProgram("lit");
  engine::ProgramState* first = train->getMeshByIndex(0)->getProgramState();
  engine::ProgramState* second = train->getMeshByIndex(1)->getProgramState();
  engine::ProgramState* third = train->getMeshByIndex(2)->getProgramState();
  EXPECT_EQ(first->getProgram(), lit);
  EXPECT_EQ(second->getProgram(), lit);
  EXPECT_EQ(third->getProgram(), lit);
  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(train->getShaderName(), "lit");
  EXPECT_TRUE(train->getShaderUsesLights());
}

// The builds break in different ways: an unknown id, variants below and above the only one, an
// absent mesh file, an unregistered shader name and a shader that does not compile. The last two
// descriptions also have a point light, so one created too early and not removed would be noticed.
TEST_F(ModelBuildTest, CreateFailsCleanlyAndLeavesNothingBehind) {
  writeAsset("bad.vsh", "no entry point");
  readShaders(shaders + "<shader name=\"bad\" vert=\"bad.vsh\" frag=\"unlit.fsh\"/>");
  readModels("model/model.xml",
             "<model id=\"ok\"><file name=\"one.glb\"/><shader name=\"lit\"/>"
             "<pointLight renge=\"3\"/><sprites img=\"none.png\"/></model>"
             "<model id=\"nomesh\"><file name=\"missing.glb\"/><shader name=\"lit\"/></model>"
             "<model id=\"noshader\"><file name=\"one.glb\"/><shader name=\"nope\"/>"
             "<pointLight renge=\"3\"/></model>"
             "<model id=\"badshader\"><file name=\"one.glb\"/><shader name=\"bad\"/>"
             "<pointLight renge=\"3\"/></model>");
  struct Case {
    const char* id;
    int variant;
  };
  const Case cases[] = {{"unknown", 0}, {"ok", -1},      {"ok", 1},
                        {"nomesh", 0},  {"noshader", 0}, {"badshader", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(models->createModel(c.id, c.variant), nullptr) << c.id << " " << c.variant;
    // An object waiting in the pool still counts as live, so the pool is emptied before the lists
    // are looked at.
    engine::AutoreleasePool::instance().clear();
    EXPECT_EQ(liveModels(), 0u) << c.id;
    EXPECT_TRUE(gc::GcPointLight::LiveList::instance().empty()) << c.id;
  }
  // No light number was spent on the failures.
  gc::Model* ok = make("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getMyPointLightNo(), 1);
  // A picture that does not load leaves out its sprite, not the model.
  EXPECT_EQ(ok->getChildByTag(gc::Model::SPRITE_TAG), nullptr);
}

// The mask packs the lights a model takes. The lowest four bits are the kinds, the next two
// nibbles the numbers of the ambient and directional lights, bits 16 to 23 the point light's
// number and bits 24 to 31 the spot light's. So 0x11F reads as all four kinds, main ambient, main
// directional, no point light and no spot light.
TEST_F(ModelBuildTest, LightMaskFollowsTheShaderAndTheModelsOwnLights) {
  const std::string own =
      "<ambLight hitType=\"2\" rgba=\"1,2,3\"/><dirLight rgba=\"4,5,6\" dir=\"0,-1,0\"/>"
      "<pointLight renge=\"5\" pos=\"0,3,0\" rgba=\"7,8,9\"/>"
      "<spotLight hitType=\"1\" renge=\"6\" pos=\"0,4,0\" dir=\"0,-1,0\" in=\"0.2\" out=\"0.4\"/>";
  const std::string head = "<model id=\"ownlit\"><file name=\"one.glb\"/><shader name=\"lit\"/>";
  const std::string unlitHead =
      "<model id=\"ownunlit\"><file name=\"one.glb\"/><shader name=\"unlit\"/>";
  readModels("model/model.xml",
             "<model id=\"plain\"><file name=\"one.glb\"/><shader name=\"lit\"/></model>"
             "<model id=\"lamp\"><file name=\"one.glb\"/><shader name=\"poi\"/></model>" +
                 head + own + "</model>" + unlitHead + own + "</model>");
  gc::Model* bare = new gc::Model();
  // Without a shader no kind is set, yet the ambient and directional numbers already stand at 1,
  // the main lights.
  EXPECT_EQ(bare->getLightMask(), 0x110u);
  EXPECT_TRUE(bare->isTouchEnable());
  bare->release();

  EXPECT_EQ(make("plain")->getLightMask(), 0x11Fu);
  // The poi shader takes one kind only, which leaves the single kind bit 0x2 beside the two
  // default numbers.
  EXPECT_EQ(make("lamp")->getLightMask(), 0x112u);

  gc::Model* ownLit = make("ownlit");
  // Ambient 2, directional 2, point 1, spot 1, every kind.
  EXPECT_EQ(ownLit->getLightMask(), 0x0101022Fu);
  // Own ambient and directional lights are numbered from 2, as 1 belongs to the main light. Point
  // and spot lights have no main one and start at 1.
  EXPECT_EQ(ownLit->getMyDirLightNo(), 2);
  EXPECT_EQ(ownLit->getMyPointLightNo(), 1);
  EXPECT_EQ(ownLit->getMySpotLightNo(), 1);
  gc::GcSpotLight* spot = lights->getSpotLight(1);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->getParent(), ownLit);
  EXPECT_EQ(spot->hitType, 1);
  EXPECT_EQ(spot->getPosition3D(), Vec3(0, 4, 0));
  // The light stores the cosine of its outer angle, and the description gives that angle in
  // radians.
  EXPECT_NEAR(spot->getCosOuterAngle(), std::cos(0.4f), 1e-6f);
  EXPECT_EQ(lights->getAmbientLight(2)->hitType, 2);
  EXPECT_EQ(lights->getPointLight(1)->getColor(), Color3B(7, 8, 9));

  // A shader without lights binds none, though the model's own lights are there.
  gc::Model* ownUnlit = make("ownunlit");
  EXPECT_EQ(ownUnlit->getLightMask(), 0u);
  EXPECT_FALSE(ownUnlit->getShaderUsesLights());
  // Number 2, because ownlit is still alive in the kept list and holds point light 1.
  EXPECT_EQ(ownUnlit->getMyPointLightNo(), 2);
  ASSERT_NE(lights->getPointLight(2), nullptr);
  EXPECT_EQ(lights->getPointLight(2)->getParent(), ownUnlit);
}

TEST_F(ModelBuildTest, TheMaskBindsTheMainLightsAndTheNumberedOnesInTheScene) {
  readModels("model/model.xml",
             "<model id=\"house\"><file name=\"one.glb\"/><shader name=\"lit\"/></model>"
             "<model id=\"lamp\"><file name=\"one.glb\"/><shader name=\"lit\"/>"
             "<pointLight renge=\"4\" pos=\"0,2,0\" rgba=\"0,255,0\"/></model>"
             "<model id=\"dark\"><file name=\"one.glb\"/><shader name=\"unlit\"/></model>"
             "<model id=\"sun\"><file name=\"one.glb\"/><shader name=\"sun\"/></model>");
  // "sun" is drawn with lit's files, so with lit's program, after the lamp's light was sent.
  readShaders(shaders +
              "<shader name=\"sun\" vert=\"lit.vsh\" frag=\"lit.fsh\" light=\"AMB,DIR\"/>");
  engine::Scene* scene = runScene();
  lights->createAmbient(scene, Color3B(0, 0, 51));
  lights->createDirection(scene, Vec3(0, -1, 0), Color3B(255, 0, 0));
  lights->addAmbient(scene, 0, Vec3(), Color3B(51, 0, 0));  // number 2: nobody binds it
  gc::Model* house = make("house");
  gc::Model* lamp = make("lamp");
  gc::Model* dark = make("dark");
  gc::Model* sun = make("sun");
  for (gc::Model* m : {house, lamp, dark, sun}) scene->addChild(m);
  house->setNearLight(true);  // the lamp's own light is the nearest point light
  frame();
  auto uniform = [](gc::Model* m, const char* name) -> std::vector<float> {
    // A uniform that was never set comes back as null and becomes an empty list. That keeps it
    // apart from one set to zeros, a difference the checks on dark and sun rely on.
    const auto* u = m->getMeshByIndex(0)->getProgramState()->getUniform(name);
    return u ? u->values : std::vector<float>{};
  };
  for (gc::Model* m : {house, lamp}) {
    // A channel of 51 becomes 51/255 = 0.2. The main ambient light is blue, so the value sits in
    // the last place; the red ambient light number 2 would have put it in the first.
    EXPECT_EQ(uniform(m, "u_ambientColor"), (std::vector<float>{0, 0, 0.2f}));
    EXPECT_EQ(uniform(m, "u_dirLightColor"), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(uniform(m, "u_pointLightColor"), (std::vector<float>{0, 1, 0}));
  }
  EXPECT_TRUE(uniform(dark, "u_ambientColor").empty());
  EXPECT_TRUE(uniform(dark, "u_pointLightColor").empty());
  auto program = [](gc::Model* m) { return m->getMeshByIndex(0)->getProgramState()->getProgram(); };
  EXPECT_EQ(program(sun), program(house));
  EXPECT_EQ(uniform(sun, "u_dirLightColor"), (std::vector<float>{1, 0, 0}));
  // A program keeps the uniform values last sent to it. Since sun shares its program with models
  // lit by a point light, its state has to hold explicit zeros, or the lamp's green would carry
  // over.
  EXPECT_EQ(uniform(sun, "u_pointLightColor"), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(uniform(sun, "u_spotLightColor"), (std::vector<float>{0, 0, 0}));
}

// Passing true to setNearLight makes it consider enabled lights only, while false lets disabled
// ones take part as well.
TEST_F(ModelBuildTest, NearLightRebindsOnlyTheKindsTheShaderTakesAndOwnLightsWin) {
  readModels("model/model.xml",
             "<model id=\"lamp\"><file name=\"one.glb\"/><shader name=\"poi\"/></model>"
             "<model id=\"spot\"><file name=\"one.glb\"/><shader name=\"spo\"/></model>"
             "<model id=\"own\"><file name=\"one.glb\"/><shader name=\"lit\"/>"
             "<pointLight hitType=\"1\" renge=\"1\"/></model>");
  engine::Node* root = engine::Node::create();
  root->retain();
  gc::Model* lamp = make("lamp");
  gc::Model* spotModel = make("spot");
  gc::Model* own = make("own");
  // The own light sits right at the others' place, but its hit type keeps it out of their search.
  for (gc::Model* m : {lamp, spotModel, own}) m->setPosition3D(Vec3(10, 0, 0));
  const int ownNumber = own->getMyPointLightNo();

  lamp->setNearLight(true);
  // A byte of 0 stands for no light found, which is why light numbers must begin at 1.
  EXPECT_EQ(lamp->getLightMask() & 0x00FF0000u, 0u);

  const Color3B white = Color3B::WHITE;
  int far = lights->addPoint(root, 0, Vec3(30, 0, 0), white, 1);
  int nearby = lights->addPoint(root, 0, Vec3(11, 0, 0), white, 1);
  int spotNo = lights->addSpot(root, 0, Vec3(10, 1, 0), Vec3(0, -1, 0), white, 0.2f, 0.4f, 100);
  lamp->setNearLight(true);
  EXPECT_EQ(lamp->getLightMask(), 0x112u | (static_cast<uint32_t>(nearby) << 16));
  // The lamp is at x = 10, so nearby at 11 is 1 away and far at 30 is 20 away. With nearby
  // switched off, true has to fall back to far, and false finds nearby again.
  lights->getPointLight(nearby)->setEnabled(false);
  lamp->setNearLight(true);
  EXPECT_EQ((lamp->getLightMask() >> 16) & 0xFF, static_cast<uint32_t>(far));
  lamp->setNearLight(false);
  EXPECT_EQ((lamp->getLightMask() >> 16) & 0xFF, static_cast<uint32_t>(nearby));

  spotModel->setNearLight(true);
  EXPECT_EQ(spotModel->getLightMask() >> 24, static_cast<uint32_t>(spotNo));
  // Point lights are close by too, but the spo shader does not take that kind, so its byte stays
  // empty.
  EXPECT_EQ(spotModel->getLightMask() & 0x00FF0000u, 0u);

  own->setNearLight(false);
  // The own point light keeps its byte although the search would have offered nearby. The model
  // has no spot light of its own, so that byte is filled by the search.
  EXPECT_EQ((own->getLightMask() >> 16) & 0xFF, static_cast<uint32_t>(ownNumber));
  EXPECT_EQ(own->getLightMask() >> 24, static_cast<uint32_t>(spotNo));

  // Measured from the position in the parent, not in the world.
  engine::Node* moved = engine::Node::create();
  moved->setPosition3D(Vec3(100, 0, 0));
  root->addChild(moved);
  moved->addChild(lamp);
  // In the world the lamp is now at x = 110, exactly where this light is, but in its parent it is
  // still at 10. Measured from there this light is 100 away and nearby only 1.
  lights->addPoint(root, 0, Vec3(110, 0, 0), white, 1);
  lamp->setNearLight(false);
  EXPECT_EQ((lamp->getLightMask() >> 16) & 0xFF, static_cast<uint32_t>(nearby));
  root->release();
}

TEST_F(ModelBuildTest, NearLightTrackingRunsEveryFrameWhileInARunningScene) {
  readModels("model/model.xml",
             "<model id=\"tracks\"><file name=\"one.glb\"/><shader name=\"poi\"/>"
             "<param useNearLight=\"true\"/></model>"
             "<model id=\"still\"><file name=\"one.glb\"/><shader name=\"poi\"/></model>");
  engine::Scene* scene = runScene();
  gc::Model* tracks = make("tracks");
  gc::Model* still = make("still");
  scene->addChild(tracks);
  scene->addChild(still);
  int lamp = lights->addPoint(scene, 0, Vec3(1, 0, 0), Color3B::WHITE, 1);
  // Nobody calls setNearLight here: the useNearLight parameter makes the model search again in its
  // frame. The other model lacks just that parameter and keeps an empty point byte.
  frame();
  EXPECT_EQ((tracks->getLightMask() >> 16) & 0xFF, static_cast<uint32_t>(lamp));
  EXPECT_EQ(still->getLightMask() & 0x00FF0000u, 0u);
  // Tracking uses enabled lights only.
  lights->getPointLight(lamp)->setEnabled(false);
  frame();
  EXPECT_EQ(tracks->getLightMask() & 0x00FF0000u, 0u);
}

TEST_F(ModelBuildTest, SpritesAreTaggedChildrenInListOrderShownAndHiddenTogether) {
  writePng("img/glow.png");
  writePng("img/sign.png");
  readModels("model/model.xml",
             "<model id=\"lamp\"><file name=\"one.glb\"/><shader name=\"lit\"/>"
             "<sprites img=\"img/glow.png\" billbord=\"true\" zorder=\"3\" pos=\"0,4,0\" "
             "rot=\"0,0,0\" scale=\"2\" rgba=\"255,200,0,128\" blend=\"1\"/>"
             "<sprites img=\"img/sign.png\" pos=\"1,2,3\" rot=\"90,0,45\" scale=\"0.5,0.25\" "
             "rgba=\"10,20,30,255\"/></model>");
  gc::Model* lamp = make("lamp");
  ASSERT_NE(lamp, nullptr);
  std::vector<engine::Sprite*> sprites;
  for (engine::Node* child : lamp->getChildren())
    if (child->getTag() == gc::Model::SPRITE_TAG)
      sprites.push_back(dynamic_cast<engine::Sprite*>(child));
  ASSERT_EQ(sprites.size(), 2u);
  ASSERT_NE(sprites[0], nullptr);
  ASSERT_NE(sprites[1], nullptr);
  EXPECT_NE(dynamic_cast<engine::BillBoard*>(sprites[0]), nullptr);
  EXPECT_EQ(dynamic_cast<engine::BillBoard*>(sprites[1]), nullptr);
  // A single scale number serves both axes, whereas the second sprite gives one for each.
  EXPECT_EQ(sprites[0]->getScaleX(), 2.0f);
  EXPECT_EQ(sprites[0]->getScaleY(), 2.0f);
  EXPECT_EQ(sprites[0]->getPosition3D(), Vec3(0, 4, 0));
  EXPECT_EQ(sprites[0]->getColor(), Color3B(255, 200, 0));
  EXPECT_EQ(sprites[0]->getOpacity(), 128);
  // Blend 1 means additive. The second sprite has no blend attribute and gets premultiplied alpha.
  EXPECT_EQ(sprites[0]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_EQ(sprites[0]->getGlobalZOrder(), 3.0f);
  EXPECT_EQ(sprites[1]->getScaleX(), 0.5f);
  EXPECT_EQ(sprites[1]->getScaleY(), 0.25f);
  EXPECT_EQ(sprites[1]->getPosition3D(), Vec3(1, 2, 3));
  EXPECT_EQ(sprites[1]->getRotation3D(), Vec3(90, 0, 45));
  EXPECT_EQ(sprites[1]->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);

  // A child with a different tag shows that setSpriteVisible picks children by SPRITE_TAG and
  // leaves others alone.
  engine::Node* marker = engine::Node::create();
  marker->setTag(5);
  lamp->addChild(marker);
  lamp->setSpriteVisible(false);
  EXPECT_FALSE(sprites[0]->isVisible());
  EXPECT_FALSE(sprites[1]->isVisible());
  EXPECT_TRUE(marker->isVisible());
  lamp->setSpriteVisible(true);
  EXPECT_TRUE(sprites[0]->isVisible());
  EXPECT_TRUE(sprites[1]->isVisible());
}

// With two colours the valid indices are 0 and 1; 2 and -1 leave the last tint as it was. The
// alpha of a colour is not applied: 10 in the second one leaves the opacity at 255.
TEST_F(ModelBuildTest, ColourVariantsTintOnlyWithinRange) {
  readModels("model/model.xml",
             "<model id=\"car\"><file name=\"one.glb\"/><shader name=\"lit\"/>"
             "<color rgba=\"255,0,0,0\"/><color rgba=\"0,255,0,10\"/></model>");
  gc::Model* car = make("car");
  car->setMdlColor(1);
  EXPECT_EQ(car->getColor(), Color3B(0, 255, 0));
  EXPECT_EQ(car->getOpacity(), 255);
  for (int outside : {2, -1}) {
    car->setMdlColor(outside);
    EXPECT_EQ(car->getColor(), Color3B(0, 255, 0)) << outside;
  }
  car->setMdlColor(0);
  EXPECT_EQ(car->getColor(), Color3B(255, 0, 0));
}

/// Writes its name into a log when stepped; may run a deed during its step.
class StepModel : public gc::Model {
 public:
  StepModel(std::vector<std::string>* log, std::string name) : m_log(log), m_name(name) {}
  std::function<void()> deed;
  void onExecute(float) override {
    m_log->push_back(m_name);
    if (deed) {
      // The deed may release this very model, so it is moved to the stack first; otherwise the
      // function would be destroyed while it runs. After the call no member may be touched.
      auto once = std::move(deed);
      // A moved-from std::function is in an unspecified state, so it is cleared by hand to make
      // sure that the deed runs once.
      deed = nullptr;
      once();
    }
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

// The first walk logs a, then b, which releases itself, then c, which makes d and releases a, and
// then d at the new end of the list. A walk over a copied list would miss d, and one holding on to
// b's entry would read freed memory. The second walk finds c and d.
TEST_F(ModelBuildTest, ExecuteStepsEveryLiveModelOnceInOrderOfMaking) {
  std::vector<std::string> steps;
  auto* a = new StepModel(&steps, "a");
  auto* b = new StepModel(&steps, "b");
  auto* c = new StepModel(&steps, "c");
  StepModel* d = nullptr;
  b->deed = [b] { b->release(); };  // gone during its own step
  c->deed = [&] {
    d = new StepModel(&steps, "d");  // made during the walk: stepped in it
    a->release();                    // an earlier one may go too
  };
  models->execute(0.016f);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c", "d"}));
  steps.clear();
  models->execute(0.016f);
  EXPECT_EQ(steps, (std::vector<std::string>{"c", "d"}));
  // These models did not go through make(), so the two survivors are released by hand.
  c->release();
  d->release();
}

// Sets a camera 20 units up the z axis, looking at the origin. Its aspect of 1.5 fits a view of
// 960 by 640, whose centre is (480, 320).
class TouchPickTest : public ModelBuildTest {
 protected:
  void SetUp() override {
    ModelBuildTest::SetUp();
    readModels("model/model.xml",
               "<model id=\"box\"><file name=\"one.glb\"/><shader name=\"lit\"/></model>");
    camera = engine::Camera::createPerspective(45.0f, 1.5f, 0.1f, 300.0f);
    camera->retain();
    camera->setPosition3D(Vec3(0, 0, 20));
  }
  void TearDown() override {
    camera->release();
    ModelBuildTest::TearDown();
  }
  /// A 2-unit box centred on (0, 0, z).
  gc::Model* boxAt(float z) {
    gc::Model* m = make("box");
    // The box extends from the model's origin by 2 along each axis, so it is moved back by half of
    // that. For z = 0 the position is (-1, -1, -1) and the front face lies at z = 1.
    m->setPosition3D(Vec3(-1, -1, z - 1));
    return m;
  }
  gc::Model* pick(const Vec2& inView) {
    // The touch holds the point in two forms, one with y counted from the other edge of the 640
    // high view: (10, 10) is also given as (10, 630).
    touch.setTouchInfo(0, Vec2(inView.x, 640 - inView.y), inView);
    return models->getTouchModel(camera, &touch);
  }

  engine::Camera* camera = nullptr;
  engine::Touch touch;
};

// The far box is made first, so picking the other one shows that distance decides and not age. The
// front faces are 29 and 19 units from the camera.
TEST_F(TouchPickTest, NearestTouchEnabledModelUnderTheRay) {
  const Vec2 centre(480, 320);
  EXPECT_EQ(pick(centre), nullptr);
  gc::Model* far = boxAt(-10);
  gc::Model* nearer = boxAt(0);
  EXPECT_EQ(pick(centre), nearer);
  // Here the ray passes the nearer front face about 11.6 units left of the centre, while the box
  // ends at 1.
  EXPECT_EQ(pick(Vec2(10, 10)), nullptr);
  nearer->setTouchEnable(false);
  EXPECT_EQ(pick(centre), far);
  far->setTouchEnable(false);
  EXPECT_EQ(pick(centre), nullptr);
}

// The box behind is older than both, so the right answer is not simply the oldest model hit: age
// counts only between equal distances.
TEST_F(TouchPickTest, OfEquallyNearModelsTheFirstMadeWins) {
  boxAt(-10);
  gc::Model* first = boxAt(0);
  gc::Model* twin = boxAt(0);
  EXPECT_EQ(pick(Vec2(480, 320)), first);
  first->setTouchEnable(false);
  EXPECT_EQ(pick(Vec2(480, 320)), twin);
}

}  // namespace
