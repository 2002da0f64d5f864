/// @file Loaded model files, shared by the 3D sprites made from them.
///
/// Keyed by the file's full path. The cache holds one share of each model; sprites hold their
/// own, so removeAll() (the return from the background drops every cached model) never takes
/// the data from under a live sprite, and the next sprite of that file loads it again. Main
/// thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/three/MeshData.h"

namespace engine {

class MeshCache {
 public:
  static MeshCache& instance();

  /// The cached model of the file, else the file found on the asset search paths, loaded and
  /// cached. Null, logged once per call, when it is missing or not a model.
  std::shared_ptr<const ModelData> load(const std::string& file);
  void removeAll() { m_models.clear(); }
  size_t size() const { return m_models.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const ModelData>> m_models;
};

}  // namespace engine
