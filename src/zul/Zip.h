/// @file Zip archives: `zul::Zip` reads one from a file or from memory, `zul::ZipWriter` writes
/// one.
///
/// Used for the cloud backup of the save files. Entries are addressed by their stored name, letter
/// case aside, which in this program is a bare file name. Failures are return values; both objects
/// may be closed and destroyed whatever state they are in.
///
///   zul::ZipWriter out;
///   if (!out.open(dir + "test.zip")) ...
///   out.addFile("hrut.sys", bytes, size, 9);   // false when the entry was refused
///   if (!out.close()) ...                       // the archive is written here, all or nothing
///
///   zul::Zip in;
///   if (in.open(bytes, size)) {                 // bytes must outlive `in`
///     std::uint32_t n = 0;
///     std::unique_ptr<unsigned char[]> data = in.getFile("hrut.sys", &n);  // n bytes plus a 0
///     bool all = in.allExtractFile(dir);        // dir ends in "/"
///   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace zul {

class Zip {
 public:
  Zip() = default;
  ~Zip();
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  /// Opens an archive file for reading; an archive already open is closed first.
  [[nodiscard]] bool open(const std::string& path);
  /// Opens an archive held in memory. The bytes are not copied and must outlive the reader.
  [[nodiscard]] bool open(const void* data, std::uint32_t size);

  /// Entries larger than this are refused before a byte of them is read: an archive of saves
  /// holds a few small files, and a size field is whatever the archive's maker wrote.
  static constexpr std::uint64_t kMaxEntrySize = 64ull << 20;

  /// The uncompressed bytes of the entry stored under `name`, letter case aside, followed by one
  /// zero byte (so text entries can be read as C strings); the size without that byte goes to
  /// `*size` when `size` is given. Null when the entry is missing, damaged, above kMaxEntrySize
  /// or the reader is not open.
  std::unique_ptr<unsigned char[]> getFile(const std::string& name, std::uint32_t* size);
  /// The declared uncompressed size of the entry stored under `name`, letter case aside, read
  /// without unpacking it; false when it is missing, has none or is above kMaxEntrySize.
  [[nodiscard]] bool getSize(const std::string& name, std::uint64_t& size) const;
  /// The stored names of the entries, in archive order (empty when not open).
  std::vector<std::string> getNames() const;

  /// Writes every entry to `folder` + its stored name (plain concatenation: `folder` ends in "/"
  /// or is empty). No directories are made. When any stored name is empty, absolute, holds a
  /// backslash or a ".." segment, or any entry is above kMaxEntrySize, the archive is refused as
  /// a whole and nothing is written.
  /// Otherwise entries are extracted in order, each one to a temporary file renamed over its
  /// target, and the first that cannot be read or written stops the run (earlier ones stay).
  /// True when every entry was extracted.
  [[nodiscard]] bool allExtractFile(const std::string& folder);

  void close();
  bool isOpen() const { return m_archive != nullptr; }

  /// Whether a stored entry name may be joined to a folder without leaving it.
  static bool isSafeEntryName(const std::string& name);

 private:
  [[nodiscard]] bool readEntry(std::uint64_t index, std::uint64_t expected, unsigned char* out);
  /// The entry's declared size; false when it has none or it is above kMaxEntrySize.
  [[nodiscard]] bool entrySize(std::uint64_t index, std::uint64_t& size) const;

  struct zip* m_archive = nullptr;
};

class ZipWriter {
 public:
  ZipWriter() = default;
  /// Finishes the archive as close() does.
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  /// Starts a new archive at `path`, replacing any file there once close() succeeds; nothing is
  /// written before close(). False at once when the folder of `path` is missing or cannot be
  /// written, or `path` is a folder. An archive already open is finished first.
  [[nodiscard]] bool open(const std::string& path);

  /// Adds one entry from memory; the bytes are copied, so the caller may free them at once.
  /// `level` is 0 (stored) to 10, where 1 to 9 are deflate levels and 10 is deflate at 9.
  /// False when the writer is not open or the entry is refused (for example a name already added).
  [[nodiscard]] bool addFile(const std::string& name, const void* data, std::uint32_t size,
                             unsigned level);

  /// Writes the archive: entries and central directory go to a temporary file that replaces the
  /// target only when complete. True when the archive was written; false when writing failed
  /// (the target is left as it was) or when no archive was open (a second close does nothing).
  [[nodiscard]] bool close();
  bool isOpen() const { return m_archive != nullptr; }

 private:
  struct zip* m_archive = nullptr;
  std::string m_path;
  unsigned m_entries = 0;
};

}  // namespace zul
