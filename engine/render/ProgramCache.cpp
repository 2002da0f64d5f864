/// @file Shader programs by name.
#include "engine/render/ProgramCache.h"

namespace engine {

ProgramCache& ProgramCache::instance() {
  static ProgramCache cache;
  return cache;
}

GLProgram* ProgramCache::getProgram(const std::string& name) const {
  auto it = m_programs.find(name);
  return it == m_programs.end() ? nullptr : it->second.get();
}

bool ProgramCache::addProgram(GLProgram* program, const std::string& name) {
  if (!program || m_programs.count(name)) return false;
  m_programs.emplace(name, program);
  return true;
}

GLProgram* ProgramCache::getOrCreate(const std::string& name, const std::string& vertexFile,
                                     const std::string& fragmentFile) {
  if (GLProgram* program = getProgram(name)) return program;
  GLProgram* program = GLProgram::createWithFilenames(vertexFile, fragmentFile);
  if (program) addProgram(program, name);
  return program;
}

}  // namespace engine
