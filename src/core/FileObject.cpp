/// @file The game's accessor for files in the writable storage, with the scrambled file layer.
#include "core/FileObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <vector>

#include "core/DirectoryListing.h"
#include "core/SaveSet.h"
#include "core/ScrambledLayout.h"
#include "core/WritableStorage.h"
#include "zul/Zip.h"

namespace core {
namespace {

constexpr std::size_t kCopyChunk = 102400;

std::uint32_t randomSeed() {
  std::uint32_t seed = 0;
  if (std::FILE* device = std::fopen("/dev/urandom", "rb")) {
    const bool drawn = std::fread(&seed, sizeof seed, 1, device) == 1;
    std::fclose(device);
    if (drawn) return seed;
  }
  // Without the random device the key only needs to differ between files.
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A save goes to "sys.mk.<target name>.<six letters>" beside its target and is renamed over it
// once complete. A save killed before the rename leaves its temporary behind: the next save of
// that target sweeps them, together with those of the older "sys.mk.<six letters>" naming.
constexpr char kTemporaryPrefix[] = "sys.mk.";
constexpr std::size_t kTemporaryTail = 6;
constexpr char kTailLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTail(const std::string& text) {
  if (text.size() != kTemporaryTail) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool isStaleTemporary(const std::string& name, const std::string& targetName) {
  const std::size_t prefix = sizeof kTemporaryPrefix - 1;
  if (name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
  const std::string rest = name.substr(prefix);
  if (isTail(rest)) return true;
  return rest.size() == targetName.size() + 1 + kTemporaryTail &&
         rest.compare(0, targetName.size(), targetName) == 0 && rest[targetName.size()] == '.' &&
         isTail(rest.substr(targetName.size() + 1));
}

void sweepTemporaries(const std::string& folder, const std::string& targetName) {
  std::vector<std::string> stale;
  listFileNames(
      folder, [&](const std::string& name) { return isStaleTemporary(name, targetName); }, false,
      stale);
  for (const std::string& name : stale) ::unlink((folder + name).c_str());
}

// O_EXCL with mode 0644, so the file is new and gets the mode (less the umask) any saved file
// has; mkstemp's files are private to their owner.
int createTemporary(const std::string& folder, const std::string& targetName, std::string& name) {
  static std::mt19937 pick(randomSeed());
  static std::mutex pickLock;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder + kTemporaryPrefix + targetName + ".";
    {
      std::lock_guard<std::mutex> lock(pickLock);
      for (std::size_t i = 0; i < kTemporaryTail; ++i)
        candidate += kTailLetters[pick() % (sizeof kTailLetters - 1)];
    }
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

struct FileObject::Impl {
  std::string base;
  std::FILE* file = nullptr;
  std::uint8_t keyLength = 0;
  std::uint8_t key[scrambled::kMaxKeyLength] = {};
  std::uint32_t counter = 0;
  // Set while the open file is a temporary one waiting for commit().
  std::string temporary;
  std::string target;
  std::string relativeTarget;

  int close() {
    if (!file) return 0;
    const int result = std::fclose(file);
    file = nullptr;
    discardTemporary();
    return result;
  }

  void discardTemporary() {
    if (temporary.empty()) return;
    ::unlink(temporary.c_str());
    temporary.clear();
    target.clear();
  }

  bool writeRaw(const void* data, int size) {
    return file && size > 0 && std::fwrite(data, static_cast<std::size_t>(size), 1, file) == 1;
  }

  // Unpacks into a fresh folder first, so a damaged or hostile archive changes no save; only
  // once every entry is out are the files moved over the saves, each by one rename.
  bool restore(zul::Zip& archive) {
    // The saves lie in one folder: an entry in a folder of its own belongs to no save.
    for (const std::string& name : archive.getNames())
      if (name.find('/') != std::string::npos) return false;
    std::string staging = base + ".restore-XXXXXX";
    if (!::mkdtemp(staging.data())) return false;
    staging += '/';
    bool ok = archive.allExtractFile(staging);
    std::vector<std::string> names;
    listFileNames(
        staging, [](const std::string&) { return true; }, false, names);
    // The restored files reach the saves as one set, through the commit record.
    const std::string folder = staging.substr(base.size());
    {
      SaveSet set(base);
      for (const std::string& name : names) {
        if (syncFile(staging + name))
          set.stage(name, folder + name);
        else
          set.fail();
      }
      if (!ok) set.fail();
      ok = set.commit();
    }
    FileObject("").removeAll(staging);
    return ok;
  }

  struct Loaded {
    SharedBuffer bytes;
    int size = -1;  // the stored size
    bool complete = false;
  };

  Loaded read(FileObject& self, const std::string& path, bool undo) {
    Loaded got;
    got.size = self.getFileSize(path);
    if (got.size < 1) {
      got.complete = got.size == 0;
      return got;
    }
    got.bytes.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(got.size) + 1]());
    if (!got.bytes) return got;
    if (!self.openFile(path, "rb")) return got;
    const auto wanted = static_cast<std::size_t>(got.size);
    got.complete = std::fread(got.bytes.get(), 1, wanted, file) == wanted;
    close();
    if (undo) {
      // In place: the plain text, then zeros where the header was (a plain file stays as it is).
      scrambled::unscramble(got.bytes.get(), got.size);
    }
    return got;
  }
};

FileObject::FileObject() : FileObject(writablePath()) {}

FileObject::FileObject(const std::string& base) : m_impl(std::make_unique<Impl>()) {
  m_impl->base = base;
}

FileObject::~FileObject() { m_impl->close(); }

bool FileObject::openFile(const std::string& path, const std::string& mode) {
  m_impl->close();
  (void)createDir(path);  // a folder that cannot be made fails the open below
  m_impl->file = std::fopen((m_impl->base + path).c_str(), mode.c_str());
  return m_impl->file != nullptr;
}

std::FILE* FileObject::getFILE() const { return m_impl->file; }

bool FileObject::encryption() {
  Impl& d = *m_impl;
  if (!d.file) return false;
  d.keyLength = scrambled::makeKey(randomSeed(), d.key);
  bool written = true;
  for (std::uint8_t lead : {d.keyLength, d.key[10], d.key[20], d.key[30]})
    written = std::fputc(lead, d.file) != EOF && written;
  return d.writeRaw(d.key, d.keyLength) && written;
}

int FileObject::write(void* data, int size) {
  Impl& d = *m_impl;
  if (!d.file || !data || size < 1) return 0;
  if (d.keyLength != 0) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (int i = 0; i < size; ++i, ++d.counter)
      bytes[i] = static_cast<std::uint8_t>(bytes[i] + d.key[d.counter % d.keyLength]);
  }
  return d.writeRaw(data, size) ? 1 : 0;
}

int FileObject::closeFile() { return m_impl->close(); }

bool FileObject::openTemporary(const std::string& target) {
  Impl& d = *m_impl;
  d.close();
  (void)createDir(target);  // a folder that cannot be made fails the open below
  const std::string folder = d.base + folderOf(target);
  const std::string targetName = target.substr(folderOf(target).size());
  sweepTemporaries(folder, targetName);
  std::string name;
  const int fd = createTemporary(folder, targetName, name);
  if (fd < 0) return false;
  d.file = ::fdopen(fd, "wb");
  if (!d.file) {
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  }
  d.temporary = name;
  d.target = d.base + target;
  d.relativeTarget = target;
  return true;
}

bool FileObject::commit() {
  Impl& d = *m_impl;
  if (!d.file || d.temporary.empty()) return false;
  const bool setFile = SaveSet::isSetFile(d.relativeTarget);
  bool ok =
      std::fflush(d.file) == 0 && ::fsync(::fileno(d.file)) == 0 &&
      (!setFile || SaveSet::askStep(SaveStep::WriteTemporary, d.relativeTarget) == StepOutcome::Go);
  ok = std::fclose(d.file) == 0 && ok;
  d.file = nullptr;
  if (ok && setFile) {
    // The game's save files reach the disk as a set, through the commit record: the set open
    // on this thread, or one of this file alone.
    const std::string temporary = d.temporary.substr(d.base.size());
    d.temporary.clear();
    d.target.clear();
    if (SaveSet* set = SaveSet::active(d.base)) {
      set->stage(d.relativeTarget, temporary);
      return true;
    }
    SaveSet single(d.base);
    single.stage(d.relativeTarget, temporary);
    return single.commit();
  }
  if (!ok && setFile)
    if (SaveSet* set = SaveSet::active(d.base)) set->fail();
  ok = ok && std::rename(d.temporary.c_str(), d.target.c_str()) == 0;
  if (ok) d.temporary.clear();
  d.discardTemporary();
  return ok;
}

int FileObject::getFileSize(const std::string& path) const {
  struct stat st {};
  if (::stat((m_impl->base + path).c_str(), &st) != 0 || st.st_size > INT_MAX) return -1;
  return static_cast<int>(st.st_size);
}

SharedBuffer FileObject::load(const std::string& path) {
  int size = 0;
  return load(path, size);
}

SharedBuffer FileObject::load(const std::string& path, int& size) {
  Impl::Loaded got = m_impl->read(*this, path, true);
  size = got.size;
  return got.bytes;
}

SharedBuffer FileObject::loadRaw(const std::string& path) {
  int size = 0;
  return loadRaw(path, size);
}

SharedBuffer FileObject::loadRaw(const std::string& path, int& size) {
  Impl::Loaded got = m_impl->read(*this, path, false);
  size = got.size;
  return got.bytes;
}

bool FileObject::save(const std::string& path, const void* data, int size) {
  if (size < 1) {
    // Nothing to write: the target is emptied, as an fopen "wb" would.
    (void)openFile(path, "wb");
    closeFile();
    return false;
  }
  if (!openTemporary(path)) return false;
  if (!m_impl->writeRaw(data, size)) {
    closeFile();
    return false;
  }
  return commit();
}

bool FileObject::createDir(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  return makeDirectories(m_impl->base + path.substr(0, slash));
}

bool FileObject::remove(const std::string& path) {
  return std::remove((m_impl->base + path).c_str()) == 0;
}

int FileObject::remove(const std::string& dir, const std::string& pattern) {
  const std::string folder = m_impl->base + dir;
  std::vector<std::string> files;
  listFiles(folder, false, files);
  int tried = 0;
  for (const std::string& file : files) {
    // Only the name is matched: the folder's own path may well contain the pattern.
    if (file.find(pattern, folder.size()) == std::string::npos) continue;
    std::remove(file.c_str());
    ++tried;
  }
  return tried;
}

int FileObject::removeAll(const std::string& dir) {
  std::string full = m_impl->base + dir;
  if (full.empty() || full.back() != '/') full += '/';
  struct stat st {};
  if (::stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  std::vector<std::string> files;
  listFiles(full, true, files);
  for (const std::string& file : files) std::remove(file.c_str());
  std::vector<std::string> folders;
  listDirectories(full, true, "", folders);
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) ::rmdir(it->c_str());
  ::rmdir(full.c_str());
  return static_cast<int>(files.size());
}

bool FileObject::copyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen((m_impl->base + from).c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen((m_impl->base + to).c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  std::vector<char> chunk(kCopyChunk);
  bool ok = true;
  while (ok) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
    if (got == 0) break;
    ok = std::fwrite(chunk.data(), 1, got, out) == got;
  }
  ok = ok && !std::ferror(in);
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

int FileObject::moveDir(const std::string& from, const std::string& to) {
  std::vector<std::string> folders;
  listDirectories(from, false, "", folders);
  for (const std::string& folder : folders) ::mkdir((to + folder).c_str(), 0755);
  std::vector<std::string> files;
  listFiles(from, true, files);
  int moved = 0;
  for (const std::string& file : files) {
    if (!copyFile(file, to + file.substr(from.size()))) continue;
    std::remove(file.c_str());
    ++moved;
  }
  return moved;
}

bool FileObject::createZip(const std::string& zipName, const std::string& extensions) {
  const std::string& base = m_impl->base;
  std::vector<std::string> names;
  // The name's whole tail from its first "." must occur somewhere in the extension text.
  listFileNames(
      base,
      [&](const std::string& name) {
        const std::size_t dot = name.find('.');
        return dot != std::string::npos && extensions.find(name.substr(dot)) != std::string::npos;
      },
      false, names);
  if (names.empty()) return false;
  zul::ZipWriter archive;
  if (!archive.open(base + zipName)) return false;
  for (const std::string& name : names) {
    Impl::Loaded got = m_impl->read(*this, name, true);
    // All of the stored size: a scrambled file goes in as its plain text followed by the zeros
    // that take the place of its header, as every client lays out a backup entry.
    const std::uint8_t* bytes =
        got.bytes ? got.bytes.get() : reinterpret_cast<const std::uint8_t*>("");
    if (!got.complete || !archive.addFile(name, bytes, static_cast<std::uint32_t>(got.size), 9)) {
      (void)archive.close();  // failing already; the file goes next
      remove(zipName);        // never leave a backup that lacks a save
      return false;
    }
  }
  return archive.close();
}

bool FileObject::expansionZip(const std::string& zipName) {
  zul::Zip archive;
  return archive.open(m_impl->base + zipName) && m_impl->restore(archive);
}

bool FileObject::expansionZip(const std::uint8_t* data, std::uint32_t size) {
  zul::Zip archive;
  return data && archive.open(data, size) && m_impl->restore(archive);
}

}  // namespace core
