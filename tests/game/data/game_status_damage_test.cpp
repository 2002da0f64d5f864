/// @file Damaged save files and failed or killed saves, through the real load path: the game is
/// always kept, the set on disk stays one generation, and the player is told.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "core/PrefsFile.h"
#include "core/SaveSet.h"
#include "game/data/SaveNotice.h"
#include "support/FileSizeLimit.h"
#include "support/StationTest.h"

namespace {

namespace fs = std::filesystem;
using statustest::FakeMaster;

std::string path(const std::string& name) { return stationtest::writableDir() + name; }

// Ways a file is found damaged; each leaves something other than what was written.
using Damage = std::function<void(const std::string& file)>;

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

Damage cutTo(double part) {
  return [part](const std::string& file) {
    const std::string bytes = bytesOf(file);
    writeBytes(file, bytes.substr(0, static_cast<std::size_t>(bytes.size() * part)));
  };
}

Damage flipAt(double part) {
  return [part](const std::string& file) {
    std::string bytes = bytesOf(file);
    bytes[std::min(bytes.size() - 1, static_cast<std::size_t>(bytes.size() * part))] ^= 0x10;
    writeBytes(file, bytes);
  };
}

const std::pair<const char*, Damage> kDamages[] = {
    {"cut to one byte", [](const std::string& f) { writeBytes(f, bytesOf(f).substr(0, 1)); }},
    {"cut in half", cutTo(0.5)},
    {"cut by one byte",
     [](const std::string& f) {
       const std::string b = bytesOf(f);
       writeBytes(f, b.substr(0, b.size() - 1));
     }},
    {"zero length", [](const std::string& f) { writeBytes(f, ""); }},
    {"a bit flipped in the header", flipAt(0.0)},
    {"a bit flipped in the middle", flipAt(0.5)},
    {"a bit flipped at the end", flipAt(1.0)},
    {"random bytes", [](const std::string& f) { writeBytes(f, std::string(300, '\xA7')); }},
    {"a folder in its place",
     [](const std::string& f) {
       fs::remove(f);
       fs::create_directory(f);
     }},
    {"a huge sparse file",
     [](const std::string& f) {
       const int fd = ::open(f.c_str(), O_WRONLY | O_TRUNC);
       ASSERT_GE(fd, 0);
       ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
       ::close(fd);
     }},
    {"missing", [](const std::string& f) { fs::remove(f); }},
};

const char* const kKinds[] = {"hrut.sys", "st000.hru", "st001.hru", "hrut.ito",
                              "hrut.syf", "hrut.evf",  "hrut.cpl"};

class SaveDamage : public ::testing::Test {
 protected:
  void SetUp() override { game::savenotice::reset(); }
  void TearDown() override {
    core::SaveSet::setStepHook(nullptr);
    game::savenotice::reset();
  }

  // Writes generation g of the whole game as one set.
  void saveGeneration(int generation) {
    game::GameStatus g;
    g.setMasterData(master.data());
    statustest::fillRich(g, master, generation);
    core::SaveSet set;
    ASSERT_TRUE(statustest::saveAll(g));
    ASSERT_TRUE(g.commitSaves(set));
  }

  void clearFolder() {
    for (const auto& entry : fs::directory_iterator(stationtest::writableDir()))
      fs::remove_all(entry.path());
  }

  FakeMaster master;
};

TEST_F(SaveDamage, AFileOfTheLastSetDamagedLoadsThePreviousSetWhole) {
  for (const char* kind : kKinds) {
    for (const auto& [what, damage] : kDamages) {
      SCOPED_TRACE(std::string(kind) + ": " + what);
      clearFolder();
      game::savenotice::reset();
      saveGeneration(1);
      saveGeneration(2);
      damage(path(kind));

      game::GameStatus g;
      g.setMasterData(master.data());
      ASSERT_TRUE(g.loadAll());
      // Every file of the set goes back together: the game of generation 1, never a mix.
      EXPECT_EQ(g.money, 123456789012LL + 1);
      EXPECT_EQ(g.day, 42 + 1);
      ASSERT_EQ(g.stationList.size(), 3u);
      EXPECT_EQ(g.stationList[0].exp, 4000 + 1);
      EXPECT_EQ(g.stationList[0].obj.size(), 2u);
      EXPECT_EQ(g.tutorialpos, 99);
      const std::vector<game::savenotice::Notice> told = game::savenotice::take();
      ASSERT_FALSE(told.empty());
      EXPECT_EQ(told[0].id, game::savenotice::kRestored);
    }
  }
}

TEST_F(SaveDamage, WithoutARecordEachFileIsJudgedAloneAndTheGameKept) {
  // A set from before the record, or a restored backup: no generation to go back to.
  for (const char* kind : kKinds) {
    for (const auto& [what, damage] : kDamages) {
      SCOPED_TRACE(std::string(kind) + ": " + what);
      clearFolder();
      saveGeneration(1);
      core::removeSaveRecords(stationtest::writableDir());
      damage(path(kind));

      game::GameStatus g;
      g.setMasterData(master.data());
      (void)g.loadAll();
      // A returning player is never taken for a new one, and no station is lost (the stations
      // still end at the first missing file).
      EXPECT_NE(g.tutorialpos, 0);
      const bool station = kind[0] == 's';
      if (station && std::string(what) == "missing") {
        EXPECT_EQ(g.stationList.size(), 1u);
        continue;
      }
      ASSERT_EQ(g.stationList.size(), 3u);
      EXPECT_EQ(g.stationList[2].index, 2);
      if (std::string(kind) != "st000.hru") {
        EXPECT_EQ(g.stationList[0].obj.size(), 2u);
      }
      if (std::string(kind) != "hrut.sys") {
        EXPECT_EQ(g.money, 123456789012LL + 1);
      }
    }
  }
}

TEST_F(SaveDamage, ADamagedSystemFileBesideStationsIsKeptAsideNotWrittenOver) {
  saveGeneration(1);
  core::removeSaveRecords(stationtest::writableDir());
  writeBytes(path("hrut.sys"), std::string(200, '\x5A'));
  game::GameStatus g;
  g.setMasterData(master.data());
  ASSERT_TRUE(g.loadAll());
  EXPECT_FALSE(g.isTutorial());
  EXPECT_EQ(g.stationList.size(), 3u);
  EXPECT_FALSE(fs::exists(path("hrut.sys")));
  bool kept = false;
  for (const auto& entry : fs::recursive_directory_iterator(path(core::kDamagedFolder)))
    kept = kept || (entry.path().filename() == "hrut.sys" && bytesOf(entry.path()).size() == 200);
  EXPECT_TRUE(kept);
  const std::vector<game::savenotice::Notice> told = game::savenotice::take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].id, game::savenotice::kSetAside);
  EXPECT_EQ(told[0].files, std::vector<std::string>{"hrut.sys"});
}

TEST_F(SaveDamage, AFullDiskKeepsTheOldSetTellsOnceAndTheNextSaveWritesEverything) {
  saveGeneration(1);
  game::GameStatus g;
  g.setMasterData(master.data());
  ASSERT_TRUE(g.loadAll());
  statustest::fillRich(g, master, 2);
  for (rlim_t room : {rlim_t{0}, rlim_t{300}}) {
    SCOPED_TRACE(room);
    {
      stationtest::FileSizeLimit full(room);
      core::SaveSet set;
      (void)g.saveParam();
      (void)g.saveNowStation();
      EXPECT_FALSE(g.commitSaves(set));
    }
    EXPECT_TRUE(g.isSaveBehind());
    game::GameStatus back;
    back.setMasterData(master.data());
    ASSERT_TRUE(back.loadAll());
    EXPECT_EQ(back.money, 123456789012LL + 1);
    EXPECT_EQ(back.stationList[1].obj.size(), 1u);
    EXPECT_EQ(back.stationList[0].exp, 4000 + 1);
  }
  const std::vector<game::savenotice::Notice> told = game::savenotice::take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].id, game::savenotice::kSaveFailed);

  // The next save point writes the current station alone, yet every file goes again.
  g.stationList[1].exp = 777;
  core::SaveSet set;
  (void)g.saveParam();
  EXPECT_TRUE(g.commitSaves(set));
  EXPECT_FALSE(g.isSaveBehind());
  game::GameStatus back;
  back.setMasterData(master.data());
  ASSERT_TRUE(back.loadAll());
  EXPECT_EQ(back.money, 123456789012LL + 2);
  EXPECT_EQ(back.stationList[1].exp, 777);
}

// The files of the game as they read, so two folders compare by content (scrambled bytes differ
// from write to write).
std::map<std::string, std::string> gameFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(stationtest::writableDir())) {
    const std::string name = entry.path().filename().string();
    if (!core::SaveSet::isSetFile(name) || !entry.is_regular_file()) continue;
    core::PrefsFile prefs;
    if (!prefs.load(name)) {
      files[name] = "(unreadable)";
      continue;
    }
    std::map<std::string, std::string> sorted(prefs.getMap().begin(), prefs.getMap().end());
    for (const auto& [key, value] : sorted) files[name] += key + "=" + value + "\n";
  }
  return files;
}

TEST_F(SaveDamage, AKillAfterAnyRenameOfAMultiFileSaveLeavesOneWholeSet) {
  const std::pair<const char*, std::function<void(game::GameStatus&)>> saves[] = {
      {"day change", [](game::GameStatus& g) { g.changeDayCall(); }},
      {"background", [](game::GameStatus& g) { (void)g.saveBackground(); }},
      {"purchase",
       [](game::GameStatus& g) {
         g.money -= 150;
         g.stationList[0].obj.push_back(g.stationList[0].obj[0]);
         g.itemTable["ベンチ"].count += 1;
         core::SaveSet set;
         (void)g.saveParam();
         (void)g.saveNowStation();
         (void)g.saveOpenItem();
         (void)g.commitSaves(set);
       }},
      {"station switch",
       [](game::GameStatus& g) {
         g.getNowStation().exp += 1;
         g.changeStation(0, true);
       }},
  };
  const std::string before = stationtest::writableDir() + "../before-kill/";
  for (const auto& [what, save] : saves) {
    SCOPED_TRACE(what);
    clearFolder();
    saveGeneration(1);
    fs::remove_all(before);
    fs::copy(stationtest::writableDir(), before, fs::copy_options::recursive);
    const auto load = [&] {
      auto g = std::make_unique<game::GameStatus>();
      g->setMasterData(master.data());
      g->setClock([] { return 1700000000.0; });
      g->statusRand().seed(59);  // the same day change each time
      EXPECT_TRUE(g->loadAll());
      return g;
    };
    const std::map<std::string, std::string> old = gameFiles();
    save(*load());
    const std::map<std::string, std::string> whole = gameFiles();
    ASSERT_NE(old, whole);

    for (int killAt = 0;; ++killAt) {
      SCOPED_TRACE(killAt);
      clearFolder();
      fs::copy(before, stationtest::writableDir(), fs::copy_options::recursive);
      int renames = 0;
      bool killed = false;
      core::SaveSet::setStepHook([&](core::SaveStep step, const std::string&) {
        // After the kill nothing of this run reaches the disk any more.
        if (killed) return core::StepOutcome::Kill;
        if (step != core::SaveStep::Rename) return core::StepOutcome::Go;
        killed = renames++ == killAt;
        return killed ? core::StepOutcome::Kill : core::StepOutcome::Go;
      });
      std::unique_ptr<game::GameStatus> g = load();
      save(*g);
      core::SaveSet::setStepHook(nullptr);
      g.reset();
      (void)core::recoverSaveSets(stationtest::writableDir());
      const std::map<std::string, std::string> after = gameFiles();
      EXPECT_TRUE(after == old || after == whole);
      if (!killed) break;
    }
  }
  fs::remove_all(before);
}

}  // namespace
