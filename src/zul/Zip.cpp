/// @file Zip archive reader and writer over libzip.
#include "zul/Zip.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zul {
namespace {

// Writes `bytes` to a fresh file beside `target` and renames it over the target, so a failed
// write never leaves a half-written file under the target's name.
bool writeWhole(const std::string& target, const void* bytes, std::size_t size) {
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  std::size_t left = size;
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ok = false;
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (ok && ::fchmod(fd, 0644) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

Zip::~Zip() { close(); }

bool Zip::open(const std::string& path) {
  close();
  int error = 0;
  m_archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  return m_archive != nullptr;
}

bool Zip::open(const void* data, std::uint32_t size) {
  close();
  if (data == nullptr && size != 0) return false;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (source != nullptr) {
    m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (m_archive == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
  return m_archive != nullptr;
}

void Zip::close() {
  if (m_archive == nullptr) return;
  zip_discard(m_archive);
  m_archive = nullptr;
}

// Reads the entry into exactly `expected` bytes at `out`. A short or long read, or a CRC mismatch
// (reported by libzip at the end of the data), fails the entry.
bool Zip::readEntry(std::uint64_t index, std::uint64_t expected, unsigned char* out) {
  zip_file_t* file = zip_fopen_index(m_archive, index, 0);
  if (file == nullptr) return false;
  bool ok = true;
  std::uint64_t got = 0;
  for (;;) {
    unsigned char extra;
    // Past the expected end, one more byte is asked for only to find out that none is left.
    unsigned char* into = got < expected ? out + got : &extra;
    const zip_uint64_t room = got < expected ? expected - got : 1;
    const zip_int64_t n = zip_fread(file, into, room);
    if (n < 0 || (n > 0 && got >= expected)) {
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  if (zip_fclose(file) != 0) ok = false;
  return ok && got == expected;
}

bool Zip::entrySize(std::uint64_t index, std::uint64_t& size) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(m_archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 ||
      st.size > kMaxEntrySize) {
    return false;
  }
  size = st.size;
  return true;
}

std::unique_ptr<unsigned char[]> Zip::getFile(const std::string& name, std::uint32_t* size) {
  if (m_archive == nullptr) return nullptr;
  const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return nullptr;
  std::uint64_t length = 0;
  if (!entrySize(static_cast<std::uint64_t>(index), length)) return nullptr;
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length + 1]);
  if (!buffer) return nullptr;
  buffer[length] = 0;
  if (!readEntry(static_cast<std::uint64_t>(index), length, buffer.get())) return nullptr;
  if (size != nullptr) *size = static_cast<std::uint32_t>(length);
  return buffer;
}

bool Zip::getSize(const std::string& name, std::uint64_t& size) const {
  if (m_archive == nullptr) return false;
  const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), ZIP_FL_NOCASE);
  return index >= 0 && entrySize(static_cast<std::uint64_t>(index), size);
}

std::vector<std::string> Zip::getNames() const {
  std::vector<std::string> names;
  if (m_archive == nullptr) return names;
  const zip_int64_t count = zip_get_num_entries(m_archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), 0);
    names.push_back(name ? name : "");
  }
  return names;
}

bool Zip::isSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = name.find('/', start);
    std::size_t length = (end == std::string::npos ? name.size() : end) - start;
    if (length == 2 && name.compare(start, 2, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool Zip::allExtractFile(const std::string& folder) {
  if (m_archive == nullptr) return false;
  zip_int64_t count = zip_get_num_entries(m_archive, 0);
  if (count < 0) return false;
  // A backup is restored over the player's saves, so one bad name rejects the whole archive
  // before anything is written.
  std::uint64_t size = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr || !isSafeEntryName(name) ||
        !entrySize(static_cast<std::uint64_t>(i), size)) {
      return false;
    }
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr || !entrySize(static_cast<std::uint64_t>(i), size)) return false;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size + 1]);
    if (!bytes || !readEntry(static_cast<std::uint64_t>(i), size, bytes.get())) return false;
    if (!writeWhole(folder + name, bytes.get(), size)) return false;
  }
  return true;
}

ZipWriter::~ZipWriter() { (void)close(); }  // an archive never closed was abandoned

bool ZipWriter::open(const std::string& path) {
  (void)close();  // what was open before is written as it stands
  // libzip makes the file only when the archive is closed; a folder that is missing or not ours
  // to write is refused now rather than then.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat st {};
  if (path.empty() || path.back() == '/' || ::access(folder.c_str(), W_OK | X_OK) != 0 ||
      (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    return false;
  }
  int error = 0;
  m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (m_archive == nullptr) return false;
  m_path = path;
  return true;
}

bool ZipWriter::addFile(const std::string& name, const void* data, std::uint32_t size,
                        unsigned level) {
  if (m_archive == nullptr || (data == nullptr && size != 0) || level > 10) return false;
  // libzip reads a buffer source only when the archive is written, so it gets its own copy
  // (and frees it). It takes no ownership of an empty buffer, so an empty entry passes none.
  void* copy = nullptr;
  if (size > 0) {
    copy = std::malloc(size);
    if (copy == nullptr) return false;
    std::memcpy(copy, data, size);
  }
  zip_source_t* source = zip_source_buffer(m_archive, copy, size, copy != nullptr ? 1 : 0);
  if (source == nullptr) {
    std::free(copy);
    return false;
  }
  zip_int64_t index = zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  zip_uint32_t flags = level == 0 ? 0 : (level > 9 ? 9 : level);
  if (zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), method, flags) != 0) {
    zip_delete(m_archive, static_cast<zip_uint64_t>(index));
    return false;
  }
  ++m_entries;
  return true;
}

bool ZipWriter::close() {
  if (m_archive == nullptr) return false;
  zip_t* archive = m_archive;
  m_archive = nullptr;
  const std::string path = m_path;
  const bool empty = m_entries == 0;
  m_path.clear();
  m_entries = 0;
  if (empty) {
    // libzip deletes the target rather than write an archive without entries; an empty backup
    // is still a valid archive: the end-of-central-directory record alone.
    zip_discard(archive);
    static const unsigned char kEmptyArchive[22] = {0x50, 0x4b, 0x05, 0x06};
    return writeWhole(path, kEmptyArchive, sizeof kEmptyArchive);
  }
  if (zip_close(archive) == 0) return true;
  zip_discard(archive);
  return false;
}

}  // namespace zul
