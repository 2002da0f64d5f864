/// @file A front over the file object and prefs files: a switchable current folder and prefs
/// files kept open by name.
#include "core/FileManager.h"

#include <unordered_map>

#include "core/WritableStorage.h"

namespace core {

struct FileManager::Impl {
  std::string currentPath;
  std::string localPath;
  std::string externalPath;
  std::unordered_map<std::string, PrefsFile> prefs;
};

FileManager::FileManager() : m_impl(std::make_unique<Impl>()) {}
FileManager::~FileManager() = default;

bool FileManager::init() {
  m_impl->localPath = writablePath();
  m_impl->currentPath = m_impl->localPath;
  return true;
}

std::string FileManager::getCurrentPath() const { return m_impl->currentPath; }
std::string FileManager::getLocalPath() const { return m_impl->localPath; }
std::string FileManager::getExternalPath() const { return m_impl->externalPath; }

void FileManager::changeLocalCurrent() { m_impl->currentPath = m_impl->localPath; }

void FileManager::changeExternalCurrent() {
  if (!m_impl->externalPath.empty()) m_impl->currentPath = m_impl->externalPath;
}

void FileManager::createDir(const std::string& path) {
  // Reports nothing: a folder that could not be made shows when a file in it is opened.
  (void)FileObject(m_impl->currentPath).createDir(path);
}

bool FileManager::deleteFile(const std::string& path) {
  return FileObject(m_impl->currentPath).remove(path);
}

int FileManager::deleteDir(const std::string& path) {
  return FileObject(m_impl->currentPath).removeAll(path);
}

SharedBuffer FileManager::loadFile(const std::string& path) {
  return FileObject(m_impl->currentPath).load(path);
}

bool FileManager::isEntity(const std::string& path) {
  return FileObject(m_impl->currentPath).getFileSize(path) >= 0;
}

bool FileManager::hasPrefsData(const std::string& file, const std::string& key) {
  return prefs(file).has(key);
}

bool FileManager::flashPrefs(const std::string& file) { return prefs(file).save(); }

PrefsFile& FileManager::prefs(const std::string& file) {
  auto [entry, added] = m_impl->prefs.try_emplace(file, file);
  if (added) (void)entry->second.load(file);  // a missing or unreadable file starts empty
  return entry->second;
}

}  // namespace core
