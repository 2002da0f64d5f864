/// @file The path-network overlay over the running station: its links, point icons and numbers,
/// the billboards on the lights, its rebuild on the play mode and what its removal takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StationRun.h"
#include "devtools/plugDebugModeImp.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/three/BillBoard.h"
#include "engine/ui/Text.h"
#include "gc/GcLight.h"
#include "gc/Model.h"

namespace {

using game::plugDebugModeImp;

/// The line node's vertices, which it keeps to itself.
struct LinePeek : engine::DrawNode3D {
  static std::vector<Vertex>& of(engine::DrawNode3D* node) {
    return (node->*(&LinePeek::vertices))();
  }
};

class DebugOverlayTest : public devtest::StationRun {
 protected:
  game::GameManager& manager() { return *game::GameManager::getReference(); }
  /// Four points: a door, another door, a facility's point, a plain point; the doors linked
  /// both ways, the facility's point to the plain one only one way.
  void network() {
    zul::PassData& pass = manager().getPassData();
    pass.create(4);
    const float xs[] = {0, 2, 4, 6};
    for (float x : xs) pass.addPosition(zul::math::Vector3{x, 0.0f, -1.0f}, 0.5f);
    const int door = data().getUseID("扉");
    pass.setLink(0, 1);
    pass.setLinkForward(2, 3);
    for (int i = 0; i < 4; ++i)
      const_cast<zul::PASS_POINTDATA&>(pass.getPoint(i)).attribute =
          i < 2 ? door : (i == 2 ? 12345 : 0);
    manager().setPassBitFlg(0, 0);
    manager().setPassBitFlg(1, 0);
    manager().addPassBitLight(0);
  }
  plugDebugModeImp* overlay() {
    return dynamic_cast<plugDebugModeImp*>(station()->getChildByName(plugDebugModeImp::kName));
  }
  plugDebugModeImp* add() {
    auto* made = dynamic_cast<plugDebugModeImp*>(
        zul::NewArgClass<game::plugBase>(plugDebugModeImp::kName, static_cast<void*>(station())));
    EXPECT_NE(made, nullptr);
    if (made) station()->addChild(made);
    return made;
  }
  static std::string file(engine::Sprite* sprite) {
    return engine::TextureCache::instance().getNameForTexture(sprite->getTexture());
  }
  static size_t lightChildren() {
    size_t n = 0;
    gc::GcPointLight::LiveList::instance().forEach(
        [&](gc::GcPointLight& l) { n += l.getChildrenCount(); });
    gc::GcSpotLight::LiveList::instance().forEach(
        [&](gc::GcSpotLight& l) { n += l.getChildrenCount(); });
    return n;
  }
};

TEST_F(DebugOverlayTest, LinksPointsAndNumbersLieOnTheGround) {
  network();
  plugDebugModeImp* o = add();
  ASSERT_NE(o, nullptr);
  // The two-way link shows green with a red twin; the one-way link in one colour.
  auto& v = LinePeek::of(o->getLines());
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].color, engine::Color4B(0, 255, 0, 255));
  EXPECT_EQ(v[2].color, engine::Color4B(255, 0, 0, 255));
  EXPECT_NEAR(v[2].position.x, 2.1f, 1e-5f);
  EXPECT_NEAR(v[2].position.z, -0.9f, 1e-5f);
  EXPECT_EQ(v[4].color, engine::Color4B(0, 255, 0, 255));

  std::vector<std::string> icons, numbers;
  for (engine::Node* child : o->getRoot()->getChildren()) {
    EXPECT_EQ(child->getCameraMask(), 2);
    if (auto* t = dynamic_cast<engine::ui::Text*>(child))
      numbers.push_back(t->getString());
    else if (auto* s = dynamic_cast<engine::Sprite*>(child))
      icons.push_back(file(s));
  }
  // A door's point shows the bulb while its light bit is set and the door otherwise.
  EXPECT_EQ(icons, (std::vector<std::string>{"debug/light_bulb.png", "debug/door.png",
                                             "debug/action.png", "debug/star.png"}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(DebugOverlayTest, WithoutPointsOnlyTheCursorAndTheLightBillboardsShow) {
  manager().getPassData().create(0);
  const size_t before = lightChildren();
  plugDebugModeImp* o = add();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->getRoot()->getChildrenCount(), 2u);
  EXPECT_NE(dynamic_cast<gc::Model*>(o->getRoot()->getChildren().front()), nullptr);
  EXPECT_EQ(o->getLines()->getLineCount(), 0u);
  size_t lights = 0, boards = 0;
  gc::GcPointLight::LiveList::instance().forEach([&](gc::GcPointLight& l) {
    ++lights;
    for (engine::Node* c : l.getChildren())
      if (auto* b = dynamic_cast<engine::BillBoard*>(c); b && file(b) == "debug/light_bulb.png")
        ++boards;
  });
  gc::GcSpotLight::LiveList::instance().forEach([&](gc::GcSpotLight& l) {
    ++lights;
    for (engine::Node* c : l.getChildren())
      if (auto* b = dynamic_cast<engine::BillBoard*>(c); b && file(b) == "debug/flash_light.png")
        ++boards;
  });
  EXPECT_EQ(boards, lights);
  EXPECT_EQ(lightChildren(), before + lights);
}

TEST_F(DebugOverlayTest, ThePlayModeRebuildsItAndItsRemovalClearsTheLights) {
  network();
  plugDebugModeImp* first = add();
  ASSERT_NE(first, nullptr);
  frames(2);
  manager().getPassData().create(0);
  send(game::msgStationMode());
  EXPECT_EQ(overlay(), first);  // not inside the broadcast
  frame();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_NE(overlay(), first);
  EXPECT_EQ(overlay()->getLines()->getLineCount(), 0u);
  // A child a light had of its own goes with the overlay too.
  bool given = false;
  gc::GcPointLight::LiveList::instance().forEach([&](gc::GcPointLight& l) {
    if (!given) l.addChild(engine::Node::create());
    given = true;
  });
  station()->removeChildByName(plugDebugModeImp::kName, true);
  frames(2);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(lightChildren(), 0u);
}

}  // namespace
