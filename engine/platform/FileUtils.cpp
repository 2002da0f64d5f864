/// @file Where files live: search paths, full-path cache, writable path, directories, reads.
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty string stays empty and does not become "/", so an empty search path later means the
// asset root itself and not the file system's root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Works on the text of the path alone, so the folder need not exist yet: with /home/u as the
// current directory, "x/../assets" gives "/home/u/assets/". If the current directory cannot be
// had, the path stays relative.
std::string absoluteDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  if (ec) return withSlash(dir);
  return withSlash(p.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A variable that is set but empty counts as unset, so the writable path falls through to the next
// choice.
const char* nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

FileUtils::FileUtils() = default;

void FileUtils::setAssetRoot(const std::string& dir) { setAssetRoots({dir}); }

void FileUtils::setAssetRoots(const std::vector<std::string>& dirs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_assetRoots.clear();
  for (const auto& dir : dirs)
    if (!dir.empty()) m_assetRoots.push_back(absoluteDir(dir));
  m_fullPathCache.clear();
}

// The caller holds m_mutex. The list is never empty, which assetRoot() relies on when it takes the
// front. The default is worked out anew at each call and so follows the current directory.
std::vector<std::string> FileUtils::rootsLocked() const {
  if (m_assetRoots.empty()) return {absoluteDir("assets")};
  return m_assetRoots;
}

std::string FileUtils::assetRoot() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return rootsLocked().front();
}

std::vector<std::string> FileUtils::assetRoots() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return rootsLocked();
}

// Relative entries are stored as given and joined to the roots only at lookup, so a later change
// of roots moves them too.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_searchPaths.clear();
  for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
  m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return std::string();
  if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();

  std::lock_guard<std::mutex> lock(m_mutex);
  auto hit = m_fullPathCache.find(filename);
  // A hit is returned without looking at the disk again; after a file is deleted, or a better
  // match appears in an earlier folder, the old path stands until a purge.
  if (hit != m_fullPathCache.end()) return hit->second;

  const std::vector<std::string> roots = rootsLocked();
  auto tryDir = [&](const std::string& dir) -> std::string {
    std::string candidate = dir + filename;
    return isRegularFile(candidate) ? candidate : std::string();
  };
  // Roots vary fastest. With search paths "en/" and "res/" and roots A/ and B/, the order is
  // A/en/, B/en/, A/res/, B/res/, and at last A/ and B/. An absolute search path is tried once,
  // without the roots.
  auto tryRoots = [&](const std::string& sub) -> std::string {
    if (!sub.empty() && sub.front() == '/') return tryDir(sub);
    for (const auto& root : roots) {
      std::string candidate = tryDir(root + sub);
      if (!candidate.empty()) return candidate;
    }
    return std::string();
  };
  std::string found;
  for (const auto& sp : m_searchPaths) {
    found = tryRoots(sp);
    if (!found.empty()) break;
  }
  if (found.empty()) found = tryRoots(std::string());
  // Misses are not remembered: a file written later (a download, a test fixture) must be found.
  if (!found.empty()) m_fullPathCache.emplace(filename, found);
  return found;
}

void FileUtils::purgeCachedEntries() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_fullPathCache.clear();
}

void FileUtils::setWritablePath(const std::string& dir) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writable = dir.empty() ? std::string() : absoluteDir(dir);
}

// The caller holds m_mutex. The environment is read at each call while no folder is set.
std::string FileUtils::resolveWritable() const {
  if (!m_writable.empty()) return m_writable;
  if (const char* v = nonEmptyEnv("STATION_WRITABLE")) return absoluteDir(v);
  const char* xdg = nonEmptyEnv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return absoluteDir(std::string(xdg) + "/station");
  if (const char* home = nonEmptyEnv("HOME"))
    return absoluteDir(std::string(home) + "/.local/share/station");
  return absoluteDir("station");
}

std::string FileUtils::writablePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string path = resolveWritable();
  // Compared so that the disk is touched only when the path changes. A failure leaves
  // m_madeWritable as it was, so the next call tries again; the path is returned either way.
  if (path != m_madeWritable) {
    if (createDirectory(path)) {
      m_madeWritable = path;
    } else {
      log(LogLevel::Error, "cannot create the writable folder %s", path.c_str());
    }
  }
  return path;
}

// Takes no lock, since writablePath() calls it with m_mutex held. Each prefix is made in turn:
// "/a/b" gives "" (skipped), "/a", then "/a/b".
bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  if (isDirectory(path)) return true;
  std::string acc;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    acc = path.substr(0, slash);
    pos = slash + 1;
    if (acc.empty() || isDirectory(acc)) continue;
    // Another thread or process may make the folder between the check and mkdir, so EEXIST is
    // accepted, but only if a directory is there and not a file.
    if (::mkdir(acc.c_str(), 0755) != 0 && !(errno == EEXIST && isDirectory(acc))) return false;
  }
  return isDirectory(path);
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !fullPathForFilename(filename).empty();
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
  out.clear();
  const std::string full = fullPathForFilename(filename);
  if (full.empty()) return false;
  std::FILE* f = std::fopen(full.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the file is closed.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

}  // namespace engine
