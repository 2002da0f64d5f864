/// @file Whole-file reads and writes for tests.
#include "support/Files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace stationtest {

// Moves whole files through binary streams that live for a single call, so bytes are not converted
// and the file is closed on return.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool exists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a dangling link counts as absent.
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace stationtest
