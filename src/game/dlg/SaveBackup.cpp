/// @file The cloud backup's archive of the save files.
#include "game/dlg/SaveBackup.h"

#include <set>
#include <vector>

#include "core/DirectoryListing.h"
#include "core/FileObject.h"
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

}  // namespace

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
  zul::Zip archive;
  if (!data || size == 0 || !archive.open(data, size)) {
    engine::log(engine::LogLevel::Warning, "backup: the download is not an archive");
    return false;
  }
  const std::vector<std::string> names = archive.getNames();
  const std::set<std::string> restored(names.begin(), names.end());
  for (const std::string& name : names) {
    // The names become files in the writable folder: only the bare names of save files may.
    if (!zul::Zip::isSafeEntryName(name) || name.find('/') != std::string::npos ||
        !isBackupName(name)) {
      engine::log(engine::LogLevel::Warning, "backup: the download holds a foreign entry");
      return false;
    }
  }
  if (restored.count(kSystemSave) == 0) {
    engine::log(engine::LogLevel::Warning, "backup: the download holds no system save");
    return false;
  }
  core::FileObject files;
  if (!files.expansionZip(data, size)) {
    engine::log(engine::LogLevel::Warning, "backup: the download could not be unpacked");
    return false;
  }
  // Saves of this device that the backup lacks (a station it never had) would otherwise mix
  // into the restored game.
  std::vector<std::string> present;
  core::listFileNames(core::writablePath(), isSaveKind, false, present);
  for (const std::string& name : present)
    if (restored.count(name) == 0) files.remove(name);
  return true;
}

}  // namespace game
