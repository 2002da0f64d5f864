/// @file The recording GL device.
#include "engine/render/null/RecordingGLDevice.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace engine {
namespace {

// Stands in for a GL context by keeping in memory what the calls set. State setters update m_state
// and add a readable line to the call log, while uniforms, textures, buffers and attributes are
// stored for lookup without a line. A draw call copies the state and attributes of that moment
// into a draw record, so the order of calls matters as in GL: bind a program before its uniforms
// and a buffer before its data or attributes. The tables below turn GL values into names for the
// log.
struct Name {
  uint32_t value;
  const char* text;
};

// GL reuses numbers between groups (0 is both ZERO and POINTS, 1 both ONE and LINES), so each kind
// of argument needs its own table.
const std::initializer_list<Name> kCapabilities = {{gl::CULL_FACE, "CULL_FACE"},
                                                   {gl::DEPTH_TEST, "DEPTH_TEST"},
                                                   {gl::STENCIL_TEST, "STENCIL_TEST"},
                                                   {gl::BLEND, "BLEND"},
                                                   {gl::SCISSOR_TEST, "SCISSOR_TEST"}};
const std::initializer_list<Name> kFaces = {
    {gl::FRONT, "FRONT"}, {gl::BACK, "BACK"}, {gl::FRONT_AND_BACK, "FRONT_AND_BACK"}};
const std::initializer_list<Name> kFuncs = {{gl::NEVER, "NEVER"},     {gl::LESS, "LESS"},
                                            {gl::EQUAL, "EQUAL"},     {gl::LEQUAL, "LEQUAL"},
                                            {gl::GREATER, "GREATER"}, {gl::NOTEQUAL, "NOTEQUAL"},
                                            {gl::GEQUAL, "GEQUAL"},   {gl::ALWAYS, "ALWAYS"}};
const std::initializer_list<Name> kOps = {
    {gl::ZERO, "ZERO"},           {gl::KEEP, "KEEP"},          {gl::REPLACE, "REPLACE"},
    {gl::INCR, "INCR"},           {gl::DECR, "DECR"},          {gl::INVERT, "INVERT"},
    {gl::INCR_WRAP, "INCR_WRAP"}, {gl::DECR_WRAP, "DECR_WRAP"}};
const std::initializer_list<Name> kFactors = {{gl::ZERO, "ZERO"},
                                              {gl::ONE, "ONE"},
                                              {gl::SRC_ALPHA, "SRC_ALPHA"},
                                              {gl::ONE_MINUS_SRC_ALPHA, "ONE_MINUS_SRC_ALPHA"},
                                              {gl::DST_COLOR, "DST_COLOR"}};
const std::initializer_list<Name> kModes = {{gl::POINTS, "POINTS"},
                                            {gl::LINES, "LINES"},
                                            {gl::LINE_LOOP, "LINE_LOOP"},
                                            {gl::LINE_STRIP, "LINE_STRIP"},
                                            {gl::TRIANGLES, "TRIANGLES"},
                                            {gl::TRIANGLE_STRIP, "TRIANGLE_STRIP"},
                                            {gl::TRIANGLE_FAN, "TRIANGLE_FAN"}};
const std::initializer_list<Name> kTypes = {{gl::UNSIGNED_BYTE, "UNSIGNED_BYTE"},
                                            {gl::UNSIGNED_SHORT, "UNSIGNED_SHORT"},
                                            {gl::UNSIGNED_INT, "UNSIGNED_INT"},
                                            {gl::FLOAT, "FLOAT"}};

std::string hex(uint32_t value) {
  // The longest result, 0x and eight digits, takes 11 bytes with its terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", value);
  return buf;
}

// A value missing from the table is logged in hex, so an unexpected argument still shows in the
// log.
std::string nameIn(const std::initializer_list<Name>& table, uint32_t value) {
  for (const Name& n : table)
    if (n.value == value) return n.text;
  return hex(value);
}

std::string flag(bool b) { return b ? "1" : "0"; }

// A plain text search stands in for compiling: a source counts as a shader if "main" occurs in it.
bool definesMain(const std::string& source) { return source.find("main") != std::string::npos; }

// Past this many entries the older half is dropped.
constexpr size_t kMaxRecords = 65536;

template <class T>
void trim(std::vector<T>& v) {
  // Runs before the new entry is added, so the newest one is always kept. At 65536 entries the
  // first 32768 go, and the push that follows makes 32769. Positions in the list shift when this
  // happens, so an index taken earlier may no longer fit.
  if (v.size() >= kMaxRecords) v.erase(v.begin(), v.begin() + static_cast<long>(kMaxRecords / 2));
}

}  // namespace

RecordingGLDevice& RecordingGLDevice::fallback() {
  // Never destroyed: programs and buffers held by other statics give their ids back to it
  // during exit.
  static RecordingGLDevice* device = new RecordingGLDevice();
  return *device;
}

void RecordingGLDevice::note(std::string line) {
  trim(m_calls);
  m_calls.push_back(std::move(line));
}

// Adds the model matrix last set for the program in use. If that program has had no u_MMatrix, the
// draw keeps the empty value its caller passed.
void RecordingGLDevice::keepDraw(Draw draw) {
  const auto matrix = m_uniforms.find({m_state.program, "u_MMatrix"});
  if (matrix != m_uniforms.end()) draw.modelMatrix = matrix->second;
  trim(m_draws);
  m_draws.push_back(std::move(draw));
}

// The id counters are left running, so a program or buffer made after a reset never shares an id
// with one made before it.
void RecordingGLDevice::reset() {
  m_state = State();
  m_calls.clear();
  m_draws.clear();
  m_attributes.clear();
  m_uniforms.clear();
  m_textures.clear();
  m_buffers.clear();
  m_programs.clear();
}

// Null means the name was not set for this program since the last reset. Otherwise the result
// points at the stored values themselves, which a later upload of the same name overwrites.
const std::vector<float>* RecordingGLDevice::uniformValues(uint32_t program,
                                                           const std::string& name) const {
  auto it = m_uniforms.find({program, name});
  return it == m_uniforms.end() ? nullptr : &it->second;
}

const Texture2D* RecordingGLDevice::uniformTexture(uint32_t program,
                                                   const std::string& name) const {
  auto it = m_textures.find({program, name});
  return it == m_textures.end() ? nullptr : it->second;
}

const std::vector<unsigned char>* RecordingGLDevice::bufferContents(uint32_t buffer) const {
  auto it = m_buffers.find(buffer);
  return it == m_buffers.end() ? nullptr : &it->second;
}

// Each call is logged, even one that changes nothing, so the log shows redundant state changes
// too.
void RecordingGLDevice::enable(uint32_t capability) {
  m_state.enabled.insert(capability);
  note("enable(" + nameIn(kCapabilities, capability) + ")");
}

void RecordingGLDevice::disable(uint32_t capability) {
  m_state.enabled.erase(capability);
  note("disable(" + nameIn(kCapabilities, capability) + ")");
}

void RecordingGLDevice::colorMask(bool r, bool g, bool b, bool a) {
  const bool mask[4] = {r, g, b, a};
  // Copies raw bytes, so the local array must match the field in element type and length.
  std::memcpy(m_state.colorMask, mask, sizeof mask);
  note("colorMask(" + flag(r) + ", " + flag(g) + ", " + flag(b) + ", " + flag(a) + ")");
}

void RecordingGLDevice::depthMask(bool write) {
  m_state.depthMask = write;
  note("depthMask(" + flag(write) + ")");
}

void RecordingGLDevice::depthFunc(uint32_t func) {
  m_state.depthFunc = func;
  note("depthFunc(" + nameIn(kFuncs, func) + ")");
}

void RecordingGLDevice::cullFace(uint32_t face) {
  m_state.cullFace = face;
  note("cullFace(" + nameIn(kFaces, face) + ")");
}

void RecordingGLDevice::blendFunc(uint32_t source, uint32_t destination) {
  m_state.blendSource = source;
  m_state.blendDestination = destination;
  note("blendFunc(" + nameIn(kFactors, source) + ", " + nameIn(kFactors, destination) + ")");
}

void RecordingGLDevice::stencilFunc(uint32_t func, int reference, uint32_t mask) {
  m_state.stencilFunc = func;
  m_state.stencilReference = reference;
  m_state.stencilValueMask = mask;
  note("stencilFunc(" + nameIn(kFuncs, func) + ", " + std::to_string(reference) + ", " + hex(mask) +
       ")");
}

void RecordingGLDevice::stencilOp(uint32_t stencilFail, uint32_t depthFail, uint32_t pass) {
  // The order is stencil fail, depth fail, pass, the same as in glStencilOp.
  m_state.stencilOps[0] = stencilFail;
  m_state.stencilOps[1] = depthFail;
  m_state.stencilOps[2] = pass;
  note("stencilOp(" + nameIn(kOps, stencilFail) + ", " + nameIn(kOps, depthFail) + ", " +
       nameIn(kOps, pass) + ")");
}

void RecordingGLDevice::stencilMask(uint32_t mask) {
  m_state.stencilWriteMask = mask;
  note("stencilMask(" + hex(mask) + ")");
}

void RecordingGLDevice::scissor(int x, int y, int width, int height) {
  const int box[4] = {x, y, width, height};
  std::memcpy(m_state.scissorBox, box, sizeof box);
  note("scissor(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) +
       ", " + std::to_string(height) + ")");
}

// Returns 0 on failure and writes the log only then. The vertex source is tested first, so if both
// lack a main the log names the vertex shader.
uint32_t RecordingGLDevice::createProgram(const std::string& vertexSource,
                                          const std::string& fragmentSource, std::string* log) {
  if (!definesMain(vertexSource) || !definesMain(fragmentSource)) {
    if (log)
      *log = definesMain(vertexSource) ? "fragment shader: no main" : "vertex shader: no main";
    return 0;
  }
  uint32_t id = m_nextProgram++;
  m_programs.insert(id);
  return id;
}

void RecordingGLDevice::deleteProgram(uint32_t program) {
  m_programs.erase(program);
  // The deleted program must not stay current, or later draws would be recorded under an id that
  // is gone. Its stored uniforms remain until reset().
  if (m_state.program == program) m_state.program = 0;
}

void RecordingGLDevice::useProgram(uint32_t program) {
  m_state.program = program;
  note("useProgram(" + std::to_string(program) + ")");
}

void RecordingGLDevice::uniform(const std::string& name, UniformType type, const float* values,
                                int count) {
  // Nothing is stored for null or empty input, so an earlier value stays in place.
  if (!values || count <= 0) return;
  // Counts floats, not elements: two elements of a four-component type give 8.
  size_t n = static_cast<size_t>(uniformComponents(type)) * static_cast<size_t>(count);
  // Stored under the program in use, so useProgram() has to come first; the same name in two
  // programs holds separate values.
  m_uniforms[{m_state.program, name}].assign(values, values + n);
}

// Textures are looked up by sampler name, so the unit plays no part. A null texture reads back the
// same as one never set.
void RecordingGLDevice::uniformTexture(const std::string& name, int /*unit*/,
                                       const Texture2D* texture) {
  m_textures[{m_state.program, name}] = texture;
}

uint32_t RecordingGLDevice::createBuffer() {
  uint32_t id = m_nextBuffer++;
  // Indexing creates the empty entry that bufferData() looks for, and lets bufferContents() tell
  // an empty buffer from an unknown one.
  m_buffers[id];
  return id;
}

void RecordingGLDevice::deleteBuffer(uint32_t buffer) {
  m_buffers.erase(buffer);
  // Clears the bindings as well, as GL does for a deleted buffer that is bound.
  if (m_state.arrayBuffer == buffer) m_state.arrayBuffer = 0;
  if (m_state.elementBuffer == buffer) m_state.elementBuffer = 0;
}

// Every target other than ELEMENT_ARRAY_BUFFER is taken as the array buffer, here and in
// bufferData().
void RecordingGLDevice::bindBuffer(uint32_t target, uint32_t buffer) {
  (target == gl::ELEMENT_ARRAY_BUFFER ? m_state.elementBuffer : m_state.arrayBuffer) = buffer;
}

void RecordingGLDevice::bufferData(uint32_t target, size_t size, const void* data,
                                   uint32_t /*usage*/) {
  uint32_t buffer =
      target == gl::ELEMENT_ARRAY_BUFFER ? m_state.elementBuffer : m_state.arrayBuffer;
  auto it = m_buffers.find(buffer);
  // With no known buffer bound, the data is dropped.
  if (it == m_buffers.end()) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes) {
    it->second.assign(bytes, bytes + size);
  } else {
    // Null data only reserves the size; zeros give the contents a fixed value, where GL leaves
    // them undefined.
    it->second.assign(size, 0);
  }
}

void RecordingGLDevice::vertexAttribute(const std::string& name, int size, uint32_t type,
                                        bool normalized, int stride, size_t offset) {
  // Takes the array buffer bound right now. With buffer 3 bound here and buffer 4 bound
  // afterwards, the input still reads from 3.
  Attribute a{name, size, type, normalized, stride, offset, m_state.arrayBuffer};
  // Pointing an input again replaces where it reads from, as in GL.
  for (Attribute& existing : m_attributes)
    if (existing.name == name) {
      existing = a;
      return;
    }
  m_attributes.push_back(a);
}

// Inputs set for one draw would otherwise show up in the records of later ones.
void RecordingGLDevice::disableVertexAttributes() { m_attributes.clear(); }

void RecordingGLDevice::drawElements(uint32_t mode, int count, uint32_t type, size_t offset) {
  // State and attributes are copied, so later calls leave this record unchanged.
  keepDraw({mode, count, type, offset, m_state, m_attributes, {}});
  note("drawElements(" + nameIn(kModes, mode) + ", " + std::to_string(count) + ", " +
       nameIn(kTypes, type) + ", " + std::to_string(offset) + ")");
}

void RecordingGLDevice::drawArrays(uint32_t mode, int first, int count) {
  // There are no indices, so the type is 0 and the offset field holds the first vertex rather than
  // a byte offset.
  keepDraw({mode, count, 0, static_cast<size_t>(first), m_state, m_attributes, {}});
  note("drawArrays(" + nameIn(kModes, mode) + ", " + std::to_string(first) + ", " +
       std::to_string(count) + ")");
}

}  // namespace engine
