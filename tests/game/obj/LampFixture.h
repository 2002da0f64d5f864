/// @file Fixture for the tests of lit fixtures: box models with their own point and spot lights,
/// one decoration sprite and two (or three) colours, and the state of a lamp at a glance.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/StationObjectFixture.h"
#include "game/obj/Lamp.h"
#include "game/scene/GameMessage.h"
#include "gc/GcLight.h"
#include "gc/ModelManager.h"
#include "zul/MessageSender.h"

namespace stationtest {

class LampTest : public StationObjectTest {
 protected:
  static constexpr const char* kPointRgb = "200,100,50";
  static constexpr const char* kSpotRgb = "50,100,200";
  inline static const engine::Color3B kPoint{200, 100, 50};
  inline static const engine::Color3B kSpot{50, 100, 200};
  inline static const engine::Color3B kDay{255, 255, 255};
  inline static const engine::Color3B kNight{255, 200, 100};
  inline static const engine::Color3B kThird{10, 20, 30};

  void SetUp() override {
    StationObjectTest::SetUp();
    readShaders(shader("unlit", "") + shader("lit", "AMB,DIR,POI,SPO"));
    writePng("glow.png");
    const std::string point =
        std::string("<pointLight renge=\"3\" rgba=\"") + kPointRgb + "\" pos=\"0,2,0\"/>";
    const std::string spot = std::string("<spotLight renge=\"4\" rgba=\"") + kSpotRgb +
                             "\" pos=\"0,2,0\" dir=\"0,-1,0\" in=\"0.5\" out=\"0.8\"/>";
    const std::string sprite = "<sprites img=\"glow.png\" pos=\"0,2,0\" rgba=\"255,255,255,255\"/>";
    const std::string two = "<color rgba=\"255,255,255,255\"/><color rgba=\"255,200,100,255\"/>";
    const std::string three = two + "<color rgba=\"10,20,30,255\"/>";
    readModels("model/lamps.xml", lamp("lamp", point + spot + sprite + two) +
                                      lamp("pointLamp", point + sprite + two) +
                                      lamp("spotLamp", spot + sprite + two) +
                                      lamp("threeColours", point + spot + sprite + three) +
                                      lamp("dark", sprite + two) + lamp("nearLit", two));
  }

  static std::string lamp(const std::string& id, const std::string& parts) {
    return "<model id=\"" + id + "\"><file name=\"unit.glb\"/><shader name=\"lit\"/>" + parts +
           "</model>";
  }

  /// A fixture of that class and model, placed in the station at the clock's current minute.
  gc::Model* make(const std::string& program, const std::string& model = "lamp",
                  engine::Vec3 at = {1.0f, 0.0f, -2.0f}) {
    return makeRecord(program, model, at);
  }

  template <class Msg>
  static void broadcast() {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(Msg());
  }
  void night() {
    status->time = 1200.0f;
    broadcast<game::msgNightCall>();
  }
  void morning() {
    status->time = 420.0f;
    broadcast<game::msgMorningCall>();
  }

  /// Actions, scheduled ticks and the models' own steps for that long, in frames of dt.
  void run(float seconds, float dt = 0.01f) {
    for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) {
      gc::ModelManager::getReference()->execute(dt);
      frame(dt);
    }
  }

  static engine::Node* sprite(gc::Model* model) {
    for (engine::Node* child : model->getChildren())
      if (child->getTag() == gc::Model::SPRITE_TAG) return child;
    return nullptr;
  }

  /// What a player sees of a lamp: its own lights, its sprite and the model colour.
  struct LampState {
    bool point;
    bool spot;
    bool sprites;
    engine::Color3B colour;
  };
  static LampState state(gc::Model* model) {
    gc::GcPointLight* p = game::lamp::pointLight(*model);
    gc::GcSpotLight* s = game::lamp::spotLight(*model);
    engine::Node* decoration = sprite(model);
    return {p && p->isEnabled(), s && s->isEnabled(), decoration && decoration->isVisible(),
            model->getColor()};
  }
};

}  // namespace stationtest
