/// @file Static helpers for plain (never scrambled) files and folders of the writable storage.
#include "gc/File.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "core/DirectoryListing.h"
#include "core/WritableStorage.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/StringSplit.h"

namespace gc {

std::string File::GC_TMP;
std::string File::GC_DL_DIR;
std::string File::GC_DL_LOCAL_DIR;

std::vector<std::string> monsSplit(const std::string& text, const std::string& delimiters) {
  return zul::util::split(text, delimiters);
}

std::FILE* File::open(const std::string& path, const std::string& mode) {
  return std::fopen((core::writablePath() + path).c_str(), mode.c_str());
}

bool File::save(const std::string& path, const void* data, std::size_t size) {
  std::FILE* file = open(path, "wb");
  if (!file) return false;
  const bool written = size > 0 && std::fwrite(data, size, 1, file) == 1;
  // Buffered bytes reach the disk on close, so only a clean close means they are all there.
  return std::fclose(file) == 0 && written;
}

void File::makeDir(const std::string& path) {
  std::string folder = core::writablePath();
  for (const std::string& part : monsSplit(path, "\\/")) {
    if (part.find('.') != std::string::npos) continue;
    folder += part + "/";
    ::mkdir(folder.c_str(), 0755);
  }
}

void File::getList(const std::string& dir, bool recursive, std::vector<std::string>& out) {
  core::listFiles(dir, recursive, out);
}

void File::getList(const std::string& dir, const std::string& pattern, bool recursive,
                   std::vector<std::string>& out) {
  core::listFileNames(
      dir, [&](const std::string& name) { return name.find(pattern) != std::string::npos; },
      recursive, out);
}

void File::remove(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> names;
  getList(dir, pattern, false, names);
  // Only names are matched: the folder's own path may well contain the pattern.
  for (const std::string& name : names) std::remove((dir + name).c_str());
}

int File::getFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size > INT_MAX) return -1;
  return static_cast<int>(st.st_size);
}

std::string File::getDlPath(const std::string& name) { return GC_DL_LOCAL_DIR + name; }

std::string File::getCachePath(const std::string& name) { return core::writablePath() + name; }

namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  File::GC_TMP = "tmp/";
  File::GC_DL_DIR = "dl/";
  File::GC_DL_LOCAL_DIR = "";
});
}  // namespace

}  // namespace gc
