/// @file The game's accessor for files in the writable storage, with the scrambled file layer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace core {

/// A whole file read into memory: its bytes followed by at least one zero byte; null when
/// nothing was read. Shared, so the bytes live while any holder keeps them.
using SharedBuffer = std::shared_ptr<std::uint8_t[]>;

/// Every relative path is appended to the object's base (the writable path unless given) with
/// no separator added. One file is open at a time. Once encryption() has run, every later
/// write() is scrambled, so one object serves at most one scrambled file.
class FileObject {
 public:
  FileObject();
  explicit FileObject(const std::string& base);
  ~FileObject();
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  /// Closes any open file, creates the parent folder of path and opens base + path with an
  /// fopen mode such as "wb" or "rb". True when the file opened.
  [[nodiscard]] bool openFile(const std::string& path, const std::string& mode);
  std::FILE* getFILE() const;
  /// Draws a new key and writes the scramble header to the open file; false when no file is
  /// open or a header byte could not be written.
  bool encryption();
  /// Writes size bytes to the open file as one element: 1 when written whole, 0 otherwise (also
  /// for size 0). With a key, the caller's bytes are scrambled in place first.
  int write(void* data, int size);
  /// Closes the open file and gives the close result; 0 when none was open. An uncommitted
  /// temporary file is removed.
  int closeFile();

  /// Opens a new, uniquely named temporary file ("sys.mk.", the target's name and a suffix) in
  /// the folder of base + target, creating that folder; commit() then puts it in the target's
  /// place with mode 0644 (less the umask). Temporaries that earlier saves of the target left
  /// behind (killed before their commit) are removed first.
  [[nodiscard]] bool openTemporary(const std::string& target);
  /// Flushes, syncs and closes the temporary file and renames it over its target. On any
  /// failure the temporary file is removed, the target keeps its old content, and false results.
  [[nodiscard]] bool commit();

  /// Size of base + path in bytes, -1 when its status cannot be read.
  int getFileSize(const std::string& path) const;
  /// The whole file, unscrambled when it carries the scramble header. A missing file gives null
  /// with size -1, an empty one null with size 0, an unopenable one a zeroed buffer. size is the
  /// file's size, so a scrambled file's plain text ends at its first zero byte.
  SharedBuffer load(const std::string& path);
  SharedBuffer load(const std::string& path, int& size);
  /// The whole file exactly as stored, for binary files a scramble check must never touch.
  SharedBuffer loadRaw(const std::string& path);
  SharedBuffer loadRaw(const std::string& path, int& size);
  /// Writes the bytes plainly to base + path, through a temporary file. True when they were all
  /// written; size 0 leaves an empty file and gives false.
  [[nodiscard]] bool save(const std::string& path, const void* data, int size);

  /// Creates base + the part of path before its last "/", parents included; false, creating
  /// nothing, when path holds no "/".
  [[nodiscard]] bool createDir(const std::string& path);
  /// Removes base + path; true on success.
  bool remove(const std::string& path);
  /// Removes the files directly in base + dir (dir empty or ending in "/") whose name contains
  /// pattern, or all of them for an empty pattern; gives how many it tried to remove.
  int remove(const std::string& dir, const std::string& pattern);
  /// Removes base + dir with everything below it; gives the number of files found, 0 when the
  /// folder does not exist.
  int removeAll(const std::string& dir);
  /// Copies base + from to base + to; false when either cannot be opened or a read, write or
  /// close fails.
  [[nodiscard]] bool copyFile(const std::string& from, const std::string& to);
  /// Moves the tree below from into to (both used as given, the copy going through copyFile);
  /// a file is removed only once its copy succeeded. Gives the number of files moved.
  int moveDir(const std::string& from, const std::string& to);
  /// Packs the files directly in base whose name, from its first ".", occurs in extensions
  /// (".ito.sys.hru" and so on) into the archive base + zipName at level 9, each under its name
  /// and in plain form (a scrambled file as its unscrambled text). False, leaving no archive,
  /// when no file matches or a file cannot be read or the archive cannot be written.
  [[nodiscard]] bool createZip(const std::string& zipName, const std::string& extensions);
  /// Restores the archive base + zipName into base. Nothing is replaced unless the archive
  /// opens, every entry name is a safe bare name and every entry unpacks; true only then.
  [[nodiscard]] bool expansionZip(const std::string& zipName);
  /// The same for an archive held in memory.
  [[nodiscard]] bool expansionZip(const std::uint8_t* data, std::uint32_t size);
  /// Backup exclusion flags do not exist on this platform.
  void setAttrNotBackup(const std::string&) {}
  void setAttrNotBackupAll(const std::string&) {}

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace core
