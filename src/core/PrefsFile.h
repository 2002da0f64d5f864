/// @file The game's save container: text keys and values kept in one scrambled key=value file.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace core {

/// Entries live in memory until save(). Paths are relative to the writable path. The typed
/// setters and getters work for std::string, const char*, int, unsigned int, long,
/// unsigned long, float, double, bool and char.
///
/// Text forms: integers in decimal; bool "1" or "0"; float as a stream writes it (six
/// significant digits); double with "%f" (six decimals); char as the decimal code of its signed
/// 8-bit value. Numbers and bools are read back by stream extraction: a leading number counts,
/// a text without one gives 0, an empty text gives the default.
class PrefsFile {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  /// The name is not kept; create() or load() set the path.
  explicit PrefsFile(const std::string& name = std::string());
  ~PrefsFile();
  PrefsFile(PrefsFile&&) noexcept;
  PrefsFile& operator=(PrefsFile&&) noexcept;

  /// Sets the path and removes every entry; nothing is written until save().
  void create(const std::string& path);
  /// Sets the path, removes every entry and reads the file, scrambled or plain. False when the
  /// file is missing or empty (the map then stays empty).
  [[nodiscard]] bool load(const std::string& path);
  /// Writes every entry to the path, through a temporary file that replaces the old one only
  /// once all of it is on disk. False when anything failed; the old file is then untouched.
  [[nodiscard]] bool save();

  /// Stores the text form of value under key, replacing an earlier value.
  template <class T>
  void setData(const std::string& key, T value);
  /// The value of key read back as T, or fallback when the key is missing. For const char*
  /// the stored text itself, valid while the entry is neither changed nor removed.
  template <class T>
  T getData(const std::string& key, T fallback) const;
  bool has(const std::string& key) const;
  Map& getMap();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

#define CORE_PREFS_TYPE(T)                                           \
  extern template void PrefsFile::setData<T>(const std::string&, T); \
  extern template T PrefsFile::getData<T>(const std::string&, T) const;
CORE_PREFS_TYPE(std::string)
CORE_PREFS_TYPE(const char*)
CORE_PREFS_TYPE(int)
CORE_PREFS_TYPE(unsigned int)
CORE_PREFS_TYPE(long)
CORE_PREFS_TYPE(unsigned long)
CORE_PREFS_TYPE(float)
CORE_PREFS_TYPE(double)
CORE_PREFS_TYPE(bool)
CORE_PREFS_TYPE(char)
#undef CORE_PREFS_TYPE

}  // namespace core
