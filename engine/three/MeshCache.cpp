/// @file Loaded model files.
#include "engine/three/MeshCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/three/ModelLoader.h"

namespace engine {

// Keeps each model file that was parsed successfully and hands the same data to every later
// request for it, reading the disk only for a path not yet held.
MeshCache& MeshCache::instance() {
  static MeshCache cache;
  return cache;
}

std::shared_ptr<const ModelData> MeshCache::load(const std::string& file) {
  const FileUtils& files = FileUtils::instance();
  std::string full = files.fullPathForFilename(file);
  if (full.empty()) {
    log(LogLevel::Error, "model file missing: %s", file.c_str());
    return nullptr;
  }
  // Looked up by full path, so different names that resolve to one file share one model.
  auto it = m_models.find(full);
  if (it != m_models.end()) return it->second;
  std::string bytes;
  if (!files.readFile(full, bytes)) {
    log(LogLevel::Error, "model file unreadable: %s", full.c_str());
    return nullptr;
  }
  auto model = std::make_shared<ModelData>();
  std::string why;
  // The second argument is the file's directory: a/b/c.x gives a/b/. Without a slash, npos + 1
  // wraps to 0 and the directory is empty.
  if (!loadModel(bytes, full.substr(0, full.rfind('/') + 1), *model, &why)) {
    log(LogLevel::Error, "model file %s not loaded: %s", full.c_str(), why.c_str());
    return nullptr;
  }
  model->file = full;
  // Reached only after a successful load, so a file that failed is tried again at the next
  // request.
  m_models.emplace(full, model);
  return model;
}

}  // namespace engine
