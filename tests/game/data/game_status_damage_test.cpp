/// @file Damaged save files and failed or killed saves, through the real load path: the game is
/// always kept, the set on disk stays one generation, and the player is told.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "core/PrefsFile.h"
#include "core/SaveSet.h"
#include "core/WritableStorage.h"
#include "game/data/SaveNotice.h"
#include "support/FileSizeLimit.h"
#include "support/StationTest.h"

namespace {

namespace fs = std::filesystem;
using statustest::FakeMaster;

std::string path(const std::string& name) { return stationtest::writableDir() + name; }

// Ways a file is found damaged; each leaves something other than what was written.
using Damage = std::function<void(const std::string& file)>;

// A file that cannot be opened reads as an empty string, so the callers see no error.
std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

Damage cutTo(double part) {
  return [part](const std::string& file) {
    // The length is rounded down: half of 301 bytes keeps 150.
    const std::string bytes = bytesOf(file);
    writeBytes(file, bytes.substr(0, static_cast<std::size_t>(bytes.size() * part)));
  };
}

Damage flipAt(double part) {
  return [part](const std::string& file) {
    std::string bytes = bytesOf(file);
    // XOR with 0x10 changes a single bit. The position is capped because a part of 1.0 gives the
    // size itself: with 300 bytes, 0.5 hits byte 150 and 1.0 hits byte 299 instead of 300. The
    // file must not be empty, or size() - 1 would wrap around.
    bytes[std::min(bytes.size() - 1, static_cast<std::size_t>(bytes.size() * part))] ^= 0x10;
    writeBytes(file, bytes);
  };
}

// The text names the case in the failure trace; the function does the damage to a file that
// already exists.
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
       // The name must be free before a folder can take it.
       fs::remove(f);
       fs::create_directory(f);
     }},
    {"a huge sparse file",
     [](const std::string& f) {
       // Opened without O_CREAT, so the file has to exist. It is emptied and then stretched to 3
       // GiB that read as zeros, with next to no disk space used. The shift needs off_t, as the
       // result does not fit an int.
       const int fd = ::open(f.c_str(), O_WRONLY | O_TRUNC);
       ASSERT_GE(fd, 0);
       ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
       ::close(fd);
     }},
    {"missing", [](const std::string& f) { fs::remove(f); }},
};

// Files that saveGeneration() writes; two of its three stations are enough to damage a first and a
// later one.
const char* const kKinds[] = {"hrut.sys", "st000.hru", "st001.hru", "hrut.ito",
                              "hrut.syf", "hrut.evf",  "hrut.cpl"};

class SaveDamage : public ::testing::Test {
 protected:
  // Notices outlive a test, so they are cleared on both sides of it. TearDown also removes the
  // step hook, which would otherwise stay in force after a test that ended early on a failed
  // ASSERT.
  void SetUp() override { game::savenotice::reset(); }
  void TearDown() override {
    core::SaveSet::setStepHook(nullptr);
    game::savenotice::reset();
  }

  // Writes generation g of the whole game as one set.
  void saveGeneration(int generation) {
    // The generation is worked into the values: generation 1 has money 123456789012 + 1, day 42 +
    // 1 and experience 4000 + 1 in the first station. That is how the tests tell which set was
    // loaded.
    game::GameStatus g;
    g.setMasterData(master.data());
    statustest::fillRich(g, master, generation);
    // Opened before the files are saved, so that they belong to one set, which commitSaves() then
    // completes. A failed ASSERT in here leaves only this helper; the calling test goes on.
    core::SaveSet set;
    ASSERT_TRUE(statustest::saveAll(g));
    ASSERT_TRUE(g.commitSaves(set));
  }

  // Also removes subfolders, such as the one for files set aside, so no case finds anything of the
  // case before it.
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
      // Two generations are needed: the damage hits the second, and the first is what loading has
      // to fall back to.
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
      // Only the first notice is checked; others may follow it.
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
      // Station files are the names that begin with "st"; the rest begin with "hrut".
      const bool station = kind[0] == 's';
      if (station && std::string(what) == "missing") {
        // The list ends at the first missing file. Without st001.hru only station 0 is left, and
        // without st000.hru there is still one station. The remaining checks expect three, so they
        // are skipped.
        EXPECT_EQ(g.stationList.size(), 1u);
        continue;
      }
      ASSERT_EQ(g.stationList.size(), 3u);
      // A damaged station in front must not shift the later ones: the third keeps index 2.
      EXPECT_EQ(g.stationList[2].index, 2);
      // Only the damaged file may lose its contents, so the check on its own values is left out
      // and all the others still apply.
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
  // The length of 200 serves as a mark, by which the search below knows that these very bytes were
  // kept.
  writeBytes(path("hrut.sys"), std::string(200, '\x5A'));
  game::GameStatus g;
  g.setMasterData(master.data());
  ASSERT_TRUE(g.loadAll());
  EXPECT_FALSE(g.isTutorial());
  EXPECT_EQ(g.stationList.size(), 3u);
  // The file is moved away, not copied, so the next save cannot overwrite the only copy.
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
  // From here on memory holds generation 2 and the disk generation 1.
  statustest::fillRich(g, master, 2);
  for (rlim_t room : {rlim_t{0}, rlim_t{300}}) {
    SCOPED_TRACE(room);
    {
      // Declared before the set and therefore destroyed after it, so the limit still holds while
      // the set is taken down. It is gone before the game is loaded again below.
      stationtest::FileSizeLimit full(room);
      core::SaveSet set;
      (void)g.saveParam();
      (void)g.saveNowStation();
      EXPECT_FALSE(g.commitSaves(set));
    }
    // The failed commit is remembered, which makes the later save write everything.
    EXPECT_TRUE(g.isSaveBehind());
    game::GameStatus back;
    back.setMasterData(master.data());
    ASSERT_TRUE(back.loadAll());
    EXPECT_EQ(back.money, 123456789012LL + 1);
    EXPECT_EQ(back.stationList[1].obj.size(), 1u);
    EXPECT_EQ(back.stationList[0].exp, 4000 + 1);
  }
  const std::vector<game::savenotice::Notice> told = game::savenotice::take();
  // Two saves failed in the loop, but the player is told once.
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
  // Saving the current station was not asked for here, so the 777 shows that a save left behind
  // brings the station files along.
  EXPECT_EQ(back.stationList[1].exp, 777);
}

// Writes the whole text to the descriptor.
void writeAll(int fd, const std::string& text) {
  // write() may take only part of the text, so the loop goes on from where it stopped. On an error
  // it gives up, and the parent is left with a shortened report.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Mounts a tmpfs of `size` (as the mount option gives it) at dir in a mount namespace of this
// process's own; why not, or "".
std::string mountSmallDisk(const std::string& dir, const std::string& size) {
  // Read before unshare(): inside a new user namespace that has no mapping yet, these calls no
  // longer give the real ids.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWNS) != 0) {
    // Without the right to mount here, a user namespace may give it.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace: ") + std::strerror(errno);
    // The kernel lets an unprivileged process write gid_map only after setgroups has been denied,
    // so this comes first.
    writeBytes("/proc/self/setgroups", "deny");
    // Maps one id: for uid 1000 the line is "0 1000 1", which makes user 0 inside stand for 1000
    // outside. That gives the process the right to mount within its namespace.
    writeBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n");
    writeBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n");
  }
  // Nothing mounted here may reach the mounts of the rest of the machine.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts cannot be made private: ") + std::strerror(errno);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
    return std::string("no tmpfs: ") + std::strerror(errno);
  return "";
}

// Runs body in a child process on a tmpfs of `size` mounted at dir, where no other process
// sees it. The child's failed checks become this test's; a machine that cannot mount skips.
void onSmallDisk(const std::string& dir, const std::string& size,
                 const std::function<void()>& body) {
  // create_directories() returns false for a folder that already exists, so dir has to be new. It
  // is made before the fork, as the place where the child mounts.
  ASSERT_TRUE(fs::create_directories(dir));
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  // The child inherits the failures recorded so far. It reports only from this number on, or the
  // parent would list the earlier ones twice.
  const int partsBefore = result.total_part_count();
  // After the fork the child works on a copy: its mounts, its writable path and its failed checks
  // do not reach the parent, which is why the results go through the pipe.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(report[0]);
    const std::string why = mountSmallDisk(dir, size);
    if (!why.empty()) {
      writeAll(report[1], "skip\n" + why);
      ::_exit(0);
    }
    body();
    std::ostringstream failures;
    for (int i = partsBefore; i < result.total_part_count(); ++i) {
      const testing::TestPartResult& part = result.GetTestPartResult(i);
      if (!part.failed()) continue;
      // One record is file, line and message, ended by a NUL, because a message may itself contain
      // line breaks.
      failures << (part.file_name() ? part.file_name() : "?") << '\n'
               << part.line_number() << '\n'
               << part.message() << '\0';
    }
    // The child leaves through _exit(), so it neither returns into the test nor runs the fixture's
    // clean-up or the remaining tests.
    writeAll(report[1], "ran\n" + failures.str());
    ::_exit(0);
  }
  ::close(report[1]);
  // The parent has closed its own write end above; otherwise read() would never report the end of
  // the pipe.
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  // Waits only after the pipe has been emptied. A child with more to say than the pipe holds would
  // block in write() and never exit.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended badly";
  if (said.rfind("skip\n", 0) == 0) GTEST_SKIP() << "cannot mount a small disk: " << said.substr(5);
  // "ran" with nothing after it is the good case: the loop below finds no record and the test
  // passes.
  ASSERT_EQ(said.rfind("ran\n", 0), 0u) << "the child said nothing";
  std::istringstream failures(said.substr(4));
  for (std::string part; std::getline(failures, part, '\0');) {
    std::istringstream lines(part);
    std::string file, line, message;
    std::getline(lines, file);
    std::getline(lines, line);
    // The NUL was already removed with the record, so this takes the whole rest, line breaks
    // included.
    std::getline(lines, message, '\0');
    ADD_FAILURE_AT(file.c_str(), std::atoi(line.c_str())) << message;
  }
}

TEST_F(SaveDamage, ARealFullOrNearlyFullDiskLosesNothingAndTheNextSaveWithRoomWritesAll) {
  const std::string disk = stationtest::writableDir() + "small-disk/";
  onSmallDisk(disk, "512k", [&] {
    // Changes the path in the child alone, so it needs no restoring.
    core::setWritablePath(disk);
    saveGeneration(1);
    std::uintmax_t setFiles = 0;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk)) {
      // Takes every name, not just those of the set, so that a leftover temporary file would show
      // up in the later comparison.
      names.insert(entry.path().filename().string());
      setFiles += core::SaveSet::isSetFile(entry.path().filename().string());
    }
    game::GameStatus g;
    g.setMasterData(master.data());
    ASSERT_TRUE(g.loadAll());
    statustest::fillRich(g, master, 2);
    const std::string filler = disk + "filler";
    // No room at all, then room for half the files of the set (each small file takes a page).
    for (std::uintmax_t room : {std::uintmax_t{0}, setFiles / 2 * 4096}) {
      SCOPED_TRACE(room);
      {
        std::ofstream fill(filler, std::ios::binary | std::ios::trunc);
        const std::string block(4096, 'f');
        // Writes until the disk refuses, which leaves no free space whatever the set takes up. In
        // the second round the file is emptied and filled anew.
        while (fill.write(block.data(), block.size())) {
        }
      }
      // The sizes are unsigned, so the subtraction below would wrap around if the filler were
      // smaller than the room.
      ASSERT_GT(fs::file_size(filler), room);
      // Gives back exactly the room wanted. With 9 set files that is 9 / 2 = 4 pages, or 16384
      // bytes: enough for some of the files but not for all.
      fs::resize_file(filler, fs::file_size(filler) - room);
      {
        core::SaveSet set;
        (void)statustest::saveAll(g);
        EXPECT_FALSE(g.commitSaves(set));
      }
      EXPECT_TRUE(g.isSaveBehind());
      // The old set stands whole, with nothing of the failed one beside it.
      std::set<std::string> now;
      for (const auto& entry : fs::directory_iterator(disk))
        if (entry.path().filename() != "filler") now.insert(entry.path().filename().string());
      EXPECT_EQ(now, names);
      game::GameStatus back;
      back.setMasterData(master.data());
      ASSERT_TRUE(back.loadAll());
      EXPECT_EQ(back.money, 123456789012LL + 1);
      EXPECT_EQ(back.day, 42 + 1);
      EXPECT_EQ(back.stationList.size(), 3u);
      EXPECT_EQ(back.stationList[0].exp, 4000 + 1);
      EXPECT_EQ(back.stationList[0].obj.size(), 2u);
    }
    const std::vector<game::savenotice::Notice> told = game::savenotice::take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].id, game::savenotice::kSaveFailed);

    // Room again: the next save point writes the whole game.
    fs::remove(filler);
    core::SaveSet set;
    (void)g.saveParam();
    EXPECT_TRUE(g.commitSaves(set));
    EXPECT_FALSE(g.isSaveBehind());
    game::GameStatus back;
    back.setMasterData(master.data());
    ASSERT_TRUE(back.loadAll());
    EXPECT_EQ(back.money, 123456789012LL + 2);
    EXPECT_EQ(back.stationList[0].exp, 4000 + 2);
  });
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
      // An unreadable file still gets an entry, so it counts as a difference instead of going
      // unnoticed.
      files[name] = "(unreadable)";
      continue;
    }
    // Sorted by key, so the text does not depend on the order in which the keys are kept.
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
         // The set spans the three saves that follow, so they are committed together or not at
         // all.
         core::SaveSet set;
         (void)g.saveParam();
         (void)g.saveNowStation();
         (void)g.saveOpenItem();
         (void)g.commitSaves(set);
       }},
      {"station switch",
       [](game::GameStatus& g) {
         // Gives the station being left something new to write, so the files differ before and
         // after the switch.
         g.getNowStation().exp += 1;
         g.changeStation(0, true);
       }},
  };
  // Lies beside the writable folder, where clearFolder() does not reach it.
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
      // The fixed clock and the seed make every run produce the same files. Otherwise a completed
      // run could not be compared with the one stored in whole.
      g->setClock([] { return 1700000000.0; });
      g->statusRand().seed(59);  // the same day change each time
      EXPECT_TRUE(g->loadAll());
      return g;
    };
    const std::map<std::string, std::string> old = gameFiles();
    // A run without a kill gives the result that a completed save has to match.
    save(*load());
    const std::map<std::string, std::string> whole = gameFiles();
    // If both were equal, the comparison after a kill could not tell a finished save from an
    // untouched one.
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
        // With killAt 1 the first rename compares 0 with 1 and goes ahead; the second compares 1
        // with 1 and kills. From then on every step is refused by the check above.
        killed = renames++ == killAt;
        return killed ? core::StepOutcome::Kill : core::StepOutcome::Go;
      });
      // Loaded with the hook already set, so a rename during loading would be counted as well.
      std::unique_ptr<game::GameStatus> g = load();
      save(*g);
      // The hook is removed first, since the recovery below plays the next start of the game and
      // has to be able to change the disk.
      core::SaveSet::setStepHook(nullptr);
      g.reset();
      (void)core::recoverSaveSets(stationtest::writableDir());
      const std::map<std::string, std::string> after = gameFiles();
      EXPECT_TRUE(after == old || after == whole);
      // With three renames, killAt 0 to 2 each stop one of them, and at 3 nothing is killed. That
      // run is complete, so there is no later point to try.
      if (!killed) break;
    }
  }
  fs::remove_all(before);
}

}  // namespace
