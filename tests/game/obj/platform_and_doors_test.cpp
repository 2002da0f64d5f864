/// @file The platforms as the world lays them, the depot platform's own lamps, and the platform doors
/// that open for a stopped train and cope with models missing panels or colours.
#include <gtest/gtest.h>

#include <string>

#include "game/obj/WorldFixture.h"
#include "game/obj/effBase.h"
#include "game/obj/objHomeBase.h"
#include "game/obj/objHomeDoorImp.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"

namespace {

using engine::Color3B;
using engine::Vec3;

// The door tests use the helpers in a fixed order: readDoor lists the door's model, makeDoor
// builds a door from it, and expectPanels or sprite then looks at the parts of the finished door.
class PlatformAndDoorTest : public stationtest::WorldPartsTest {
 protected:
  /// A door of that model, with the panel model listed unless told otherwise.
  game::objHomeDoorImp* makeDoor(const std::string& doorModel, bool withPanels = true) {
    // Listed before the door is built, because the tests read the panels straight after creation.
    // With false the panel model is missing and both panel getters are expected to return null.
    if (withPanels) readModels("model/panel.xml", model("ホームドア板", "unit.glb"));
    game::STATION_OBJ record;
    record.item = item(doorModel, "objHomeDoor");
    // The cast gives null if creation failed or made another class, so callers assert on the
    // result first. The door stands at x 3 while expectPanels looks for 0.5 or 1.0, so panel
    // positions are relative to the door, not to the world.
    return dynamic_cast<game::objHomeDoorImp*>(game::NewObjClass(
        "objHomeDoor",
        game::objRecordArgs{&record, manager->get3DNode(), Vec3(3.0f, 0.0f, -0.5f), {}}));
  }
  /// Colours as the model list writes them.
  static std::string colors(const std::vector<Color3B>& list) {
    // Color3B(200, 210, 220) becomes a color element with rgba 200,210,220,255. An empty list
    // gives an empty string, which leaves the model with no colours at all.
    std::string out;
    for (const Color3B& c : list)
      out += "<color rgba=\"" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
             std::to_string(c.b) + ",255\"/>";
    return out;
  }
  void readDoor(const std::string& id, const std::vector<Color3B>& list) {
    writePng("spark.png");
    // The colours keep the order of the list, so the first is colour 0, shown while closed, and
    // the second is colour 1, shown while open.
    readModels("model/" + id + ".xml",
               "<model id=\"" + id +
                   "\"><file name=\"unit.glb\"/><shader name=\"unlit\"/>"
                   "<sprites img=\"spark.png\" pos=\"0,1,0\" rgba=\"255,255,255,255\"/>" +
                   colors(list) + "</model>");
  }
  static engine::Node* sprite(game::objBase* door) {
    // Takes the first child that carries the sprite tag and ignores the panels, which are not
    // tagged so. The result is null when the door has no sprite.
    for (engine::Node* child : door->getChildren())
      if (child->getTag() == gc::Model::SPRITE_TAG) return child;
    return nullptr;
  }
  static void expectPanels(game::objHomeDoorImp* door, float x) {
    // A failed ASSERT here leaves this helper but not the test that called it.
    ASSERT_NE(door->getPanelA(), nullptr);
    ASSERT_NE(door->getPanelB(), nullptr);
    // The panels mirror each other about the door's middle: 0.5 and -0.5 when closed, 1.0 and -1.0
    // when open.
    EXPECT_FLOAT_EQ(door->getPanelA()->getPosition3D().x, x);
    EXPECT_FLOAT_EQ(door->getPanelB()->getPosition3D().x, -x);
  }
};

TEST_F(PlatformAndDoorTest, PlatformsStandWhereTheWorldBuildLaysThemEachWithItsShadow) {
  // Counted first, so that the check at the end holds even if platforms were already on the list.
  const size_t before = game::objHomeBase::List::instance().size();
  for (int i = 0; i < 3; ++i) {
    // The centres come to x 2.5, 7.5 and 12.5, five apart, which matches the shadow's scale of 5
    // and puts the sections edge to edge.
    game::objBase* piece = make("objHome", "slab", Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getPosition3D(), Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
    EXPECT_EQ(piece->getParent(), manager->get3DNode());
    // The section's shadow is its own child, not the object's box shadow.
    EXPECT_EQ(piece->getShadow(), nullptr);
    game::effBase* shadow = nullptr;
    for (engine::Node* child : piece->getChildren())
      if (auto* e = dynamic_cast<game::effBase*>(child)) shadow = e;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getVariant(), 0);
    EXPECT_EQ(shadow->getPosition3D(), Vec3(0.0f, 0.1f, 0.2f));
    EXPECT_EQ(shadow->getScale3D(), Vec3(5.0f, 1.0f, 5.0f));
  }
  EXPECT_EQ(game::objHomeBase::List::instance().size(), before + 3);
}

TEST_F(PlatformAndDoorTest, DepotPlatformKeepsTwoPrivateLampsOfItsOwn) {
  game::objBase* piece = make("objHomeVehiclebase", "slab", Vec3(2.5f, 0.0f, 0.0f));
  ASSERT_NE(piece, nullptr);
  // The lamps are found through the numbers the platform keeps, so these lookups also show that
  // both numbers were assigned.
  gc::GcPointLight* point = lights->getPointLight(piece->getMyPointLightNo());
  gc::GcSpotLight* spot = lights->getSpotLight(piece->getMySpotLightNo());
  ASSERT_NE(point, nullptr);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(point->getParent(), piece);
  // Relative to the platform at x 2.5, which puts this lamp at (2.5, 2, 0) and the spot lamp at
  // (2.5, 4, -2.4). The searches below start at the first place and one unit under the second, so
  // distance cannot be why they find nothing.
  EXPECT_EQ(point->getPosition3D(), Vec3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(point->getColor(), Color3B(200, 200, 255));
  EXPECT_EQ(spot->getParent(), piece);
  EXPECT_EQ(spot->getPosition3D(), Vec3(0.0f, 4.0f, -2.4f));
  EXPECT_EQ(spot->getColor(), Color3B(255, 200, 150));
  EXPECT_TRUE(point->isEnabled());
  EXPECT_TRUE(spot->isEnabled());
  // Private: no other model is handed them as its nearest lamps.
  EXPECT_EQ(lights->getNearLightNo(engine::LightType::POINT, Vec3(2.5f, 2.0f, 0.0f), false), 0);
  EXPECT_EQ(lights->getNearLightNo(engine::LightType::SPOT, Vec3(2.5f, 3.0f, -2.4f), false), 0);
}

TEST_F(PlatformAndDoorTest, DoorOpensWhenATrainHasStoppedAndClosesAsItLeaves) {
  const Color3B closed(200, 210, 220), open(250, 240, 120);
  readDoor("door", {closed, open});
  game::objHomeDoorImp* door = makeDoor("door");
  ASSERT_NE(door, nullptr);
  EXPECT_NE(dynamic_cast<game::objPutBase*>(door), nullptr);
  expectPanels(door, 0.5f);
  // Both panels share one model, so the second is turned half around to face the other way.
  EXPECT_EQ(door->getPanelB()->getRotation3D(), Vec3(0.0f, 180.0f, 0.0f));
  EXPECT_EQ(door->getColor(), closed);
  ASSERT_NE(sprite(door), nullptr);
  EXPECT_EQ(sprite(door)->getColor(), closed);
  EXPECT_TRUE(sprite(door)->isVisible());

  // The colours are checked before time moves on: they switch with the message itself, while the
  // panels need half a second to slide.
  broadcast<game::msgTrainArrival>();
  EXPECT_EQ(door->getColor(), open);
  EXPECT_EQ(sprite(door)->getColor(), open);
  // Halfway through the slide the panel only has to lie strictly between 0.5 and 1.0, so the test
  // does not depend on how the movement is eased.
  step(0.25f);
  EXPECT_GT(door->getPanelA()->getPosition3D().x, 0.5f);  // on its way
  EXPECT_LT(door->getPanelA()->getPosition3D().x, 1.0f);
  step(0.25f);
  expectPanels(door, 1.0f);
  broadcast<game::msgTrainArrival>();  // already open: stays open
  // Twice the length of a slide, enough for a wrongly restarted movement to show.
  run(1.0f);
  expectPanels(door, 1.0f);

  broadcast<game::msgTrainDeparture>();
  EXPECT_EQ(door->getColor(), closed);
  EXPECT_EQ(sprite(door)->getColor(), closed);
  run(0.5f);
  expectPanels(door, 0.5f);
  // A second departure must leave a closed door closed, just as the second arrival left it open.
  broadcast<game::msgTrainDeparture>();
  run(1.0f);
  expectPanels(door, 0.5f);
}

TEST_F(PlatformAndDoorTest, DoorGoesWithoutMissingPanelsAndSkipsAColourItsModelLacks) {
  // The capture covers both reading the model and building the door, so a message from either step
  // is counted.
  testing::internal::CaptureStderr();
  readDoor("bare-door", {});
  game::objHomeDoorImp* bare = makeDoor("bare-door", false);
  const std::string logged = testing::internal::GetCapturedStderr();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getPanelA(), nullptr);
  EXPECT_EQ(bare->getPanelB(), nullptr);
  // Counts how often the log names the panel model. Two panels are missing, yet one mention is
  // expected, so the lack is reported once per door and not once per panel.
  size_t lines = 0;
  for (size_t at = logged.find("ホームドア板"); at != std::string::npos;
       at = logged.find("ホームドア板", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << logged;
  EXPECT_EQ(bare->getColor(), Color3B::WHITE);  // no colours at all: the model's own white
  // With no panels to slide and no colours to switch to, both messages must pass without effect.
  broadcast<game::msgTrainArrival>();
  broadcast<game::msgTrainDeparture>();
  run(1.0f);
  EXPECT_EQ(bare->getColor(), Color3B::WHITE);

  const Color3B only(90, 80, 70);
  // With a single colour the closed look exists and the open one does not, so an arrival has
  // nothing to change to. The panels do not depend on colours and must still move.
  readDoor("one-colour-door", {only});
  game::objHomeDoorImp* door = makeDoor("one-colour-door");
  ASSERT_NE(door, nullptr);
  broadcast<game::msgTrainArrival>();
  run(0.5f);
  EXPECT_EQ(door->getColor(), only);  // no colour 1: the look stays
  EXPECT_EQ(sprite(door)->getColor(), only);
  EXPECT_TRUE(sprite(door)->isVisible());
  expectPanels(door, 1.0f);  // the panels still open
}

}  // namespace
