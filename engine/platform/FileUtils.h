/// @file Where files live: asset search paths and their full-path cache, the writable path,
/// directory creation and whole-file reads.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Assets (read-only). A relative name is tried under each search path in order and then under
/// the asset root itself, which always stays the implicit last entry: the game replaces the
/// search paths with its language folders ("country/en", "country/en/res", "res") and still
/// expects "data/...", "model/..." and "sound/..." to resolve at the root. Relative search paths
/// are taken under the asset root; absolute ones are used as they are.
///
/// The asset root is the folder given to setAssetRoot (the host's --assets); until then it is the
/// folder "assets/" of the current directory. More roots may follow it (setAssetRoots): the
/// authored assets live in one folder and the build writes the generated ones into another, and
/// a name is looked for under every root, in order, before the next search path is tried.
///
/// Writable path (saves, settings, download cache): absolute and always ending in "/". In order
/// of precedence: the folder given to setWritablePath (the host's --writable), $STATION_WRITABLE
/// (the test harness points it at a fresh folder for every test), $XDG_DATA_HOME/station/, and
/// $HOME/.local/share/station/. The folder is created when it is first asked for.
///
/// Every member is thread-safe.
class FileUtils {
 public:
  static FileUtils& instance();

  FileUtils();
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  /// An empty dir returns to the default. Purges the full-path cache.
  void setAssetRoot(const std::string& dir);
  /// Absolute, ending in "/". The first root.
  std::string assetRoot() const;
  /// The first entry becomes the asset root, the others are searched after it in the same way;
  /// empty entries are dropped and an empty list returns to the default. Purges the cache.
  void setAssetRoots(const std::vector<std::string>& dirs);
  /// Every root in search order, each absolute and ending in "/".
  std::vector<std::string> assetRoots() const;

  /// Replaces the search paths wholesale; each entry gets a trailing "/". Purges the cache.
  void setSearchPaths(const std::vector<std::string>& paths);
  std::vector<std::string> searchPaths() const;

  /// The absolute path of the first existing regular file for filename, or "" when there is
  /// none. An absolute filename is checked as it is. Hits are cached until purged.
  std::string fullPathForFilename(const std::string& filename) const;
  /// Forgets every cached lookup (the language change and the rest scene call it).
  void purgeCachedEntries();

  /// An empty dir returns to the default chain.
  void setWritablePath(const std::string& dir);
  std::string writablePath() const;

  /// The form of a path the standard file calls accept; the identity on this platform.
  std::string suitableForFopen(const std::string& path) const { return path; }

  /// Creates path and any missing parents (mode 0755, the process umask left alone). True when
  /// the directory exists afterwards, also when it already did.
  [[nodiscard]] bool createDirectory(const std::string& path) const;

  /// True when fullPathForFilename finds the file.
  bool isFileExist(const std::string& filename) const;

  /// Reads the whole file (found through fullPathForFilename) into out, bytes unchanged.
  /// False when it is missing or unreadable; out is then empty.
  [[nodiscard]] bool readFile(const std::string& filename, std::string& out) const;

 private:
  std::string resolveWritable() const;

  mutable std::mutex m_mutex;
  std::vector<std::string> rootsLocked() const;

  std::vector<std::string> m_assetRoots;  // empty: the default
  std::vector<std::string> m_searchPaths;
  std::string m_writable;  // empty: the default chain
  mutable std::unordered_map<std::string, std::string> m_fullPathCache;
  mutable std::string m_madeWritable;  // the writable folder last made sure of
};

}  // namespace engine
