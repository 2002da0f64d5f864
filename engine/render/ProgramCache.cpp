/// @file Shader programs by name.
#include "engine/render/ProgramCache.h"

namespace engine {

ProgramCache& ProgramCache::instance() {
  static ProgramCache cache;
  return cache;
}

GLProgram* ProgramCache::getProgram(const std::string& name) {
  auto it = m_names.find(name);
  if (it == m_names.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.tried) {
    entry.tried = true;
    entry.program = programOfFiles(entry.vertexFile, entry.fragmentFile);
  }
  return entry.program.get();
}

bool ProgramCache::addProgram(GLProgram* program, const std::string& name) {
  if (!program || m_names.count(name)) return false;
  Entry& entry = m_names[name];
  entry.tried = true;
  entry.program = program;
  return true;
}

bool ProgramCache::define(const std::string& name, const std::string& vertexFile,
                          const std::string& fragmentFile) {
  if (m_names.count(name)) return false;
  Entry& entry = m_names[name];
  entry.vertexFile = vertexFile;
  entry.fragmentFile = fragmentFile;
  return true;
}

GLProgram* ProgramCache::getOrCreate(const std::string& name, const std::string& vertexFile,
                                     const std::string& fragmentFile) {
  const bool defined = define(name, vertexFile, fragmentFile);
  GLProgram* program = getProgram(name);
  // Built on the spot, a failure leaves the cache as it was, so the name can be given again.
  if (!program && defined) m_names.erase(name);
  return program;
}

GLProgram* ProgramCache::programOfFiles(const std::string& vertexFile,
                                        const std::string& fragmentFile) {
  // A newline cannot be part of either file name, so it keeps the two apart in the key.
  const std::string key = vertexFile + '\n' + fragmentFile;
  auto it = m_byFiles.find(key);
  if (it != m_byFiles.end()) return it->second.get();
  GLProgram* program = GLProgram::createWithFilenames(vertexFile, fragmentFile);
  if (program) m_byFiles.emplace(key, program);
  return program;
}

}  // namespace engine
