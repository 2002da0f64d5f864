/// @file Save sets: the files one change writes reach the disk together, through a commit
/// record, so that a kill at any moment leaves either the old set or the new one.
///
///   {
///     core::SaveSet set;        // this thread's saves into the writable folder join the set
///     status.saveParam();       // each file goes to its temporary and is synced there
///     status.saveNowStation();
///     if (!set.commit()) ...    // record, then NAME -> NAME.bak and temporary -> NAME
///   }
///
/// A save made with no set open is committed as a set of one file. At start-up
/// recoverSaveSets() finishes a commit a kill cut short and, when a file fails its entry in the
/// record, puts back the previous version of every file of that commit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {

/// The record of the last commit and the one before it, in the writable folder.
inline constexpr char kSaveRecord[] = "hrut.sys.commit";
inline constexpr char kSaveRecordPrevious[] = "hrut.sys.commit.bak";
/// The previous version of a file of a set is kept under its name with this ending.
inline constexpr char kPreviousSuffix[] = ".bak";
/// Files kept aside (damaged, or replaced by an older generation) go below this folder.
inline constexpr char kDamagedFolder[] = "damaged/";

/// Points of a commit that a test may fail (as a full disk would) or end the program at (as a
/// kill would, leaving everything as it stands).
enum class SaveStep { WriteTemporary, WriteRecord, Rename };
enum class StepOutcome { Go, Fail, Kill };
using SaveStepHook = std::function<StepOutcome(SaveStep step, const std::string& what)>;

/// CRC-32 (the common reflected polynomial 0xEDB88320) of the bytes.
std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

class SaveSet {
 public:
  /// Opens a set for the saves this thread makes into base; a set already open there on this
  /// thread takes them instead, and this one's commit() then leaves the work to it.
  explicit SaveSet(const std::string& base);
  SaveSet();
  /// A set never committed removes its temporaries: the old files stay as they were.
  ~SaveSet();
  SaveSet(const SaveSet&) = delete;
  SaveSet& operator=(const SaveSet&) = delete;

  /// Whether a file of this name directly in a save folder is committed through the record.
  static bool isSetFile(const std::string& name);
  /// Whether the file keeps no previous version (the path files: a failing pair is renewed
  /// from its station instead).
  static bool keepsNoPrevious(const std::string& name);
  /// The set open on this thread for base, or null.
  static SaveSet* active(const std::string& base);

  /// Takes the complete, synced temporary file (a path relative to the base) for target, a bare
  /// name. A second temporary for the same target replaces the first.
  void stage(const std::string& target, const std::string& temporary);
  /// Marks the set (and the set it joined) as failed: a file of it could not be written, so
  /// commit() keeps every old file.
  void fail();
  bool failed() const;
  /// Writes the record and renames the files into place, then syncs the folder. False, with
  /// every old file kept, when the set failed or anything before the renames fails. An empty set
  /// gives true.
  [[nodiscard]] bool commit();

  /// The number of the last commit recorded in base, 0 when there is none.
  static std::uint64_t generation(const std::string& base);
  /// For tests: every step of every commit asks the hook first; an empty hook ends that.
  static void setStepHook(SaveStepHook hook);
  /// What the hook says of a step (Go without a hook).
  static StepOutcome askStep(SaveStep step, const std::string& what);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

/// What start-up recovery did, for the log and the player.
struct SaveRecovery {
  /// Files put back to the version before the last commit, because a file of it failed.
  std::vector<std::string> restored;
  /// Files that failed their entry and had no good previous version: each is judged alone.
  std::vector<std::string> unchecked;
  /// Renames of a commit cut short that were finished.
  int finished = 0;
};

/// Run before anything loads or saves: finishes a recorded commit, removes temporaries no
/// record names, and falls back to the previous version of the last commit's files when one
/// of them fails its entry. Without a record nothing is changed.
SaveRecovery recoverSaveSets(const std::string& base);

/// Moves base + name into a new folder of the damaged folder, keeping the newest few such
/// folders; true when moved. The folder made is shared by the calls of one run.
bool moveToDamaged(const std::string& base, const std::string& name);

/// Removes the records (a new game, a restore: the files they describe are going).
void removeSaveRecords(const std::string& base);

}  // namespace core
