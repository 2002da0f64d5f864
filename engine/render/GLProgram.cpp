/// @file A compiled shader program.
#include "engine/render/GLProgram.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLDevice.h"

namespace engine {

// Compiles at once on the current device, so the caller learns here whether the sources work. The
// sources are kept beside the id because getVariant derives its programs from them.
GLProgram* GLProgram::build(const std::string& vs, const std::string& fs, std::string* why) {
  uint32_t id = GLDevice::current().createProgram(vs, fs, why);
  if (id == 0) return nullptr;
  auto* program = new (std::nothrow) GLProgram();
  // No object owns the id yet and no destructor will run for it, so it has to be given back to the
  // device here.
  if (!program) {
    GLDevice::current().deleteProgram(id);
    return nullptr;
  }
  program->m_id = id;
  program->m_vertexSource = vs;
  program->m_fragmentSource = fs;
  program->autorelease();
  return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile) {
  std::string vs, fs;
  const FileUtils& files = FileUtils::instance();
  if (!files.readFile(vertexFile, vs)) {
    log(LogLevel::Error, "shader file missing: %s", vertexFile.c_str());
    return nullptr;
  }
  if (!files.readFile(fragmentFile, fs)) {
    log(LogLevel::Error, "shader file missing: %s", fragmentFile.c_str());
    return nullptr;
  }
  std::string why;
  GLProgram* program = build(vs, fs, &why);
  if (!program)
    log(LogLevel::Error, "shader program from %s and %s does not compile: %s", vertexFile.c_str(),
        fragmentFile.c_str(), why.c_str());
  return program;
}

GLProgram* GLProgram::createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource) {
  std::string why;
  GLProgram* program = build(vertexSource, fragmentSource, &why);
  if (!program) log(LogLevel::Error, "shader program does not compile: %s", why.c_str());
  return program;
}

// Never touches the device: null means only that memory ran out, and errors in the sources stay
// unnoticed until getId builds the program.
GLProgram* GLProgram::createDeferred(const std::string& vertexSource,
                                     const std::string& fragmentSource) {
  auto* program = new (std::nothrow) GLProgram();
  if (!program) return nullptr;
  program->m_deferred = true;
  program->m_vertexSource = vertexSource;
  program->m_fragmentSource = fragmentSource;
  program->autorelease();
  return program;
}

uint32_t GLProgram::getId() const {
  if (m_deferred) {
    // Cleared before the build, so a failed one is neither repeated nor logged again; later calls
    // just return 0.
    m_deferred = false;
    std::string why;
    m_id = GLDevice::current().createProgram(m_vertexSource, m_fragmentSource, &why);
    if (m_id == 0) log(LogLevel::Error, "shader program does not compile: %s", why.c_str());
  }
  return m_id;
}

namespace {

// GLSL wants #version ahead of everything but comments and white space, so the define goes on the
// line after it. "#version 100\nvoid main" with FOG becomes "#version 100\n#define FOG\nvoid
// main".
std::string withDefine(const std::string& source, const std::string& name) {
  const std::string line = "#define " + name + "\n";
  if (source.compare(0, 8, "#version") != 0) return line + source;
  const size_t end = source.find('\n');
  // A version line without a line end gets one first, or the define would run into it.
  if (end == std::string::npos) return source + "\n" + line;
  return source.substr(0, end + 1) + line + source.substr(end + 1);
}

}  // namespace

// Looks up twice: first by the exact text asked for, then by the names left once unmentioned ones
// are dropped. If the sources mention only SKIN, "FOG,SKIN" and "SKIN" share one program.
GLProgram* GLProgram::getVariant(const std::string& name) const {
  for (const auto& known : m_variantNames)
    if (known.first == name) return known.second;
  // Of a list, only the names the sources ask about make a difference.
  std::string vertex = m_vertexSource, fragment = m_fragmentSource, used;
  // For "A,B" start goes 0, 2, 4 and stops past the size of 3. An empty name makes one pass, is
  // skipped and ends as this program.
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find(',', start);
    if (end == std::string::npos) end = name.size();
    const std::string one = name.substr(start, end - start);
    start = end + 1;
    if (one.empty() || (m_vertexSource.find(one) == std::string::npos &&
                        m_fragmentSource.find(one) == std::string::npos))
      continue;
    vertex = withDefine(vertex, one);
    fragment = withDefine(fragment, one);
    used += (used.empty() ? "" : ",") + one;
  }
  GLProgram* program = const_cast<GLProgram*>(this);
  if (!used.empty()) {
    program = nullptr;
    for (const auto& variant : m_variants)
      if (variant.first == used) program = variant.second.get();
    if (!program) {
      program = createDeferred(vertex, fragment);
      // Nothing is recorded when memory runs out, so the next call tries again.
      if (!program) return nullptr;
      m_variants.emplace_back(used, program);
    }
  }
  // Held as a plain pointer: the entry may be this program itself, and a counted reference to
  // itself would keep it alive for good. Real variants are owned by m_variants.
  m_variantNames.emplace_back(name, program);
  return program;
}

GLProgram::~GLProgram() {
  // The id is 0 for a deferred program that was never asked for its id or did not build, so there
  // is nothing to delete.
  if (m_id) GLDevice::current().deleteProgram(m_id);
}

}  // namespace engine
