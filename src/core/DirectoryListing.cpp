/// @file Walks over a folder: its files, files picked by name, and its subfolders.
#include "core/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace core {
namespace {

// Lists folders into a vector the caller owns, appending without clearing it. The three walks
// share one reader, which takes a snapshot of a folder and closes it before anything is reported
// or descended into, so deep trees hold just one directory handle open at a time.
struct Entry {
  std::string name;
  bool folder;
};

// Reads the whole folder first, so that callers may remove what they are given.
std::vector<Entry> readEntries(const std::string& dir) {
  std::vector<Entry> entries;
  DIR* handle = ::opendir(dir.c_str());
  if (!handle) return entries;
  while (const dirent* item = ::readdir(handle)) {
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) continue;
    bool folder = item->d_type == DT_DIR;
    // Some file systems do not report a type. lstat does not follow links, so a link to a folder
    // stays a file and cannot cause a loop; a failed lstat also counts as a file.
    if (item->d_type == DT_UNKNOWN) {
      struct stat st {};
      folder = ::lstat((dir + item->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({item->d_name, folder});
  }
  ::closedir(handle);
  return entries;
}

}  // namespace

void listFiles(const std::string& dir, bool recursive, std::vector<std::string>& out) {
  for (const Entry& entry : readEntries(dir)) {
    if (!entry.folder)
      out.push_back(dir + entry.name);
    else if (recursive)
      listFiles(dir + entry.name + "/", true, out);
  }
}

void listFileNames(const std::string& dir, const std::function<bool(const std::string&)>& match,
                   bool recursive, std::vector<std::string>& out) {
  for (const Entry& entry : readEntries(dir)) {
    if (!entry.folder) {
      if (match(entry.name)) out.push_back(entry.name);
    } else if (recursive) {
      listFileNames(dir + entry.name + "/", match, true, out);
    }
  }
}

void listDirectories(const std::string& dir, bool full, const std::string& prefix,
                     std::vector<std::string>& out) {
  for (const Entry& entry : readEntries(dir)) {
    if (!entry.folder) continue;
    const std::string path = dir + entry.name + "/";
    const std::string relative = prefix + entry.name + "/";
    out.push_back(full ? path : relative);
    // With dir "/a/", an empty prefix and b holding c, this yields "/a/b/" and "/a/b/c/" when
    // full, else "b/" and "b/c/".
    listDirectories(path, full, relative, out);
  }
}

}  // namespace core
