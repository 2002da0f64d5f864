/// @file Fixture for the train tests: a station of a chosen length with its path network and an
/// exit or none, car models whose three variants differ in length and carry a palette, the
/// passenger group with stand-in passenger classes that remember how they were made, a hearer
/// of the train broadcasts and the recording audio.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/three/GltfBuilder.h"
#include "game/RecordingAudio.h"
#include "game/StationObjectFixture.h"
#include "game/data/UseIdList.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"
#include "zul/MessageSender.h"

namespace stationtest {

/// How one alighting group was made: the class (K of objTestAlight<K>) and its arguments.
struct Alighted {
  int kind = -1;
  std::string item;
  engine::Vec3 position;
  engine::Vec3 rotation;
  int num = 0;
  int boarding = -1;
  int target = -1;
};

inline std::vector<Alighted>& alighted() {
  static std::vector<Alighted> made;
  return made;
}

/// A passenger group class that only remembers its arguments; it joins nothing and is gone at
/// the end of the frame.
template <int K>
class objTestAlight : public game::objBase {
 public:
  explicit objTestAlight(const game::objCharaArgs& a) {
    alighted().push_back({K, a.item->id, a.position, a.rotation, a.num, a.kind, a.target});
  }
};

/// Hears the arrival and departure broadcasts, in order.
class TrainHearer : public game::GameMessage {
 public:
  TrainHearer() {
    registMessage<TrainHearer, game::msgTrainArrival>();
    registMessage<TrainHearer, game::msgTrainDeparture>();
  }
  void message(game::msgTrainArrival&) { heard.push_back("arrival"); }
  void message(game::msgTrainDeparture&) { heard.push_back("departure"); }
  std::vector<std::string> heard;
};

class TrainTest : public StationObjectTest {
 protected:
  // Car lengths of the three variants, so that a car's mesh tells which one it is.
  static constexpr float kHeadLength = 10.0f;
  static constexpr float kMiddleLength = 12.0f;
  static constexpr float kTailLength = 11.0f;

  void SetUp() override {
    StationObjectTest::SetUp();
    alighted().clear();
    // The receiver lists start afresh with the base library: the hearer joins after that.
    hearerOwned = std::make_unique<TrainHearer>();
    audio = new RecordingAudio();  // the singletons' teardown deletes it
    for (const char* use : {"無", "扉", "出"}) data->addUseID(use);
    registerAlights<0, 1, 2, 3, 4, 5, 6, 7, 8, 9>();
    for (int i = 0; i < 10; ++i) {
      game::OBJ_ITEM guest;
      guest.id = "guest" + std::to_string(i);
      guest.program = "objTestAlight" + std::to_string(i);
      guest.modelNo = i;
      guests.items.push_back(guest);
    }
    guests.id = "お客さん";
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == guests.id ? &guests : nullptr;
    };

    readShaders(shader("unlit", "") + shader("TRAIN", "AMB,DIR") +
                shader("TRAIN_EDIT", "AMB,DIR,POI"));
    carFile("head.glb", kHeadLength, palette(11));
    carFile("middle.glb", kMiddleLength, palette(11));
    carFile("tail.glb", kTailLength, palette(11));
    box("post.glb", {-0.05f, 0.0f, -0.05f}, {0.05f, 1.0f, 0.05f});
    const std::string cars =
        "<file name=\"head.glb\"/><file name=\"middle.glb\"/><file name=\"tail.glb\"/>";
    readModels("model/trains.xml",
               "<model id=\"painted\">" + cars + "<shader name=\"TRAIN\"/></model>"
               "<model id=\"plain\">" + cars + "<shader name=\"unlit\"/></model>"
               "<model id=\"窓光\"><file name=\"unit.glb\"/><shader name=\"unlit\"/></model>"
               "<model id=\"post\"><file name=\"post.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"0,0,0\" dir=\"0,0,-1\"/></model>");
  }
  void TearDown() override {
    releaseWorker = true;
    manager->finishPassUpdate();
    hearerOwned.reset();
    StationObjectTest::TearDown();
  }

  template <int... K>
  static void registerAlights() {
    (game::EntryObjClass<objTestAlight<K>, game::objCharaArgs>("objTestAlight" +
                                                               std::to_string(K)),
     ...);
  }

  /// Colour word i: red 10 + i, green 20 + i, blue 30 + i, alpha 128.
  static std::vector<uint32_t> palette(int count) {
    std::vector<uint32_t> words;
    for (int i = 0; i < count; ++i)
      words.push_back((10u + i) | (20u + i) << 8 | (30u + i) << 16 | 128u << 24);
    return words;
  }
  /// A car mesh from z = -length (its back) to 0 (its front), 2.6 wide, with the trailer.
  static void carFile(const std::string& file, float length, const std::vector<uint32_t>& words,
                      const std::string& trailer = std::string()) {
    enginetest::GltfBuilder b;
    enginetest::GltfBuilder::Primitive p = enginetest::GltfBuilder::box(1, 1, 1, true);
    for (size_t i = 0; i < p.positions.size(); i += 3) {
      p.positions[i] = p.positions[i] > 0 ? 1.3f : -1.3f;
      p.positions[i + 1] = p.positions[i + 1] > 0 ? 3.3f : 0.9f;
      p.positions[i + 2] = p.positions[i + 2] > 0 ? 0.0f : -length;
    }
    b.meshes.push_back({p});
    writeAsset(file, b.glb() + (words.empty() ? trailer
                                              : enginetest::GltfBuilder::paletteTrailer(words)));
  }

  /// The current station's platform segments and exits (grid columns); the path network is
  /// built for them.
  void station(int homeNum, const std::vector<int>& exits = {}) {
    status->getNowStation().homeNum = homeNum;
    for (int column : exits) exitAt(column);
    buildNetwork();
  }
  void buildNetwork() {
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
  }
  /// An exit whose point lies just in front of grid column c (reached from row 0).
  void exitAt(int column) {
    item("post", "objTestPut");
    items.back()->use = game::UseIdList::getUseID("出");
    game::STATION_OBJ record;
    record.item = *items.back();
    const engine::Vec3 at(column + 0.5f, 0.0f, 0.5f);
    ASSERT_NE(game::NewObjClass("objTestPut",
                                game::objRecordArgs{&record, manager->get3DNode(), at, {}}),
              nullptr);
  }

  /// The item of a train of that model.
  const game::OBJ_ITEM& trainItem(const std::string& model = "painted") {
    return item(model, "objTrain");
  }
  template <class T>
  T* make(const char* name, const std::string& model, int value) {
    return dynamic_cast<T*>(game::NewObjClass(
        name, game::objTrainArgs{&trainItem(model), manager->get3DNode(), value}));
  }

  /// One model step of dt.
  void step(float dt = 1.0f / 60.0f) { models->execute(dt); }
  /// Model steps until the condition holds (true) or the seconds run out (false).
  template <class F>
  bool stepUntil(F condition, float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds; t += dt) {
      if (condition()) return true;
      step(dt);
    }
    return condition();
  }

  template <class Msg>
  static void broadcast(Msg msg = Msg()) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  static void timeAway(double seconds) {
    gc::sysTimeGoes msg(seconds);
    call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(msg);
  }

  /// Names of the sounds played so far.
  std::vector<std::string> sounds() const {
    std::vector<std::string> files;
    for (const RecordingAudio::Played& p : audio->played) files.push_back(p.file);
    return files;
  }

  /// The 3D camera looking down on the station's platforms from in front.
  void cameraOnStation(float homeNum) {
    engine::Camera* camera = manager->get3DCamera();
    const float middle = homeNum * 2.5f;
    camera->setPosition3D(engine::Vec3(middle, 25.0f, 30.0f));
    camera->lookAt(engine::Vec3(middle, 0.0f, -2.5f));
  }

  RecordingAudio* audio = nullptr;
  game::OBJECT guests;
  std::unique_ptr<TrainHearer> hearerOwned;
  TrainHearer& hearer() { return *hearerOwned; }
  /// Lets a held path worker finish; TearDown sets it.
  std::atomic<bool> releaseWorker{false};
};

}  // namespace stationtest
