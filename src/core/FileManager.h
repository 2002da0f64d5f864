/// @file A front over the file object and prefs files: a switchable current folder and prefs
/// files kept open by name.
#pragma once

#include <memory>
#include <string>

#include "core/FileObject.h"
#include "core/PrefsFile.h"

namespace core {

/// File operations are relative to the current folder. Prefs files are named relative to the
/// writable path; the first use of a name loads that file (a missing one starts empty) and it
/// stays in memory, changes included, until flashPrefs writes it. Nothing is saved on its own.
class FileManager {
 public:
  FileManager();
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  /// Takes the writable path as the local path and makes it current.
  bool init();
  std::string getCurrentPath() const;
  std::string getLocalPath() const;
  /// No external storage exists on this platform, so this stays empty.
  std::string getExternalPath() const;
  void changeLocalCurrent();
  /// Leaves the current folder as it is while no external path is known.
  void changeExternalCurrent();
  void onEnterBackground() {}
  void onEnterForeground() {}

  void createDir(const std::string& path);
  bool deleteFile(const std::string& path);
  /// The number of files the folder held; 0 when it does not exist.
  int deleteDir(const std::string& path);
  SharedBuffer loadFile(const std::string& path);
  bool isEntity(const std::string& path);

  template <class T>
  void setPrefsData(const std::string& file, const std::string& key, T value) {
    prefs(file).setData<T>(key, value);
  }
  /// The value, or zero, false, null or the empty text when the key is missing.
  template <class T>
  T getPrefsData(const std::string& file, const std::string& key) {
    return prefs(file).getData<T>(key, T{});
  }
  template <class T>
  T getPrefsData(const std::string& file, const std::string& key, T fallback) {
    return prefs(file).getData<T>(key, fallback);
  }
  template <class T>
  void getPrefsData2(T& out, const std::string& file, const std::string& key) {
    out = getPrefsData<T>(file, key);
  }
  template <class T>
  void getPrefsData2(T& out, const std::string& file, const std::string& key, T fallback) {
    out = getPrefsData<T>(file, key, fallback);
  }
  bool hasPrefsData(const std::string& file, const std::string& key);
  /// Writes the file's entries back; false when the save failed (the old file is kept).
  bool flashPrefs(const std::string& file);

 private:
  PrefsFile& prefs(const std::string& file);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace core
