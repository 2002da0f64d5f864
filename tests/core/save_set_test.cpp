/// @file Save sets: a kill after any rename of a commit, a failed write, or a file damaged after
/// its commit leaves the folder holding one whole generation of the set.
#include "core/SaveSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileObject.h"
#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::exists;
using stationtest::readAll;
using stationtest::writeAll;

std::string root() { return stationtest::writableDir(); }

const char* const kNames[] = {"hrut.sys", "st000.hru", "st000.pap"};

std::string contentOf(const char* name, int generation) {
  // Sizes differ between generations, so a length check alone would see a mix.
  return std::string(name) + "=" + std::string(static_cast<std::size_t>(generation) * 7, 'g') +
         std::to_string(generation);
}

bool writeSet(int generation) {
  core::SaveSet set(root());
  for (const char* name : kNames) {
    const std::string text = contentOf(name, generation);
    if (!core::FileObject(root()).save(name, text.data(), static_cast<int>(text.size())))
      return false;
  }
  return set.commit();
}

// The generation every file of the set holds, -1 when they differ or one is missing.
int wholeGeneration() {
  int found = -2;
  for (const char* name : kNames) {
    int holds = -1;
    for (int g = 0; g < 4; ++g)
      if (exists(root() + name) && readAll(root() + name) == contentOf(name, g)) holds = g;
    if (holds < 0 || (found != -2 && holds != found)) return -1;
    found = holds;
  }
  return found;
}

std::vector<std::string> temporaries() {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(root()))
    if (entry.path().filename().string().rfind("sys.mk.", 0) == 0)
      found.push_back(entry.path().filename().string());
  return found;
}

class SaveSetTest : public ::testing::Test {
 protected:
  void TearDown() override { core::SaveSet::setStepHook(nullptr); }
};

TEST_F(SaveSetTest, AKillAfterAnyRenameLeavesTheOldSetOrTheNew) {
  // The record, then NAME -> NAME.bak and the temporary -> NAME for each file (the path file
  // keeps no previous version): six renames in all.
  for (int killAt = 0;; ++killAt) {
    SCOPED_TRACE(killAt);
    std::filesystem::remove_all(root() + core::kDamagedFolder);
    ASSERT_TRUE(writeSet(1));
    int renames = 0;
    core::SaveSet::setStepHook([&](core::SaveStep step, const std::string&) {
      if (step != core::SaveStep::Rename) return core::StepOutcome::Go;
      return renames++ == killAt ? core::StepOutcome::Kill : core::StepOutcome::Go;
    });
    const bool finished = writeSet(2);
    core::SaveSet::setStepHook(nullptr);

    const core::SaveRecovery recovery = core::recoverSaveSets(root());
    // Once the record is down the commit is finished at the start; before it nothing moved.
    EXPECT_EQ(wholeGeneration(), 2);
    EXPECT_TRUE(recovery.restored.empty());
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(readAll(root() + "hrut.sys.bak"), contentOf("hrut.sys", 1));
    if (finished) {
      EXPECT_EQ(killAt, 6);
      break;
    }
  }
}

TEST_F(SaveSetTest, AKillWhileTheRecordIsWrittenKeepsTheOldSet) {
  ASSERT_TRUE(writeSet(1));
  core::SaveSet::setStepHook([](core::SaveStep step, const std::string&) {
    return step == core::SaveStep::WriteRecord ? core::StepOutcome::Fail : core::StepOutcome::Go;
  });
  EXPECT_FALSE(writeSet(2));
  core::SaveSet::setStepHook(nullptr);
  (void)core::recoverSaveSets(root());
  EXPECT_EQ(wholeGeneration(), 1);
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(SaveSetTest, AFailedWriteOfOneFileKeepsEveryOldFile) {
  ASSERT_TRUE(writeSet(1));
  for (const char* failing : kNames) {
    SCOPED_TRACE(failing);
    core::SaveSet::setStepHook([&](core::SaveStep step, const std::string& what) {
      return step == core::SaveStep::WriteTemporary && what == failing ? core::StepOutcome::Fail
                                                                       : core::StepOutcome::Go;
    });
    EXPECT_FALSE(writeSet(2));
    core::SaveSet::setStepHook(nullptr);
    EXPECT_EQ(wholeGeneration(), 1);
    EXPECT_TRUE(temporaries().empty());
    EXPECT_TRUE(core::recoverSaveSets(root()).restored.empty());
    EXPECT_EQ(wholeGeneration(), 1);
  }
  // The next save point writes the set whole.
  EXPECT_TRUE(writeSet(2));
  EXPECT_EQ(wholeGeneration(), 2);
}

TEST_F(SaveSetTest, AFileDamagedAfterItsCommitTakesTheWholeSetBackAGeneration) {
  std::string flipped = contentOf("hrut.sys", 2);
  flipped[12] ^= 1;  // one bit, the length unchanged
  struct Case {
    const char* name;
    std::string replacement;
  };
  const Case cases[] = {
      {"hrut.sys", flipped},
      {"st000.hru", ""},       // emptied
      {"st000.hru", "st000"},  // cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " <- \"" + c.replacement + "\"");
    ASSERT_TRUE(writeSet(1));
    ASSERT_TRUE(writeSet(2));
    const std::uint64_t generation = core::SaveSet::generation(root());
    writeAll(root() + c.name, c.replacement);

    const core::SaveRecovery recovery = core::recoverSaveSets(root());
    EXPECT_EQ(readAll(root() + "hrut.sys"), contentOf("hrut.sys", 1));
    EXPECT_EQ(readAll(root() + "st000.hru"), contentOf("st000.hru", 1));
    // The path file keeps no previous version: it is set aside, to be made again.
    EXPECT_FALSE(exists(root() + "st000.pap"));
    EXPECT_EQ(recovery.restored.size(), 3u);
    EXPECT_TRUE(recovery.unchecked.empty());
    // Nothing was deleted: the newer files lie in the damaged folder.
    std::size_t kept = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root() + core::kDamagedFolder))
      kept += entry.is_regular_file() ? 1 : 0;
    EXPECT_GE(kept, 3u);
    // A second start finds nothing more to do, and the next commit numbers on.
    EXPECT_TRUE(core::recoverSaveSets(root()).restored.empty());
    EXPECT_EQ(core::SaveSet::generation(root()), generation);
    std::filesystem::remove_all(root() + core::kDamagedFolder);
  }
}

TEST_F(SaveSetTest, AFileOfAFirstCommitDamagedTakesNothingElseAway) {
  // The first save of a game has no older version to go back to.
  ASSERT_TRUE(writeSet(1));
  writeAll(root() + "hrut.sys", "random bytes");
  const core::SaveRecovery recovery = core::recoverSaveSets(root());
  EXPECT_TRUE(recovery.restored.empty());
  EXPECT_EQ(recovery.unchecked, std::vector<std::string>{"hrut.sys"});
  EXPECT_EQ(readAll(root() + "hrut.sys"), "random bytes");  // left for the loader to judge
  EXPECT_EQ(readAll(root() + "st000.hru"), contentOf("st000.hru", 1));
  EXPECT_EQ(readAll(root() + "st000.pap"), contentOf("st000.pap", 1));
}

TEST_F(SaveSetTest, ADamagedOrMissingRecordChangesNoSave) {
  for (const std::string& record : {std::string("generation 3\ncrc 00000000\n"), std::string()}) {
    ASSERT_TRUE(writeSet(1));
    ASSERT_TRUE(writeSet(2));
    if (record.empty())
      std::filesystem::remove(root() + core::kSaveRecord);
    else
      writeAll(root() + core::kSaveRecord, record);
    writeAll(root() + "sys.mk.hrut.sys.abcdef", "left by a kill before its record");
    const core::SaveRecovery recovery = core::recoverSaveSets(root());
    EXPECT_TRUE(recovery.restored.empty());
    EXPECT_EQ(wholeGeneration(), 2);
    EXPECT_TRUE(temporaries().empty());
  }
}

TEST_F(SaveSetTest, FilesOutsideTheSaveKindsAreWrittenAsBefore) {
  for (const char* name : {"settings.xml", "test.zip", "screenshot.jpg", "dl/hrut.sys"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(core::SaveSet::isSetFile(name));
  }
  ASSERT_TRUE(core::FileObject(root()).save("notes.txt", "x", 1));
  EXPECT_FALSE(exists(root() + core::kSaveRecord));
  EXPECT_EQ(readAll(root() + "notes.txt"), "x");
}

}  // namespace
