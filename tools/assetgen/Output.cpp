/// @file Where the generator writes.
#include "Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace assetgen {

Output::Output(std::string root) : m_root(std::move(root)) {
  if (!m_root.empty() && m_root.back() != '/') m_root += '/';
}

bool Output::write(const std::string& path, const std::vector<unsigned char>& bytes) {
  return write(path, std::string(bytes.begin(), bytes.end()));
}

bool Output::write(const std::string& path, const std::string& bytes) {
  // Two generators writing one path would leave whichever ran last, and the layouts of the other
  // would show the wrong picture without a word: that is a build failure.
  for (const std::string& done : m_paths)
    if (done == path) {
      std::fprintf(stderr, "assetgen: %s is written twice\n", path.c_str());
      m_failed = true;
      return false;
    }
  m_paths.push_back(path);
  const std::string full = m_root + path;
  {
    std::ifstream in(full, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
  // Written beside the target and renamed over it, so a reader never sees half a file.
  const std::string temp = full + ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out || std::rename(temp.c_str(), full.c_str()) != 0) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", full.c_str());
    m_failed = true;
    return false;
  }
  return true;
}

}  // namespace assetgen
