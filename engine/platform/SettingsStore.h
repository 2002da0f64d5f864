/// @file The key-value settings store: typed values by key, each change on disk at once.
///
/// The store is the file "settings.xml" in the writable path. It is an XML file there on
/// purpose: the cloud backup packs the writable path's ".xml" files, so the language, the mute
/// choice and the installation identifier travel with a backup and come back with a restore.
///
///   <?xml version="1.0" encoding="UTF-8"?>
///   <settings>
///     <entry key="languageCode">en</entry>
///   </settings>
///
/// Values are kept as text: bools as "true"/"false", numbers in their shortest exact decimal
/// form. Every set rewrites the whole file into "settings.xml.tmp", flushes it to the disk and
/// renames it over the old file, so a crash a moment later (the start-up flag is written for
/// exactly that case) finds either the old file or the new one, never half of one. Nothing is
/// written at exit, so a backup restored just before the program ends is not overwritten.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.xml";
  /// A damaged file is moved into this folder beside it, as kFileName + ".bad".
  static constexpr const char* kDamagedFolder = "damaged/";
  /// Far above what the store writes; a larger file is damaged and is not read.
  static constexpr std::uintmax_t kMaxFileSize = 1u << 20;

  /// The store in the current writable path. It follows the writable path when that changes
  /// (every test has its own), reading the file of the new place.
  static SettingsStore& instance();

  /// A store on the given file (a relative path is taken from the current folder), read now.
  explicit SettingsStore(std::string filePath);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The default is returned when the key is absent or its text is not of the asked type.
  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.0f);
  std::string getString(const std::string& key, const std::string& defaultValue = std::string());

  /// True once the value is on disk. A key or text that XML cannot carry (empty key, invalid
  /// UTF-8, control characters other than tab, line feed and carriage return) is refused: false,
  /// and nothing changes. When only the write fails, the value still holds for this run.
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);

  std::string filePath();

 private:
  SettingsStore();  // follows the writable path
  void followWritablePath();
  void load();
  [[nodiscard]] bool store(const std::string& key, const std::string& text);
  [[nodiscard]] bool writeFile() const;
  const std::string* find(const std::string& key);

  mutable std::mutex m_mutex;
  bool m_follow = false;
  std::string m_path;
  std::map<std::string, std::string> m_values;
};

}  // namespace engine
