/*
 * Plays the ending from its call by name to the change of scene, and checks its credits, its staff
 * scene and that missing data does not stop it. The fixture supplies characters, scenery groups,
 * music whose length the test decides and a probe scene registered as the way out. A test arranges
 * what is missing before start(), then steps frames itself or lets roll() do so and collect the
 * credits as text. While the music reports that it is playing, the ending holds on its logo; after
 * that it leaves for the probe.
 */
#include "game/event/Ending01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"

namespace {

using Lines = std::vector<std::string>;

/// A piece of scenery that only stands where it was put.
class objEndingPiece : public game::objBase {
 public:
  // The scenery items below name this class as their program, so each one that the ending places
  // becomes such a piece, and the tests can find it under the 3D node.
  explicit objEndingPiece(const game::objItemArgs& args) { create(args); }
};

/// Stands in for the way back to the station.
class StationProbe : public gc::SceneBase {};

/// Music that plays for as long as the test says.
class TimedMusic : public stationtest::AudioRecorder {
 public:
  // Set when music is asked for and cleared by the test, which thereby chooses the moment the song
  // ends.
  bool playing = false;
  bool plays = true;  ///< false: the music never starts (a missing file)
  // The call is still recorded by the base, so the tests can check the file and the loop flag even
  // when nothing plays.
  void playMusic(const std::string& file, bool loop) override {
    AudioRecorder::playMusic(file, loop);
    playing = plays;
  }
  bool isPlayMusic() override { return playing; }
};

class EndingTest : public stationtest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // The recorder made by the base fixture is a singleton of the same kind, so it has to go
    // before its replacement is created. Afterwards `audio` and `music` point to the same object,
    // which the singletons' teardown deletes.
    delete audio;  // replaced by music with a length
    music = new TimedMusic();
    audio = music;
    zul::NewClass<zul::ManagerImp>("gc::SceneManager");
    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    zul::NewClass<zul::ManagerImp>("gc::LightManager");
    game::EntryObjClass<objEndingPiece, game::objItemArgs>("objEndingPiece");
    // The order matters: the position in this list is the number that roll() prints after a cast
    // credit, with "hero" as 0 and "third" as 3.
    for (const char* id : {"hero", "first", "second", "third"}) {
      game::SYS_CHARA chara;
      chara.id = id;
      chara.img = "img/2d/finger.png";
      data->charas.push_back(chara);
    }
    // Gives the items "空0" and "地面0" to "地面2". Three grounds are needed to tell that the ending
    // picks the third.
    for (auto& [id, count] : std::vector<std::pair<std::string, int>>{{"空", 1}, {"地面", 3}}) {
      game::OBJECT& group = groups[id];
      group.id = id;
      for (int i = 0; i < count; ++i) {
        game::OBJ_ITEM item;
        item.id = id + std::to_string(i);
        item.program = "objEndingPiece";
        group.items.push_back(item);
      }
    }
    // Looks into `groups` at the time of the call, so a test that clears the map makes every later
    // lookup return null.
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      auto found = groups.find(id);
      return found == groups.end() ? nullptr : &found->second;
    };
    status().stationList.resize(1);
    // The registry outlives the test. The entry is saved before the probe takes its place, and
    // TearDown puts it back for the tests that follow.
    savedBack = backSlot();
    gc::EntryCall<gc::SceneBase, StationProbe>("gc::SceneBase", "game::StationChangeScene");
  }
  void TearDown() override {
    backSlot() = savedBack;
    StoryTest::TearDown();
  }

  game::Ending01* start() {
    call("Call_Ending01");
    // The call asks for the scene; a frame has to pass before the ending is expected as the
    // current scene.
    frame();
    auto* ending = dynamic_cast<game::Ending01*>(scenes()->nowScene());
    // An expectation rather than an assertion, because the function returns a value. The callers
    // therefore check for null themselves.
    EXPECT_NE(ending, nullptr);
    return ending;
  }
  static void call(const char* name) { zul::NewArgClass<zul::ClassArgBase>(name); }
  // Returns a reference to the slot itself, so that the same function serves to read the entry and
  // to write it back.
  static gc::CallEntryBase<gc::SceneBase>*& backSlot() {
    return gc::CallEntryMap<gc::SceneBase>::instance().byName("game::StationChangeScene");
  }
  static gc::SceneManager* scenes() { return gc::SceneManager::getReference(); }

  /// Runs the ending until it has left, noting each credit as "role / name" and, for the cast,
  /// which character's picture comes down with it.
  Lines roll(game::Ending01* ending, float seconds = 400.0f) {
    // The ending may leave during any frame, and its texts are still read after that frame. The
    // extra reference keeps it alive until the release at the end.
    ending->retain();
    Lines credits;
    std::string last;
    // The time limit ends the loop if the ending never leaves. 400 s at 0.05 s a frame is at most
    // about 8000 frames.
    for (float t = 0; t < seconds && scenes()->nowScene() == ending; t += kCoarse) {
      frame(kCoarse);
      // Between two credits the text is fully transparent, and what it holds then is not something
      // the player sees.
      if (!ending->getRoleText() || ending->getRoleText()->getOpacity() == 0) continue;
      std::string line =
          ending->getRoleText()->getString() + " / " + ending->getNameText()->getString();
      if (ending->getRoleText()->getString() == "CAST") {
        const auto& sprites = ending->getCharaSprites();
        const int at = ending->getCurrentChara();
        // The index is checked against the list, then the picture for null, then for being
        // visible. Record 2 on show gives "CAST / Hikari #2"; failing any check gives "(no
        // picture)".
        line += at < static_cast<int>(sprites.size()) && sprites[at] && sprites[at]->isVisible()
                    ? " #" + std::to_string(at)
                    : " (no picture)";
      }
      // A credit stays up for many frames and is noted once, when its line differs from the one
      // before. `last` survives the transparent gaps, so fading out adds nothing.
      if (line != last) credits.push_back(line);
      last = line;
    }
    ending->release();
    return credits;
  }

  static constexpr float kCoarse = 0.05f;
  TimedMusic* music = nullptr;
  std::map<std::string, game::OBJECT> groups;
  gc::CallEntryBase<gc::SceneBase>* savedBack = nullptr;
};

TEST_F(EndingTest, TheCreditsRollInOrderAndTheEndingWaitsForItsMusic) {
  game::Ending01* ending = start();
  ASSERT_NE(ending, nullptr);
  // Seen as soon as it is built, even if it is broken off.
  game::GameStatus reread;
  // A second status loads the flags afresh, which shows that the flag was stored and not merely
  // set in the running game.
  reread.loadSystemFlag();
  EXPECT_EQ(reread.getSystemflag("エピローグ"), 1);

  // The music goes on past the credits: the ending holds on the logo until it ends.
  const Lines first = roll(ending, 200.0f);
  EXPECT_EQ(scenes()->nowScene(), ending);
  // A list of exactly one entry: the song was started once, without looping, and never stopped by
  // the ending.
  EXPECT_EQ(music->music, Lines{"music sound/bgm/ending.mp3 once"});
  EXPECT_GT(ending->getLogo()->getOpacity(), 200);
  music->playing = false;
  const Lines rest = roll(ending);
  // Once the song is over the ending leaves without showing another credit.
  EXPECT_TRUE(rest.empty());
  EXPECT_NE(dynamic_cast<StationProbe*>(scenes()->nowScene()), nullptr);

  const std::string song = std::string(" / ") + game::Ending01::kSongTitle;
  // The cast does not follow the record order: it comes as 2, 1, 3 and finally 0. "STAFF / " is a
  // heading whose name is empty.
  EXPECT_EQ(
      first,
      (Lines{"ENDING SONG" + song, std::string("COMPOSER / ") + game::Ending01::kComposer,
             std::string("SINGER / ") + game::Ending01::kSinger, "CAST / Hikari #2",
             "CAST / Nozomi #1", "CAST / Kodama #3", "CAST / The Station Manager #0", "STAFF / ",
             "PROGRAM / VADU", "GRAPHIC / VADU", "SCENARIO / VADU", "ALL / VADU"}));
}

TEST_F(EndingTest, TheStaffStandOverTheSkyAndTheThirdGround) {
  game::Ending01* ending = start();
  ASSERT_NE(ending, nullptr);
  // Held because the loop below keeps asking the ending for its action for up to 4000 * 0.05 = 200
  // s, even if it should leave earlier.
  ending->retain();
  for (int i = 0; i < 4000 && !ending->isAction<game::Ending01::ACT_SCENE5>(); ++i) frame(kCoarse);
  frame(kCoarse);
  std::vector<std::pair<std::string, engine::Vec3>> placed;
  for (engine::Node* child : manager->get3DNode()->getChildren())
    if (auto* piece = dynamic_cast<game::objBase*>(child))
      placed.push_back({piece->getSTATION_OBJ().item.id, piece->getPosition3D()});
  // Exactly two pieces, so the first two grounds must not be standing there as well.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].first, "空0");
  EXPECT_EQ(placed[0].second, engine::Vec3(50, 0, 0));
  EXPECT_EQ(placed[1].first, "地面2");
  EXPECT_EQ(placed[1].second, engine::Vec3(0, -1, 0));
  // A camera draws just the nodes whose mask matches its flag, so a piece without this mask would
  // stand in place unseen.
  for (engine::Node* child : manager->get3DNode()->getChildren())
    EXPECT_EQ(child->getCameraMask(), game::objBase::kCameraMask);
  game::CameraManager* camera = game::CameraManager::getReference();
  EXPECT_EQ(camera->getLookPos(), engine::Vec3(50, 0, -20));
  EXPECT_EQ(camera->getLookLen(), 20.0f);
  ending->release();
}

TEST_F(EndingTest, MissingCharactersAndSceneryAreLeftOutAndTheEndingStillFinishes) {
  // Records 0 and 1 remain. Nozomi, who uses record 1, keeps her picture, while Hikari, who uses
  // record 2, has a credit without one.
  data->charas.resize(2);  // records 2 and 3 are missing
  groups.clear();
  // With no song playing, nothing holds the ending after its last credit.
  music->plays = false;
  engine::setLogLevel(engine::LogLevel::Warning);
  // Capturing begins before the ending is built, so that complaints made during its construction
  // are caught too.
  testing::internal::CaptureStderr();
  game::Ending01* ending = start();
  ASSERT_NE(ending, nullptr);
  const Lines credits = roll(ending);
  const std::string said = testing::internal::GetCapturedStderr();
  // The log level is shared by the whole program, so it is set back for the tests that follow.
  engine::setLogLevel(engine::LogLevel::Info);

  EXPECT_NE(dynamic_cast<StationProbe*>(scenes()->nowScene()), nullptr);
  EXPECT_NE(std::find(credits.begin(), credits.end(), "CAST / Hikari (no picture)"), credits.end());
  EXPECT_NE(std::find(credits.begin(), credits.end(), "CAST / Nozomi #1"), credits.end());
  // Each missing group and record has to be named in the log, so that a gap in the data can be
  // found although the ending plays on.
  EXPECT_NE(said.find("空"), std::string::npos) << said;
  EXPECT_NE(said.find("地面"), std::string::npos) << said;
  EXPECT_NE(said.find("record 3"), std::string::npos) << said;
}

TEST_F(EndingTest, WithoutItsPicturesTheEndingStillFinishes) {
  // No asset at all: the logo, the characters and the font are missing.
  engine::FileUtils::instance().setAssetRoots({stationtest::writableDir()});
  music->plays = false;
  game::Ending01* ending = start();
  ASSERT_NE(ending, nullptr);
  (void)roll(ending);  // the credits themselves are checked above
  // Reaching the probe is the whole check here: without pictures or font the ending must neither
  // stop nor hang.
  EXPECT_NE(dynamic_cast<StationProbe*>(scenes()->nowScene()), nullptr);
}

}  // namespace
