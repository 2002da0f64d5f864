/// @file Shader programs by name, built once and shared for the whole run.
///
/// The first program given a name keeps it: a later definition of the same name builds nothing
/// new, whatever files it names. A name defined from files is built the first time it is asked
/// for, and names defined from the same two files share one program: every linked program holds
/// close to a megabyte inside a software driver, so a program nobody draws with is never built
/// and a file pair is built once. A program that does not build is logged when it is first
/// asked for and answers null from then on without being tried again.
/// The cache is never purged by the game (programs survive the return from the background);
/// clear() is for tests and shutdown. Main thread only.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class ProgramCache {
 public:
  static ProgramCache& instance();

  /// Null when no program has that name or its program does not build; builds a defined name's
  /// program the first time it is asked for.
  GLProgram* getProgram(const std::string& name);
  /// Retains the program under the name; false (cache unchanged) for a null program or a name
  /// already taken.
  bool addProgram(GLProgram* program, const std::string& name);
  /// Gives the name the program of the two files, built when the name is first asked for; false
  /// (cache unchanged) for a name already taken.
  bool define(const std::string& name, const std::string& vertexFile,
              const std::string& fragmentFile);
  /// define() and then getProgram(): the name's program, built now if need be; a failure
  /// leaves the cache unchanged.
  GLProgram* getOrCreate(const std::string& name, const std::string& vertexFile,
                         const std::string& fragmentFile);
  /// Names known, built or not.
  size_t size() const { return m_names.size(); }
  void clear() {
    m_names.clear();
    m_byFiles.clear();
  }

 private:
  struct Entry {
    std::string vertexFile;
    std::string fragmentFile;
    bool tried = false;
    RefPtr<GLProgram> program;
  };
  /// The program of a file pair, built on the first call, shared by every name defined from it;
  /// null (and logged) when it does not build.
  GLProgram* programOfFiles(const std::string& vertexFile, const std::string& fragmentFile);

  std::unordered_map<std::string, Entry> m_names;
  std::unordered_map<std::string, RefPtr<GLProgram>> m_byFiles;
};

}  // namespace engine
