/// @file The cloud backup's archive of the save files: packing it for an upload and restoring a
/// downloaded one over the saves.
#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The files a backup carries lie directly in the writable folder: every file whose name, from
/// its first ".", occurs in kFileList (the system save, the station, path, item, event and flag
/// files, and the XML files, the settings store among them). The colour palettes (".cpl") are
/// not among them: a restore leaves the device's own palettes in place.
class SaveBackup {
 public:
  static constexpr const char* kArchive = "test.zip";
  static constexpr const char* kFileList = ".ito.sys.hru.pap.pat.evf.syf.xml";
  /// The one file every backup holds; an archive without it is no game.
  static constexpr const char* kSystemSave = "hrut.sys";

  /// Whether a file of that name belongs in a backup.
  static bool isBackupName(const std::string& name);

  /// Packs the save files into kArchive in the writable folder. The archive of an earlier
  /// backup is removed first, so after a failure (false) there is no archive to send.
  static bool build();

  /// Whether a downloaded archive may be restored, checked without writing anything: it opens,
  /// holds kSystemSave, names nothing but bare backup file names, stays within the entry count
  /// and sizes 51 stations make, and every entry is the file it claims to be (a key=value text,
  /// a path pair of matching sizes, an XML text).
  static bool validate(const std::uint8_t* data, std::uint32_t size);

  /// Restores a downloaded archive over the saves. The whole archive is checked first
  /// (validate); the commit record is removed, and the archive is then unpacked
  /// aside and committed over the saves as one set only when every entry came out whole. Only after
  /// that are the save files the backup does not have removed, so the game on disk is the backup's.
  /// False, with every old save as it was, when anything fails.
  static bool restore(const std::uint8_t* data, std::uint32_t size);
};

}  // namespace game
