/// @file Saving a copy of a picture into the user's pictures folder.
#include "host/PictureAlbum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"

namespace host {
namespace {

// Finds the user's pictures folder and puts copies of pictures into a folder under a time-stamped
// name. savePictureCopy reads the whole source into memory, writes it to a hidden temporary file
// in the target folder and only then gives it its final name, so a failed write never shows under
// that name. userPicturesDir only works out a path; making the folder is left to the save. An
// environment variable set to nothing counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// The picture keeps its kind; anything odd after the last dot falls back to ".png", the
// screenshots' own kind.
std::string extensionOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "/a.b/shot" has no extension and gets ".png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ".png";
  const std::string ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > 5) return ".png";
  std::string lower;
  for (unsigned char c : ext) {
    if (!std::isalnum(c)) return ".png";
    lower += static_cast<char>(std::tolower(c));
  }
  return "." + lower;
}

bool readRegularFile(const std::string& path, std::string& out) {
  struct stat st {};
  // Folders, pipes and devices are refused before opening, as reading a pipe could block and some
  // devices never end.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by
    // a signal is tried again.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string baseName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "station-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string userPicturesDir() {
  const std::string home = envOr("HOME", "");
  const std::string config = envOr("XDG_CONFIG_HOME", home + "/.config");
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(dirs, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // "$HOME/Bilder" with a home of /home/me becomes "/home/me/Bilder". A value that is still not
    // absolute is passed over and the search goes on.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  if (!home.empty()) return home + "/Pictures";
  return engine::FileUtils::instance().writablePath() + "pictures";
}

std::string savePictureCopy(const std::string& source, const std::string& dir) {
  std::string data;
  if (dir.empty() || !readRegularFile(source, data)) return std::string();
  const std::string folder = dir.back() == '/' ? dir : dir + "/";
  if (!engine::FileUtils::instance().createDirectory(folder)) return std::string();

  // The temporary file lies in the target folder because link and rename work only within one file
  // system. mkstemp replaces the X's in place, so temp then holds the real name.
  std::string temp = folder + ".station-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::string();
  // mkstemp makes the file readable by its owner alone, so the mode is widened. fsync comes before
  // the naming, so a named picture has its data on disk.
  const bool written = writeAll(fd, data) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own error also counts as a
  // failed save.
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    return std::string();
  }

  // A hard link claims the name only if it is free, so two saves in one second never meet;
  // folders that cannot link fall back to a rename onto a name that was free a moment ago.
  const std::string stem = folder + baseName();
  const std::string ext = extensionOf(source);
  // Taken names are counted up: the plain name, then "-2", "-3" and so on to "-1000", after which
  // the save gives up.
  for (int n = 1; n <= 1000; ++n) {
    const std::string target = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ext;
    if (::link(temp.c_str(), target.c_str()) == 0) {
      ::unlink(temp.c_str());
      return target;
    }
    // rename would replace an existing file, so a target that exists moves on to the next number
    // whatever error link gave.
    if (errno == EEXIST || ::access(target.c_str(), F_OK) == 0) continue;
    if (::rename(temp.c_str(), target.c_str()) == 0) return target;
    break;
  }
  ::unlink(temp.c_str());
  return std::string();
}

}  // namespace host
