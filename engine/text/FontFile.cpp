/// @file Read-only font file mappings, one per path while any face holds it.
#include "engine/text/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<const FontFile> FontFile::open(const std::string& path) {
  // Never destroyed: a face released during exit may still look its file up.
  static auto* mutex = new std::mutex;
  static auto* live = new std::map<std::string, std::weak_ptr<const FontFile>>;
  std::lock_guard<std::mutex> lock(*mutex);
  auto it = live->find(path);
  if (it != live->end()) {
    if (auto file = it->second.lock()) return file;
    live->erase(it);
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (map == MAP_FAILED) return nullptr;
  std::shared_ptr<const FontFile> file(
      new FontFile(static_cast<const unsigned char*>(map), static_cast<size_t>(st.st_size)));
  (*live)[path] = file;
  return file;
}

FontFile::~FontFile() { munmap(const_cast<unsigned char*>(m_data), m_size); }

}  // namespace engine
