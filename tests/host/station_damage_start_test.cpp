/// @file The real program started headless over the save folder of a game in progress, damaged
/// in the worst ways: the game is kept on disk afterwards, and what was damaged is kept aside.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/SaveSet.h"
#include "core/WritableStorage.h"
#include "game/data/StatusFixture.h"
#include "support/StationTest.h"

namespace {

namespace fs = std::filesystem;
using statustest::FakeMaster;

// Binary mode keeps each byte as it is; a file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// What the station executable printed on stdout; its exit status in *status.
std::string outputOf(const std::vector<std::string>& args, int* status) {
  std::string command = std::string(STATION_BINARY_DIR) + "/station";
  // popen runs a shell; the single quotes pass each argument whole, provided it holds no single
  // quote itself.
  for (const std::string& arg : args) command += " '" + arg + "'";
  // Error output is merged in, so a failed check can show what the program complained about.
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string said;
  // *status stays untouched here, so callers set it to -1 beforehand.
  if (!pipe) return said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  const int raw = ::pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return said;
}

/// The names of the files kept below the damaged folder.
std::vector<std::string> keptAside(const std::string& data) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing folder gives an empty list instead of an exception; the case
  // that expects nothing set aside relies on this.
  for (fs::recursive_directory_iterator it(data + core::kDamagedFolder, ec), end; it != end;
       it.increment(ec))
    if (it->is_regular_file()) names.push_back(it->path().filename().string());
  return names;
}

// Gives each test its own save folder and points the process-wide writable path at it, so that
// saves made here and the started program use the same files.
class StationDamageStart : public ::testing::Test {
 public:
  void SetUp() override {
    data = stationtest::writableDir() + "data/";
    ASSERT_TRUE(fs::create_directories(data));
    core::setWritablePath(data);
  }
  void TearDown() override {
    // The hook is process-wide and would act on the saves of later tests if one ended early with
    // it set.
    core::SaveSet::setStepHook(nullptr);
    core::setWritablePath("");
  }

  /// Writes generation g of a game in progress as one save set; whether it was committed.
  bool saveGeneration(int generation) {
    game::GameStatus g;
    g.setMasterData(master.data());
    statustest::fillRich(g, master, generation);
    core::SaveSet set;
    const bool written = statustest::saveAll(g);
    // commitSaves stands first, so the commit is tried even when saveAll reported a failure.
    return g.commitSaves(set) && written;
  }

  std::string data;
  FakeMaster master;
};

TEST_F(StationDamageStart, TheWorstDamageKeepsTheGameThroughARealStart) {
  struct Case {
    const char* what;
    std::function<void(StationDamageStart&)> damage;
    int generation;         // the game found afterwards; 0: the stations alone (no money kept)
    const char* keptAside;  // the file moved into the damaged folder, or null
  };
  // Generations 1 and 2 are both saved before the damage. One bad file in generation 2 brings back
  // generation 1 as a whole, not a mix of the two.
  const Case cases[] = {
      {"random bytes for the game file",
       [](StationDamageStart& t) { writeBytes(t.data + "hrut.sys", std::string(300, '\xA7')); }, 1,
       "hrut.sys"},
      {"the first station's header flipped",
       [](StationDamageStart& t) {
         std::string bytes = bytesOf(t.data + "st000.hru");
         // Inverting all bits is sure to change the byte, whatever it was, while the file keeps
         // its length.
         bytes[1] = static_cast<char>(~bytes[1]);
         bytes[2] = static_cast<char>(~bytes[2]);
         writeBytes(t.data + "st000.hru", bytes);
       },
       1, "st000.hru"},
      {"killed with half the renames of a save done",
       [](StationDamageStart& t) {
         int renames = 0;
         bool killed = false;
         // Only rename steps are counted: four pass and the fifth is killed. From then on every
         // step is killed, as in a process that has died.
         core::SaveSet::setStepHook([&](core::SaveStep step, const std::string&) {
           if (killed || (step == core::SaveStep::Rename && ++renames > 4)) killed = true;
           return killed ? core::StepOutcome::Kill : core::StepOutcome::Go;
         });
         // The save reports failure, yet generation 3 is expected later: the real start must
         // finish the renames that were left.
         EXPECT_FALSE(t.saveGeneration(3));
         // Must come off before the lambda returns, since the hook refers to its local variables.
         core::SaveSet::setStepHook(nullptr);
         ASSERT_TRUE(killed);
       },
       3, nullptr},
      {"random bytes for the game file of a save without a record",
       [](StationDamageStart& t) {
         // Without the records there is no earlier generation to go back to, so the stations
         // survive but the money does not.
         core::removeSaveRecords(t.data);
         writeBytes(t.data + "hrut.sys", std::string(300, '\xA7'));
       },
       0, "hrut.sys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the files, records and set-aside copies of the previous case, which would otherwise
    // blur this one.
    fs::remove_all(data);
    ASSERT_TRUE(fs::create_directories(data));
    ASSERT_TRUE(saveGeneration(1));
    ASSERT_TRUE(saveGeneration(2));
    c.damage(*this);

    int status = -1;
    const std::string said = outputOf({"--headless", "--frames", "30", "--size", "160x90", "--lang",
                                       "en", "--timings", "--writable", data},
                                      &status);
    ASSERT_EQ(status, 0) << said;
    // The program got as far as drawing the station, so the damage did not stop the start.
    EXPECT_NE(said.find("first station frame drawn"), std::string::npos) << said;

    // Loads into a fresh status in this process, so the checks see what the program left on disk.
    game::GameStatus g;
    g.setMasterData(master.data());
    (void)g.loadAll();
    // A returning player, with every station and what stands on it.
    EXPECT_NE(g.tutorialpos, 0);
    ASSERT_EQ(g.stationList.size(), 3u);
    EXPECT_EQ(g.stationList[0].name, "はじまり駅");
    EXPECT_EQ(g.stationList[0].obj.size(), 2u);
    EXPECT_EQ(g.stationList[1].obj.size(), 1u);
    if (c.generation > 0) {
      // Each value carries its generation: for generation 1 the money is 123456789013 and the
      // experience 4001. Parts from different generations would therefore disagree.
      EXPECT_EQ(g.money, 123456789012LL + c.generation);
      EXPECT_EQ(g.stationList[0].exp, 4000 + c.generation);
      EXPECT_EQ(g.getSystemflag("opening"), c.generation);
      // Filled the same way but never saved, this gives the item count expected for that
      // generation.
      game::GameStatus saved;
      statustest::fillRich(saved, master, c.generation);
      EXPECT_EQ(g.itemTable["ベンチ"].count, saved.itemTable["ベンチ"].count);
      EXPECT_EQ(g.getEventflag("初車両基地"), 3);
    }
    const std::vector<std::string> aside = keptAside(data);
    if (c.keptAside) {
      EXPECT_NE(std::find(aside.begin(), aside.end(), c.keptAside), aside.end());
    } else {
      // An interrupted save is not damage, so nothing may be moved away.
      EXPECT_TRUE(aside.empty());
    }
  }
}

}  // namespace
