/// @file Shader programs by name, built once and shared for the whole run.
///
/// The first program given a name keeps it: a later definition of the same name builds nothing
/// new, whatever files it names. The cache is never purged by the game (programs survive the
/// return from the background); clear() is for tests and shutdown. Main thread only.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class ProgramCache {
 public:
  static ProgramCache& instance();

  /// Null when no program has that name.
  GLProgram* getProgram(const std::string& name) const;
  /// Retains the program under the name; false (cache unchanged) for a null program or a name
  /// already taken.
  bool addProgram(GLProgram* program, const std::string& name);
  /// The cached program, else one built from the two files and cached; null when they do not
  /// build.
  GLProgram* getOrCreate(const std::string& name, const std::string& vertexFile,
                         const std::string& fragmentFile);
  size_t size() const { return m_programs.size(); }
  void clear() { m_programs.clear(); }

 private:
  std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
};

}  // namespace engine
