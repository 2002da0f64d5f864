/// @file Static helpers for plain (never scrambled) files and folders of the writable storage.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace gc {

/// The pieces of text between occurrences of any delimiter character: empty pieces between two
/// delimiters and before a leading one are kept, the empty remainder after the last one is
/// dropped, an empty text gives none, and no delimiters give the whole text.
std::vector<std::string> monsSplit(const std::string& text, const std::string& delimiters);

/// Relative paths are appended to the writable path; the listing, removal and size helpers take
/// absolute paths (folders ending in "/").
class File {
 public:
  /// Folder prefixes of temporary and downloaded files; GC_DL_LOCAL_DIR is put in front of
  /// every data-file name by getDlPath and is empty here.
  static std::string GC_TMP;
  static std::string GC_DL_DIR;
  static std::string GC_DL_LOCAL_DIR;

  /// Opens writable path + path with an fopen mode; creates no folder. Null on failure.
  static std::FILE* open(const std::string& path, const std::string& mode);
  /// Writes the bytes to writable path + path; true when all of them reached the file (false
  /// for size 0).
  [[nodiscard]] static bool save(const std::string& path, const void* data, std::size_t size);
  /// Creates each folder level of path below the writable path. A level holding a "." is
  /// taken for a file name and skipped.
  static void makeDir(const std::string& path);
  /// Appends dir + name for every file of dir; recursive also lists subfolders as dir + name + "/".
  static void getList(const std::string& dir, bool recursive, std::vector<std::string>& out);
  /// Appends the bare name of every file of dir whose name contains pattern.
  static void getList(const std::string& dir, const std::string& pattern, bool recursive,
                      std::vector<std::string>& out);
  /// Removes the files directly in dir whose name contains pattern (all for an empty pattern).
  static void remove(const std::string& dir, const std::string& pattern);
  /// Size in bytes of the file at an absolute path, -1 when its status cannot be read.
  static int getFileSize(const std::string& path);
  static std::string getDlPath(const std::string& name);
  /// Writable path + name.
  static std::string getCachePath(const std::string& name);
};

}  // namespace gc
