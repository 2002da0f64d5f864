/// @file Fixture for the tests of passenger groups and waiting crowds: a small station whose
/// path network the game manager builds from facilities standing behind its back row, the
/// "お客さん" passengers, seeded generators and helpers that make groups and step them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"
#include "game/PassengerStandIns.h"
#include "game/data/UseIdList.h"
#include "game/obj/WorldFixture.h"
#include "game/obj/objCharaImp.h"
#include "game/obj/objCharaWaitImp.h"
#include "zul/PassMoveSystem.h"

namespace stationtest {

/// A facility that counts the uses it paid for, without their effects.
class objTestUse : public game::objPutBase {
 public:
  explicit objTestUse(const game::objRecordArgs& args) { create(args); }
  void useItemPlay() override { ++plays; }
  int plays = 0;
};

class CharaTest : public WorldPartsTest {
 protected:
  using Vec3 = engine::Vec3;

  /// Grid width of the station: 10 columns, one car whose doors are at points 3 and 0.
  static constexpr int kHomeNum = 2;
  static constexpr int kWidth = 5 * kHomeNum;
  static constexpr float kStandZ = -5.5f;
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    WorldPartsTest::SetUp();
    game::EntryObjClass<objTestUse, game::objRecordArgs>("objTestUse");
    for (const char* use : {"無", "扉", "出", "照", "柵", "休", "飲", "便", "店", "食", "案", "電"})
      data->addUseID(use);
    status->getNowStation().homeNum = kHomeNum;
    status->time = 720.0f;
    status->weather = 0;
    guestMesh();
    box("stand.glb", {-0.05f, 0.0f, -0.05f}, {0.05f, 1.0f, 0.05f});
    box("wall.glb", {-0.3f, 0.0f, -0.3f}, {0.3f, 1.0f, 0.3f});
    // Ten passenger variants; a stand with one entrance point on its spot that reaches a unit
    // toward the platforms.
    readModels("model/chara.xml",
               "<model id=\"guest\">" + guestFiles() +
                   "<shader name=\"unlit\"/></model>"
                   "<model id=\"stand\"><file name=\"stand.glb\"/><shader name=\"unlit\"/>"
                   "<point xyz=\"0,0,0\" dir=\"0,0,1\"/></model>" +
                   model("wall", "wall.glb"));
    guests.id = "お客さん";
    for (int i = 0; i < 10; ++i) {
      game::OBJ_ITEM guest;
      guest.id = "guest" + std::to_string(i);
      guest.program = "objChara";
      guest.model = "guest";
      guest.modelNo = i;
      guests.items.push_back(guest);
    }
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == "お客さん" ? &guests : nullptr;
    };
    seed(1u);
  }
  void TearDown() override {
    kept.clear();
    manager->finishPassUpdate();
    WorldPartsTest::TearDown();
  }

  /// The passengers' box, with two triangles more than the other boxes so that their draws
  /// stand out (kGuestIndices indices).
  static void guestMesh() {
    enginetest::GltfBuilder b;
    enginetest::GltfBuilder::Primitive p = enginetest::GltfBuilder::box(0.3f, 1.0f, 0.3f, true);
    for (size_t i = 1; i < p.positions.size(); i += 3) p.positions[i] += 0.5f;
    for (int k = 0; k < 6; ++k) p.indices.push_back(p.indices[static_cast<size_t>(k)]);
    b.meshes.push_back({p});
    writeAsset("guest.glb", b.glb());
  }
  static constexpr unsigned kGuestIndices = 42;
  /// One mesh variant per passenger.
  static std::string guestFiles() {
    std::string files;
    for (int i = 0; i < 10; ++i) files += "<file name=\"guest.glb\"/>";
    return files;
  }
  /// Draws of passengers in the frame just drawn.
  std::vector<engine::RecordingGLDevice::Draw> guestDrawsOfAFrame() {
    const size_t before = gl().draws().size();
    frame(kDt);
    std::vector<engine::RecordingGLDevice::Draw> out;
    for (size_t i = before; i < gl().draws().size(); ++i)
      if (gl().draws()[i].count == kGuestIndices) out.push_back(gl().draws()[i]);
    return out;
  }
  /// The draws of the passengers of the frame just drawn that carry the members of groups, and
  /// where each member stood in them (the translation of its place): a group's members are
  /// copies of its mesh mapped to world space, so the places are read back from the copies'
  /// first corners.
  struct MemberDraws {
    std::vector<engine::RecordingGLDevice::Draw> draws;
    std::vector<engine::Vec3> places;
  };
  MemberDraws memberDrawsOfAFrame(const game::objCharaImp& group) {
    const size_t before = gl().draws().size();
    frame(kDt);
    const engine::MeshData& mesh = group.getMeshByIndex(0)->getMeshData();
    engine::Mat4 turn = group.getNodeToWorldTransform();
    turn.m[12] = turn.m[13] = turn.m[14] = 0.0f;
    const engine::Vec3 corner =
        turn.transformPoint(engine::Vec3(mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]));
    const size_t vertexBytes = mesh.vertices.size() * sizeof(float);
    MemberDraws out;
    for (size_t i = before; i < gl().draws().size(); ++i) {
      const engine::RecordingGLDevice::Draw& d = gl().draws()[i];
      if (d.count <= 0 || d.count % kGuestIndices != 0) continue;
      const auto copies = static_cast<size_t>(d.count) / kGuestIndices;
      for (const auto& a : d.attributes) {
        if (a.name != engine::GLProgram::ATTRIBUTE_POSITION) continue;
        const std::vector<unsigned char>* bytes = gl().bufferContents(a.buffer);
        if (!bytes || bytes->size() != copies * vertexBytes) continue;
        out.draws.push_back(d);
        for (size_t c = 0; c < copies; ++c) {
          float p[3];
          std::memcpy(p, bytes->data() + c * vertexBytes + a.offset, sizeof p);
          out.places.push_back(engine::Vec3(p[0], p[1], p[2]) - corner);
        }
      }
    }
    return out;
  }
  /// The model matrix a draw was made with.
  static const std::vector<float>& matrixOf(const engine::RecordingGLDevice::Draw& d) {
    return d.modelMatrix;
  }

  /// Every generator the passengers draw from.
  void seed(std::uint32_t s) {
    game::objCharaImp::random().seed(s);
    game::objCharaWaitImp::random().seed(s + 1);
    zul::PassMoveSystem::random().seed(s + 2);
    manager->seedPassRandom(s + 3);
  }

  /// A facility of a use behind the back row at x; its point lies on its spot and links to the
  /// back-row point in front of it.
  objTestUse* stand(const std::string& use, float x, float capacity = 1.0f, int star = 1,
                    Vec3 rotation = {}, float prg2 = 0.0f) {
    item("stand", "objTestUse");
    game::OBJ_ITEM& it = *items.back();
    it.use = game::UseIdList::getUseID(use);
    it.prgVal1 = capacity;
    it.prgVal2 = prg2;
    it.star = star;
    game::STATION_OBJ record;
    record.item = it;
    return dynamic_cast<objTestUse*>(game::NewObjClass(
        "objTestUse",
        game::objRecordArgs{&record, manager->get3DNode(), Vec3(x, 0.0f, kStandZ), rotation}));
  }
  /// A box that blocks the ways it stands in; it has no point of its own.
  game::objPutBase* wall(float x, float z) {
    game::STATION_OBJ record;
    record.item = item("wall", "objTestPut");
    return dynamic_cast<game::objPutBase*>(game::NewObjClass(
        "objTestPut", game::objRecordArgs{&record, manager->get3DNode(), Vec3(x, 0.0f, z), {}}));
  }
  void build() {
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
  }
  /// The network point a facility added.
  static int pointOf(game::objPutBase* facility) {
    return facility->getSTATION_OBJ().passIndexs.at(0);
  }
  int door() { return manager->getPass("扉").back(); }

  game::objCharaImp* group(Vec3 at, int size, int mode, int target, Vec3 rotation = {},
                           int guest = 0) {
    game::objCharaArgs args;
    args.item = &guests.items[static_cast<size_t>(guest)];
    args.parent = manager->get3DNode();
    args.position = at;
    args.rotation = rotation;
    args.num = size;
    args.kind = mode;
    args.target = target;
    auto* made = dynamic_cast<game::objCharaImp*>(game::NewObjClass("objChara", args));
    kept.emplace_back(made);  // readable after it closes
    return made;
  }
  /// A boarding group at a gate's exit point, bound for the door.
  game::objCharaImp* boarding(game::objPutBase* gate, int size = 1) {
    return group(gate->getPosition3D(), size, game::objCharaImp::kBoarding, door());
  }

  /// A boarding group at the gate whose plan begins with the point: with one facility in
  /// reach a plan keeps it about every other time.
  game::objCharaImp* visitor(game::objPutBase* gate, int point, int size = 1) {
    for (int tries = 0; tries < 64; ++tries) {
      game::objCharaImp* g = boarding(gate, size);
      step(kDt);
      step(kDt);
      if (g->getItinerary().size() > 1 && g->getItinerary().front().point == point) return g;
      g->close();
    }
    return nullptr;
  }

  static std::vector<game::objCharaWait*> crowds() {
    std::vector<game::objCharaWait*> out;
    for (game::objCharaWait& c : game::objCharaWait::List::instance())
      if (!c.isClosed()) out.push_back(&c);
    return out;
  }
  /// Steps until the group has closed, or seconds have passed; the time it took.
  static float runUntilClosed(game::objCharaImp* g, float seconds) {
    float t = 0.0f;
    for (; t < seconds && !g->isClosed(); t += kDt) step(kDt);
    return t;
  }
  static void runFor(float seconds) { run(seconds, kDt); }
  static std::string actionOf(game::objCharaImp* g) {
    const call::Action* act = g->currentAction();
    return act ? act->name : "";
  }
  /// Steps until the group runs the named action, or seconds have passed.
  static bool runUntilAction(game::objCharaImp* g, const std::string& name, float seconds) {
    for (float t = 0.0f; t < seconds && !g->isClosed(); t += kDt) {
      if (actionOf(g) == name) return true;
      step(kDt);
    }
    return actionOf(g) == name;
  }

  game::OBJECT guests;
  std::vector<engine::RefPtr<game::objCharaImp>> kept;
};

}  // namespace stationtest
