/// @file The cloud backup's archive of the save files.
#include "game/dlg/SaveBackup.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "core/DirectoryListing.h"
#include "core/FileObject.h"
#include "core/SaveSet.h"
#include "core/WritableStorage.h"
#include "engine/base/Log.h"
#include "zul/Zip.h"

namespace game {
namespace {

// The kinds a restore clears, each matched anywhere in a name, as every client of the backup
// server removes them.
const char* const kKinds[] = {".ito", ".sys", ".hru", ".pap", ".pat", ".evf", ".syf", ".xml"};

bool isSaveKind(const std::string& name) {
  for (const char* kind : kKinds)
    if (name.find(kind) != std::string::npos) return true;
  return false;
}

std::string kindOf(const std::string& name) {
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// What the game writes, at most: 51 stations of three files each, and the few others.
constexpr std::size_t kMaxEntries = 51 * 3 + 16;
constexpr std::uint64_t kMaxPrefsEntry = 8u << 20;
constexpr std::uint64_t kPointRecord = 136;
constexpr std::uint64_t kMaxPoints = 625;
constexpr std::uint64_t kMaxTotal =
    51 * (kMaxPoints * kPointRecord + kMaxPoints * kMaxPoints * 8) + 8 * kMaxPrefsEntry;

std::uint64_t limitOf(const std::string& kind) {
  if (kind == ".pap") return kMaxPoints * kPointRecord;
  if (kind == ".pat") return kMaxPoints * kMaxPoints * 8;
  return kMaxPrefsEntry;
}

bool isUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

// A prefs text as the game writes it (docs/prefs-format.md): UTF-8 lines of key=value, with
// the escaped form's marker line as the one line without "=".
bool isKeyValueText(const unsigned char* bytes, std::uint32_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes),
                         strnlen(reinterpret_cast<const char*>(bytes), size));
  // A scrambled file goes into a backup as its text and zeros where its header was.
  for (std::uint32_t i = static_cast<std::uint32_t>(text.size()); i < size; ++i)
    if (bytes[i] != 0) return false;
  if (!isUtf8(text)) return false;
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const bool marker = first && line == "#station-prefs-escaped";
    first = false;
    if (line.empty() || marker) continue;
    if (line.find('=') == std::string::npos || line[0] == '=') return false;
    for (unsigned char c : line)
      if (c < 0x20 && c != '\t') return false;
  }
  return true;
}

}  // namespace

bool SaveBackup::validate(const std::uint8_t* data, std::uint32_t size) {
  zul::Zip archive;
  if (!data || size == 0 || !archive.open(data, size)) {
    engine::log(engine::LogLevel::Warning, "backup: the download is not an archive");
    return false;
  }
  const std::vector<std::string> names = archive.getNames();
  if (names.size() > kMaxEntries) {
    engine::log(engine::LogLevel::Warning, "backup: the download holds too many entries");
    return false;
  }
  const std::set<std::string> restored(names.begin(), names.end());
  std::uint64_t total = 0;
  for (const std::string& name : names) {
    // The names become files in the writable folder: only the bare names of save files may.
    if (!zul::Zip::isSafeEntryName(name) || name.find('/') != std::string::npos ||
        !isBackupName(name)) {
      engine::log(engine::LogLevel::Warning, "backup: the download holds a foreign entry");
      return false;
    }
    std::uint64_t entry = 0;
    if (!archive.getSize(name, entry) || entry > limitOf(kindOf(name)) ||
        (total += entry) > kMaxTotal) {
      engine::log(engine::LogLevel::Warning, "backup: the download is larger than any save");
      return false;
    }
  }
  if (restored.count(kSystemSave) == 0) {
    engine::log(engine::LogLevel::Warning, "backup: the download holds no system save");
    return false;
  }
  // Every entry must be the file it claims to be, before anything is replaced.
  for (const std::string& name : names) {
    const std::string kind = kindOf(name);
    std::uint32_t length = 0;
    const std::unique_ptr<unsigned char[]> bytes = archive.getFile(name, &length);
    bool fits = bytes != nullptr;
    if (fits && kind == ".pap") {
      const std::string table = name.substr(0, name.size() - 4) + ".pat";
      std::uint64_t tableSize = 0;
      const std::uint64_t points = length / kPointRecord;
      fits = length % kPointRecord == 0 && archive.getSize(table, tableSize) &&
             tableSize == points * points * 8;
    } else if (fits && kind == ".pat") {
      fits = restored.count(name.substr(0, name.size() - 4) + ".pap") != 0;
    } else if (fits && kind == ".xml") {
      fits = length > 0 && std::memchr(bytes.get(), '<', length) != nullptr;
    } else if (fits) {
      fits = isKeyValueText(bytes.get(), length);
    }
    if (!fits) {
      engine::log(engine::LogLevel::Warning, "backup: %s in the download is not a save file",
                  name.c_str());
      return false;
    }
  }
  return true;
}

bool SaveBackup::isBackupName(const std::string& name) {
  const std::size_t dot = name.find('.');
  return dot != std::string::npos &&
         std::string(kFileList).find(name.substr(dot)) != std::string::npos;
}

bool SaveBackup::build() {
  core::FileObject files;
  // A build that fails must never leave the last backup's archive to be sent as this one.
  files.remove(kArchive);
  if (files.createZip(kArchive, kFileList)) return true;
  engine::log(engine::LogLevel::Error, "backup: the save files could not be packed");
  files.remove(kArchive);
  return false;
}

bool SaveBackup::restore(const std::uint8_t* data, std::uint32_t size) {
  if (!validate(data, size)) return false;
  zul::Zip archive;
  if (!archive.open(data, size)) return false;
  const std::vector<std::string> names = archive.getNames();
  const std::set<std::string> restored(names.begin(), names.end());
  // The record of this device's last save describes files about to be replaced.
  core::removeSaveRecords(core::writablePath());
  core::FileObject files;
  if (!files.expansionZip(data, size)) {
    engine::log(engine::LogLevel::Warning, "backup: the download could not be unpacked");
    return false;
  }
  // Saves of this device that the backup lacks (a station it never had) would otherwise mix
  // into the restored game. The record of the restore itself stays.
  std::vector<std::string> present;
  core::listFileNames(core::writablePath(), isSaveKind, false, present);
  for (const std::string& name : present)
    if (restored.count(name) == 0 && name != core::kSaveRecord && name != core::kSaveRecordPrevious)
      files.remove(name);
  return true;
}

}  // namespace game
