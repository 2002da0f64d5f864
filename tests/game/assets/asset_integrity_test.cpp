/*
 * Loads the game's assets through the engine's and the model manager's own readers and checks that
 * what they describe can be built, found or decoded. The AssetTest fixture sets up both asset
 * folders and new managers for each test, so a test has to read the lists it needs before it asks
 * for a model or shader. The names to check come from the loaded lists, from patterns run over the
 * raw text, from fixed tables and from the generator's own file list. The last test uses no
 * fixture: it runs the generator again and compares the bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "engine/base/Mat4.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/AudioProbe.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "gc/Model.h"
#include "game/assets/AssetFixture.h"

namespace {

using stationtest::AssetTest;

// Takes a full path and does not search the asset roots, unlike readAsset. Binary mode keeps the
// bytes as they are, which the audio probe and the byte comparison need. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Every match of the first group of the pattern in the text.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> out;
  // The iterators point at this regex and into the text, so both must live until the loop ends.
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1].str());
  return out;
}

// Depth first, the node itself before its children, so the first match in that order wins. A null
// node gives null, which lets a caller pass on the result of a load directly.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
  if (!node) return nullptr;
  if (node->getName() == name) return node;
  for (engine::Node* child : node->getChildren())
    if (engine::Node* hit = findNamed(child, name)) return hit;
  return nullptr;
}

TEST_F(AssetTest, EveryShaderOfTheListCompilesOnTheDevice) {
  models->setShaderXml("model/shader.xml");
  // The names are taken from the raw text and not from the manager, so a shader that the manager
  // failed to keep shows up as null below.
  std::vector<std::string> names =
      matches(readAsset("model/shader.xml"), "<shader[^>]*name=\"([^\"]*)\"");
  // With no names the loop would check nothing and the test would pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_NE(models->getShader(name), nullptr) << name;
    EXPECT_NE(engine::ProgramCache::instance().getProgram(name), nullptr) << name;
  }
  // These two are asked for by fixed names, so the test fails even when their entries vanish from
  // the list.
  for (const char* painted : {"TRAIN", "TRAIN_EDIT"})
    EXPECT_NE(models->getShader(painted), nullptr) << painted;
}

TEST_F(AssetTest, EveryModelOfEveryListBuildsInEachVariant) {
  loadAllLists();
  int described = 0;
  // The index runs over the models of all lists together, and the first null ends the walk.
  for (int i = 0; const gc::MODEL* m = models->getModel(i); ++i) {
    ++described;
    SCOPED_TRACE(m->id);
    EXPECT_FALSE(m->files.empty());
    EXPECT_NE(models->getShader(m->shader), nullptr) << "shader " << m->shader;
    for (const gc::SPRITE& s : m->sprites)
      EXPECT_TRUE(engine::FileUtils::instance().isFileExist(s.img)) << s.img;
    // Each file of a model is one variant, and its index is what createModel takes. A model with
    // ten files is built ten times, as variants 0 to 9.
    for (size_t v = 0; v < m->files.size(); ++v) {
      gc::Model* model = models->createModel(m->id, static_cast<int>(v));
      ASSERT_NE(model, nullptr) << m->files[v].name;
      if (m->shader == "TRAIN") {
        // Models with this shader are painted from their palette, which the turntable test sends
        // whole to the shader, so every variant needs its own full set of colours.
        EXPECT_GE(model->getPalette().size(), 11u) << m->files[v].name;
      }
      model->release();
    }
  }
  // The walk also ends at once when no list was read, so a minimum count guards against an empty
  // pass.
  EXPECT_GT(described, 40);
}

TEST_F(AssetTest, TheModelsTheStationBuildsOnHaveTheShapesTheirUsersRelyOn) {
  loadAllLists();
  // Measures the first mesh only. The box is copied before the model is released, as the mesh may
  // go with it. A model that cannot be built gives a default box.
  auto box = [&](const std::string& id, int variant) {
    gc::Model* model = models->createModel(id, variant);
    engine::AABB b;
    if (!model) return b;
    b = model->getMeshes().front()->getAABB();
    model->release();
    return b;
  };
  // One expected entry: the number of files, which is the number of variants, and the number of
  // colours. Zero colours means that the count is not checked: "鉄骨アーチ" must have one file and two
  // colours, while "箱影" must have two files and may have any number of colours.
  struct Variants {
    const char* id;
    size_t files;
    size_t colors;
  };
  // Box shadows (platform, object), stencil volumes (window beam, roof), the blinking arches.
  const Variants variants[] = {{"箱影", 2, 0},      {"窓光", 2, 0},       {"ホームドア板", 1, 0},
                               {"改札地面", 1, 0},  {"屋根上部", 1, 0},   {"鉄骨アーチ", 1, 2},
                               {"踏切", 1, 1},      {"ホームドア", 1, 2}, {"空", 1, 0},
                               {"ホーム", 1, 0},    {"線路", 1, 0},       {"人", 10, 0}};
  for (const Variants& v : variants) {
    const gc::MODEL* m = models->getModel(v.id);
    ASSERT_NE(m, nullptr) << v.id;
    EXPECT_EQ(m->files.size(), v.files) << v.id;
    if (v.colors) {
      EXPECT_EQ(m->colors.size(), v.colors) << v.id;
    }
  }
  // Variant 1 is the second file of the model, the roof's volume. It hangs from its origin down to
  // y -1.
  engine::AABB roofSpace = box("窓光", 1);
  EXPECT_FLOAT_EQ(roofSpace.min.x, -0.51f);  // the canopy's ends stay inside its sides
  EXPECT_FLOAT_EQ(roofSpace.max.z, 0.5f);
  EXPECT_FLOAT_EQ(roofSpace.min.y, -1.0f);
  EXPECT_FLOAT_EQ(roofSpace.max.y, 0.0f);
  engine::AABB sky = box("空", 0);
  EXPECT_LT(std::fmax(sky.max.x, sky.max.y), 250.0f) << "the camera's far plane is at 300";
  engine::AABB platform = box("ホーム", 0);
  // Sections are laid edge to edge every 5 units: one centred at x 2.5 ends at 5, where the next,
  // centred at 7.5, begins. Another size would leave gaps or overlaps.
  EXPECT_NEAR(platform.max.x - platform.min.x, 5.0f, 0.01f);
  EXPECT_NEAR(platform.max.z - platform.min.z, 5.0f, 0.01f);
  // The top lands at -0.91 + 0.91 = 0, the height at which the turntable test places gates,
  // benches and people.
  EXPECT_NEAR(platform.max.y, 0.91f, 0.05f) << "placed at y -0.91, its top is the ground line";
  engine::AABB track = box("線路", 0);
  // The track's length runs along its own z axis, so a user who lays it along x has to turn it by
  // 90 degrees.
  EXPECT_NEAR(track.max.z - track.min.z, 5.0f, 0.01f) << "repeated every 5 units";
  engine::AABB canopy = box("屋根上部", 0);
  EXPECT_GT(canopy.max.y, 2.0f);
}

// Turns each entrance point and its direction with the gate, adds the placement, and requires the
// resulting spot to lie on the grid. For the gate at the back edge, z -6.5 and no turn, a point
// and direction that add up to z 1.5 reach -5.0 and pass, while a sum of 0.9 reaches only -5.6 and
// fails.
TEST_F(AssetTest, GateEntrancesReachThePlatformGridFromEveryPlacement) {
  loadAllLists();
  // A station of seven sections: the grid covers x 0..35, z -5..0. A gate stands at either end
  // turned toward the platforms, or at the back edge facing them.
  struct Placement {
    float x, z, turn;
  } placements[] = {{-1.5f, -2.5f, 90}, {36.5f, -2.5f, -90}, {12.0f, -6.5f, 0}};
  // Gates are the models built from a gate mesh: the station's own, those of the gate items
  // (named after their icons) and the two theme gates.
  auto isGateMesh = [](const std::string& file) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that takes in every mesh whose name begins with "kaisatsu".
    return file == "model/bin/gate.c3b" || file.rfind("model/bin/kaisatsu", 0) == 0 ||
           file == "model/bin/haieki01.c3b" || file == "model/bin/ousama01.c3b";
  };
  std::vector<std::string> gates;
  for (int i = 0; const gc::MODEL* m = models->getModel(i); ++i)
    if (!m->files.empty() && isGateMesh(m->files[0].name)) gates.push_back(m->id);
  // Gates are picked by mesh name, so a renamed mesh would drop out of the check unnoticed without
  // this minimum.
  ASSERT_GE(gates.size(), 9u);
  for (const std::string& id : gates) {
    const gc::MODEL* gate = models->getModel(id);
    ASSERT_NE(gate, nullptr) << id;
    // A gate without points would skip the inner loop and pass unchecked.
    ASSERT_FALSE(gate->points.empty()) << id;
    for (const Placement& p : placements)
      for (const gc::MOD_POINT& point : gate->points) {
        ASSERT_TRUE(point.hasDir) << id;
        // The matrix holds only the rotation; the placement's x and z are added afterwards.
        engine::Mat4 turn = engine::Mat4::rotationEulerXYZ(engine::Vec3(0, p.turn, 0));
        engine::Vec3 probe = turn.transformVector(point.xyz) + turn.transformVector(point.dir);
        float x = p.x + probe.x, z = p.z + probe.z;
        // Half a unit of margin is allowed beyond the ends and the back edge, but none at the
        // front, where z must stay below 0.
        EXPECT_TRUE(x > -0.5f && x < 35.5f && z > -5.5f && z < 0.0f)
            << id << " turned " << p.turn << " probes (" << x << ", " << z << ")";
      }
  }
}

TEST_F(AssetTest, EveryGeneratedPictureAndSoundDecodes) {
  std::vector<std::string> files = stationtest::generatedFiles();
  ASSERT_FALSE(files.empty()) << "the generator has not run";
  // Loops must be long enough not to drone; music long enough for the scenes that wait on it.
  const std::set<std::string> loops = {"sound/se/rain1.m4a", "sound/se/mountain1.m4a",
                                       "sound/se/mountain2.m4a", "sound/se/mountain3.m4a",
                                       "sound/se/wave_01.mp3", "sound/se/wave_02.mp3"};
  // Full paths are used so that the generated file itself is decoded, and not an authored file of
  // the same name that a search would find first.
  const std::string root = std::string(STATION_BINARY_DIR) + "/assets/";
  for (const std::string& file : files) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and
    // compare would throw. For "res/ui/gold.png", 15 characters long, the comparison starts at 11.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
      engine::Image image;
      EXPECT_TRUE(image.initWithFile(root + file)) << file;
      EXPECT_GT(image.getWidth(), 0) << file;
    } else if (file.rfind("sound/", 0) == 0) {
      engine::AudioProbeResult probe = engine::probeAudio(readFile(root + file));
      EXPECT_NE(probe.format, engine::AudioFormat::Unknown) << file;
      EXPECT_GT(probe.seconds, 0.05) << file;
      if (loops.count(file)) {
        EXPECT_GT(probe.seconds, 3.0) << file;
      }
      // The limits add up: a piece of music has to pass the general minimum of 0.05 seconds as
      // well as this one.
      if (file.rfind("sound/bgm/", 0) == 0) {
        EXPECT_GE(probe.seconds, 30.0) << file;
      }
    }
  }
}

// These names are fixed here and not read from any list. Each may lie in either asset root, and a
// missing one is reported without stopping the rest.
TEST_F(AssetTest, TheNamedPicturesSoundsAndTextAssetsExist) {
  const char* const named[] = {
      "model/billbord/lightCircle.png", "model/billbord/wave.png", "model/img/sky_cloud.png",
      "model/img/sky_sea2.png", "model/bin/sky003.png", "model/bin/skydome.c3b",
      "img/2d/raid.png", "img/2d/light.png", "img/2d/bikuri.png", "img/2d/umbrella.png",
      "img/2d/finger.png", "img/2d/logo.png", "img/2d/logo_mark300.png", "img/2d/TrainPart0.png",
      "img/2d/TrainPart6.png", "img/default_ptr_rotate.png", "img/chara_men02.png",
      "img/chara_girl01.png", "img/chara_girl02.png", "img/chara_girl03.png",
      "debug/light_bulb.png", "debug/star.png", "debug/door.png", "debug/action.png",
      "debug/flash_light.png", "res/ui/gold.png", "res/ui/hare.png", "res/ui/ame.png",
      "res/ui/st_plain.png", "res/ui/st_mountain.png", "res/ui/st_sea.png", "res/ui/star.png",
      "res/ui/star1.png", "res/ui/star5.png", "res/ui/work50.png", "res/ui/home50.png",
      "res/ui/travel50.png", "res/ui/asobi50.png", "res/ui/inputback.png", "res/ui/Balloon.png",
      "res/ui/bt_off.png", "res/UIPopMessage.csb", "img/effect/GetGold.plist",
      "img/effect/GetPickaxe.plist", "sound/se/push.mp3", "sound/se/rain1.m4a",
      "sound/se/attr.mp3", "sound/se/gold.m4a", "sound/se/gold2.m4a", "sound/se/talk.mp3",
      "sound/se/phone_calling.mp3", "sound/se/wind_01.mp3", "sound/se/mountain1.m4a",
      "sound/se/mountain2.m4a", "sound/se/mountain3.m4a", "sound/se/wave_01.mp3",
      "sound/se/wave_02.mp3", "sound/se/train-pass1.mp3", "sound/se/train-pass2.mp3",
      "sound/se/train-stop1.mp3", "sound/se/train-start2.mp3", "sound/se/train-door1.mp3",
      "sound/se/train-bell1.mp3", "sound/se/clapping_short.mp3", "sound/bgm/main_event.mp3",
      "sound/bgm/ending.mp3", "sound/bgm/event_daily.mp3", "sound/bgm/event_rain.mp3",
      "img/item/kaisatsu01.png", "img/item/ousama04.png", "img/item/menu_theme.png",
      "moji/gold.png", "moji/pickaxe.png", "moji/people.png", "res/UITopLeftBar.csb",
      "res/UITopRightBar.csb", "res/MainBottomRight.csb", "res/MainBottomLeft.csb",
      "res/UIClock.csb"};
  for (const char* name : named) EXPECT_TRUE(engine::FileUtils::instance().isFileExist(name)) << name;
}

TEST_F(AssetTest, EveryLayoutLoadsAndEveryPictureItNamesExists) {
  namespace fs = std::filesystem;
  const fs::path res = fs::path(stationtest::sourceDir()) / "assets";
  int layouts = 0;
  // Only the authored folder is walked for layouts, but the pictures they name may also come from
  // the generated one.
  for (const auto& entry : fs::recursive_directory_iterator(res)) {
    if (entry.path().extension() != ".csb") continue;
    std::string name = fs::relative(entry.path(), res).string();
    SCOPED_TRACE(name);
    ++layouts;
    engine::Node* root = engine::ui::LayoutLoader::instance().load(name);
    ASSERT_NE(root, nullptr) << engine::ui::LayoutLoader::instance().getLastError();
    // The layout is read as text, and every quoted string ending in .png or .jpg counts as a
    // picture. The outer group holds the whole path; the inner one, the extension, is not used.
    for (const std::string& picture :
         matches(readFile(entry.path().string()), "\"([^\"]+\\.(png|jpg))\""))
      EXPECT_TRUE(engine::FileUtils::instance().isFileExist(picture)) << picture;
  }
  EXPECT_GT(layouts, 0);
  engine::Node* pop = engine::ui::LayoutLoader::instance().load("res/UIPopMessage.csb");
  // Checks both that the node exists and that it is a text: findNamed gives null when the name is
  // missing, and the cast gives null for another type.
  EXPECT_NE(dynamic_cast<engine::ui::Text*>(findNamed(pop, "LA_MSG")), nullptr);
}

TEST_F(AssetTest, ParticleDescriptionsLoadWithTheirPictures) {
  for (const char* file : {"img/effect/GetGold.plist", "img/effect/GetPickaxe.plist"}) {
    EXPECT_NE(engine::ParticleSystem::create(file), nullptr) << file;
    // The pattern expects the key and value as quoted strings with a colon and optional spaces
    // between them.
    for (const std::string& picture : matches(readAsset(file), "\"texture\": *\"([^\"]+)\""))
      EXPECT_TRUE(engine::FileUtils::instance().isFileExist(picture)) << picture;
  }
}

TEST(AssetGenerator, MakesTheSameBytesOnEveryRun) {
  const std::string fresh = stationtest::writableDir() + "again";
  const std::string command = std::string(STATION_ASSETGEN) + " " + fresh + " > /dev/null";
  // Only the standard output is dropped, so the generator's error messages still appear when it
  // fails.
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string built = std::string(STATION_BINARY_DIR) + "/assets/";
  std::vector<std::string> files = stationtest::generatedFiles();
  ASSERT_FALSE(files.empty());
  // Comparing inside EXPECT_TRUE makes a failure print the file's name instead of the binary
  // contents of both files.
  for (const std::string& file : files)
    EXPECT_TRUE(readFile(built + file) == readFile(fresh + "/" + file)) << file;
}

}  // namespace
