/// @file Save sets: the files one change writes reach the disk together, through a commit
/// record.
#include "core/SaveSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

#include "core/DirectoryListing.h"
#include "core/FileObject.h"
#include "core/WritableStorage.h"
#include "engine/base/Log.h"

namespace core {
namespace {

// The record is far smaller than this: a set holds at most the files of 51 stations.
constexpr long kRecordMax = 64 * 1024;
// Damaged files of the newest few runs are kept; older folders go.
constexpr int kDamagedKept = 3;
constexpr char kTemporaryPrefix[] = "sys.mk.";

// The kinds of the game's save files (the text of a name from its first ".").
const char* const kSetKinds[] = {".sys", ".hru", ".pap", ".pat", ".ito", ".syf", ".evf", ".cpl"};

struct Entry {
  std::string name;
  long length = -1;
  std::uint32_t crc = 0;
  std::string temporary;
  long previousLength = -1;  // -1: no previous version kept
  std::uint32_t previousCrc = 0;
};

struct Record {
  std::uint64_t generation = 0;
  std::vector<Entry> entries;
};

std::mutex s_hookLock;
SaveStepHook s_hook;

StepOutcome ask(SaveStep step, const std::string& what) {
  std::lock_guard<std::mutex> lock(s_hookLock);
  return s_hook ? s_hook(step, what) : StepOutcome::Go;
}

// Reads at most limit bytes of a regular file; false when it is missing, not a regular file,
// larger than limit or unreadable.
bool readBounded(const std::string& path, long limit, std::string& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  out.assign(static_cast<std::size_t>(st.st_size), '\0');
  const bool ok = out.empty() || std::fread(out.data(), 1, out.size(), file) == out.size();
  std::fclose(file);
  return ok;
}

// Length and CRC of a file as stored, without holding it whole; false when it is not a
// readable regular file.
bool measure(const std::string& path, long& length, std::uint32_t& crc) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  crc = 0;
  length = 0;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    crc = crc32(chunk, got, crc);
    length += static_cast<long>(got);
  }
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool matches(const std::string& path, long length, std::uint32_t crc) {
  struct stat st {};
  // The size first: a huge file in a file's place is refused without being read.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != length) return false;
  long got = 0;
  std::uint32_t sum = 0;
  return measure(path, got, sum) && got == length && sum == crc;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);  // a folder that cannot be synced still holds the renames
  ::close(fd);
}

// A name as the record may hold it: bare, or one folder deep for a restore's staging.
bool isRecordName(const std::string& name, bool allowFolder) {
  if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos ||
      name.front() == '/')
    return false;
  if (!allowFolder && name.find('/') != std::string::npos) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

std::string formatRecord(const Record& record) {
  std::string text = "generation " + std::to_string(record.generation) + "\n";
  char line[600];
  for (const Entry& e : record.entries) {
    std::snprintf(line, sizeof line, "file %s %ld %08" PRIx32 " %s %ld %08" PRIx32 "\n",
                  e.name.c_str(), e.length, e.crc, e.temporary.c_str(), e.previousLength,
                  e.previousCrc);
    text += line;
  }
  std::snprintf(line, sizeof line, "crc %08" PRIx32 "\n", crc32(text.data(), text.size()));
  return text + line;
}

bool parseRecord(const std::string& text, Record& out) {
  const std::size_t tail = text.rfind("crc ");
  if (tail == std::string::npos || (tail > 0 && text[tail - 1] != '\n')) return false;
  unsigned long stored = 0;
  char end = 0;
  if (std::sscanf(text.c_str() + tail, "crc %lx%c", &stored, &end) != 2 || end != '\n' ||
      text.find('\n', tail) + 1 != text.size())
    return false;
  if (crc32(text.data(), tail) != stored) return false;
  std::istringstream lines(text.substr(0, tail));
  std::string word;
  if (!(lines >> word) || word != "generation" || !(lines >> out.generation)) return false;
  while (lines >> word) {
    if (word != "file") return false;
    Entry e;
    std::string crc;
    std::string previousCrc;
    if (!(lines >> e.name >> e.length >> crc >> e.temporary >> e.previousLength >> previousCrc))
      return false;
    e.crc = static_cast<std::uint32_t>(std::strtoul(crc.c_str(), nullptr, 16));
    e.previousCrc = static_cast<std::uint32_t>(std::strtoul(previousCrc.c_str(), nullptr, 16));
    if (!isRecordName(e.name, false) || !isRecordName(e.temporary, true) || e.length < 0)
      return false;
    out.entries.push_back(std::move(e));
  }
  return true;
}

bool loadRecord(const std::string& base, const char* name, Record& out) {
  std::string text;
  return readBounded(base + name, kRecordMax, text) && parseRecord(text, out);
}

// Writes the record through a temporary file: the old record becomes the previous one.
bool writeRecord(const std::string& base, const Record& record) {
  const std::string text = formatRecord(record);
  const std::string temporary = base + kTemporaryPrefix + kSaveRecord;
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ask(SaveStep::WriteRecord, kSaveRecord) == StepOutcome::Go &&
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && exists(base + kSaveRecord))
    ok = std::rename((base + kSaveRecord).c_str(), (base + kSaveRecordPrevious).c_str()) == 0;
  ok = ok && std::rename(temporary.c_str(), (base + kSaveRecord).c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

thread_local std::vector<SaveSet*> t_open;

}  // namespace

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc) {
  static const auto table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

struct SaveSet::Impl {
  std::string base;
  SaveSet* joined = nullptr;  // the outer set on this thread that takes this one's files
  std::vector<std::pair<std::string, std::string>> staged;  // target, temporary
  bool killed = false;
  bool failed = false;

  void discard() {
    for (const auto& [target, temporary] : staged) ::unlink((base + temporary).c_str());
    staged.clear();
  }
};

SaveSet::SaveSet() : SaveSet(writablePath()) {}

SaveSet::SaveSet(const std::string& base) : m_impl(std::make_unique<Impl>()) {
  m_impl->base = base;
  m_impl->joined = active(base);
  t_open.push_back(this);
}

SaveSet::~SaveSet() {
  if (!m_impl->killed) m_impl->discard();
  t_open.erase(std::remove(t_open.begin(), t_open.end(), this), t_open.end());
}

bool SaveSet::isSetFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return false;
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string kind = name.substr(dot);
  return std::any_of(std::begin(kSetKinds), std::end(kSetKinds),
                     [&](const char* k) { return kind == k; });
}

bool SaveSet::keepsNoPrevious(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string kind = dot == std::string::npos ? std::string() : name.substr(dot);
  return kind == ".pap" || kind == ".pat";
}

SaveSet* SaveSet::active(const std::string& base) {
  for (auto it = t_open.rbegin(); it != t_open.rend(); ++it)
    if ((*it)->m_impl->base == base) return *it;
  return nullptr;
}

void SaveSet::stage(const std::string& target, const std::string& temporary) {
  Impl& d = *m_impl;
  if (d.joined) {
    d.joined->stage(target, temporary);
    return;
  }
  for (auto& [name, file] : d.staged) {
    if (name != target) continue;
    ::unlink((d.base + file).c_str());
    file = temporary;
    return;
  }
  d.staged.emplace_back(target, temporary);
}

void SaveSet::fail() {
  m_impl->failed = true;
  if (m_impl->joined) m_impl->joined->fail();
}

bool SaveSet::failed() const { return m_impl->failed; }

bool SaveSet::commit() {
  Impl& d = *m_impl;
  if (d.failed) {
    d.discard();
    return false;
  }
  if (d.joined || d.staged.empty()) return true;
  Record record;
  record.generation = generation(d.base) + 1;
  for (const auto& [target, temporary] : d.staged) {
    Entry e;
    e.name = target;
    e.temporary = temporary;
    if (!measure(d.base + temporary, e.length, e.crc)) {
      d.discard();
      return false;
    }
    // The version about to become NAME.bak, so that a fall-back can check it.
    if (!keepsNoPrevious(target) && !measure(d.base + target, e.previousLength, e.previousCrc))
      e.previousLength = -1;
    record.entries.push_back(std::move(e));
  }
  const auto step = [&](const std::string& what) {
    const StepOutcome outcome = ask(SaveStep::Rename, what);
    if (outcome == StepOutcome::Kill) d.killed = true;
    return outcome == StepOutcome::Go;
  };
  if (!writeRecord(d.base, record)) {
    d.discard();
    return false;
  }
  if (!step(kSaveRecord)) return false;
  syncFolder(d.base);
  bool ok = true;
  for (const Entry& e : record.entries) {
    const std::string target = d.base + e.name;
    if (!keepsNoPrevious(e.name) && exists(target)) {
      ok = std::rename(target.c_str(), (target + kPreviousSuffix).c_str()) == 0 && ok;
      if (!step(e.name + kPreviousSuffix)) return false;
    }
    ok = std::rename((d.base + e.temporary).c_str(), target.c_str()) == 0 && ok;
    if (!step(e.name)) return false;
  }
  d.staged.clear();
  syncFolder(d.base);
  // A rename that failed leaves its temporary named in the record: the next start finishes it.
  return ok;
}

std::uint64_t SaveSet::generation(const std::string& base) {
  Record record;
  if (loadRecord(base, kSaveRecord, record) || loadRecord(base, kSaveRecordPrevious, record))
    return record.generation;
  return 0;
}

StepOutcome SaveSet::askStep(SaveStep step, const std::string& what) { return ask(step, what); }

void SaveSet::setStepHook(SaveStepHook hook) {
  std::lock_guard<std::mutex> lock(s_hookLock);
  s_hook = std::move(hook);
}

bool moveToDamaged(const std::string& base, const std::string& name) {
  static std::mutex lock;
  static std::string chosenBase;
  static std::string chosen;
  std::lock_guard<std::mutex> guard(lock);
  const std::string root = base + kDamagedFolder;
  if (chosenBase != base || !exists(root + chosen)) {
    // A new numbered folder for this run; only the newest few are kept.
    std::vector<std::string> folders;
    listDirectories(root, false, "", folders);
    std::vector<long> numbers;
    for (const std::string& folder : folders) {
      std::string last = folder;
      while (!last.empty() && last.back() == '/') last.pop_back();
      last = last.substr(last.rfind('/') + 1);
      char* end = nullptr;
      const long n = std::strtol(last.c_str(), &end, 10);
      if (!last.empty() && end && *end == '\0') numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    for (std::size_t i = 0; i + kDamagedKept <= numbers.size(); ++i)
      FileObject(root).removeAll(std::to_string(numbers[i]) + "/");
    chosenBase = base;
    chosen = std::to_string(next) + "/";
    if (!makeDirectories(root + chosen)) return false;
  }
  return std::rename((base + name).c_str(), (root + chosen + name).c_str()) == 0;
}

void removeSaveRecords(const std::string& base) {
  ::unlink((base + kSaveRecord).c_str());
  ::unlink((base + kSaveRecordPrevious).c_str());
  syncFolder(base);
}

SaveRecovery recoverSaveSets(const std::string& base) {
  SaveRecovery report;
  Record record;
  const bool recorded = loadRecord(base, kSaveRecord, record);
  if (!recorded && exists(base + kSaveRecord)) {
    engine::log(engine::LogLevel::Warning,
                "save: the commit record is damaged; each file is judged on its own");
    (void)moveToDamaged(base, kSaveRecord);
  }
  // Finish the renames a kill cut short: the temporaries were whole before the record was.
  for (const Entry& e : record.entries) {
    const std::string temporary = base + e.temporary;
    if (!exists(temporary)) continue;
    if (!matches(temporary, e.length, e.crc)) continue;  // removed below; the entry then fails
    const std::string target = base + e.name;
    if (!SaveSet::keepsNoPrevious(e.name) && exists(target) && !matches(target, e.length, e.crc))
      (void)std::rename(target.c_str(), (target + kPreviousSuffix).c_str());
    if (std::rename(temporary.c_str(), target.c_str()) == 0) ++report.finished;
  }
  // Temporaries of saves a kill cut short before their record: their old files stand.
  std::vector<std::string> stale;
  listFileNames(
      base, [](const std::string& name) { return name.rfind(kTemporaryPrefix, 0) == 0; }, false,
      stale);
  for (const std::string& name : stale) ::unlink((base + name).c_str());
  for (const Entry& e : record.entries)
    if (e.temporary.find('/') != std::string::npos) ::unlink((base + e.temporary).c_str());
  if (report.finished > 0) {
    syncFolder(base);
    engine::log(engine::LogLevel::Info, "save: finished a commit cut short (%d files)",
                report.finished);
  }

  const bool whole = std::all_of(record.entries.begin(), record.entries.end(), [&](const Entry& e) {
    return matches(base + e.name, e.length, e.crc);
  });
  if (whole) return report;

  // One file of the last commit fails: the whole set goes back a generation, never one file
  // alone, which would tear it.
  bool wentBack = false;
  for (const Entry& e : record.entries) {
    const std::string target = base + e.name;
    const std::string previous = target + kPreviousSuffix;
    if (e.previousLength >= 0 && matches(previous, e.previousLength, e.previousCrc)) {
      if (exists(target)) (void)moveToDamaged(base, e.name);
      if (std::rename(previous.c_str(), target.c_str()) == 0) {
        report.restored.push_back(e.name);
        wentBack = true;
      }
    } else if (!SaveSet::keepsNoPrevious(e.name) && !matches(target, e.length, e.crc)) {
      // Nothing older to go back to: the loader judges the file alone (and keeps it aside).
      report.unchecked.push_back(e.name);
    }
    // A file new in that commit that still matches is the only version there is: it stays,
    // for damage never deletes.
  }
  // The path files follow their stations' objects: once those went back, they are renewed.
  for (const Entry& e : record.entries)
    if (SaveSet::keepsNoPrevious(e.name) && exists(base + e.name) &&
        (wentBack || !matches(base + e.name, e.length, e.crc)) && moveToDamaged(base, e.name))
      report.restored.push_back(e.name);
  // The record no longer describes the folder: an empty one keeps its number, so that the
  // next commit numbers on from it.
  (void)moveToDamaged(base, kSaveRecord);
  ::unlink((base + kSaveRecordPrevious).c_str());
  Record kept;
  kept.generation = record.generation;
  (void)writeRecord(base, kept);  // without it the next commit starts the numbers again
  syncFolder(base);
  engine::log(engine::LogLevel::Warning,
              "save: commit %" PRIu64 " failed its check; %zu files went back a generation",
              record.generation, report.restored.size());
  return report;
}

}  // namespace core
