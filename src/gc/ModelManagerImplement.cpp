/// @file The model manager, the readers of the model and shader lists, and its registration.
#include "gc/ModelManagerImplement.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Ray.h"
#include "engine/input/Touch.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Camera.h"
#include "gc/Model.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Reads the shader and model lists into tables, builds models from them, picks a model by touch
// and steps the live ones. For each list a loader receives the parser's callbacks and fills a
// table of its own, which is taken over only after parsing: the shader table is replaced, the
// model table only gains new ids. Model::create looks its shader up through this manager, so the
// shader list has to be read before createModel can succeed. Touch picking and stepping use
// Model's live list, not the tables.
zul::Rand2 s_rand;
// The registered name is the interface's, gc::ModelManager, and not that of the class in the
// template argument.
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, ModelManagerImplement>("zul::ManagerImp", "gc::ModelManager");
});

using Attributes = ModelManagerImplement::Attributes;

Attributes gather(const char** atts) {
  Attributes out;
  // The array runs name, value, name, value and ends with a null. A null array gives an empty map.
  for (const char** a = atts; a && a[0] && a[1]; a += 2) out[a[0]] = a[1];
  return out;
}

bool has(const Attributes& atts, const char* name) { return atts.count(name) != 0; }

/// The empty text for an absent attribute.
const std::string& text(const Attributes& atts, const char* name) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kEmpty;
  auto found = atts.find(name);
  return found == atts.end() ? kEmpty : found->second;
}

// Numbers read as the C library's atof and atoi read them (leading blanks, the longest prefix
// that is a number, 0 for none), except that an int out of range saturates rather than being
// undefined.
float toFloat(const std::string& s) { return static_cast<float>(std::atof(s.c_str())); }

int saturatedInt(double v) {
  // NaN passes neither comparison below, and casting it to int would be undefined.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

int toInt(const std::string& s) {
  // strtol clamps to the limits of long; the checks below narrow that to int where long is wider.
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Case and blanks count: "True" and "1" are both false, as is an absent attribute.
bool toFlag(const std::string& s) { return s == "true"; }

/// Comma lists: "1,,2" is 1, 0, 2; a trailing comma adds nothing. Ints are read as floats and
/// truncated toward zero.
template <class T>
std::vector<T> split(std::string s) {
  std::vector<T> out;
  auto convert = [](const std::string& piece) {
    double v = std::atof(piece.c_str());
    if constexpr (std::is_same_v<T, int>) {
      return saturatedInt(v);
    } else {
      return static_cast<T>(v);
    }
  };
  // An empty text gives an empty list, not a single 0, so at() supplies every value.
  if (s.empty()) return out;
  // Cuts one piece off the front per round. For "1,,2" the pieces are "1", then the empty text
  // that atof reads as 0, and the loop ends with "2" left for the last push. For "1," nothing is
  // left after the cut and the list is just 1.
  for (size_t comma = s.find(','); comma != std::string::npos; comma = s.find(',')) {
    out.push_back(convert(s.substr(0, comma)));
    s = s.substr(comma + 1);
    if (s.empty()) break;
  }
  if (!s.empty()) out.push_back(convert(s));
  return out;
}

/// Values a list does not give read as 0.
template <class T>
T at(const std::vector<T>& values, size_t i) {
  return i < values.size() ? values[i] : T{};
}

engine::Vec3 toVector(const std::string& s) {
  std::vector<float> v = split<float>(s);
  // Missing parts are 0 and extra ones are ignored: "1,2" becomes (1, 2, 0).
  return engine::Vec3(at(v, 0), at(v, 1), at(v, 2));
}

// Keeps the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
uint8_t byte(const std::vector<int>& v, size_t i) { return static_cast<uint8_t>(at(v, i) & 0xFF); }

engine::Color3B toColor(const std::string& s) {
  std::vector<int> v = split<int>(s);
  return engine::Color3B(byte(v, 0), byte(v, 1), byte(v, 2));
}

engine::Color4B toColorWithOpacity(const std::string& s) {
  std::vector<int> v = split<int>(s);
  return engine::Color4B(byte(v, 0), byte(v, 1), byte(v, 2), byte(v, 3));
}

void setLightParam(LIGHT_DATA& light, const Attributes& atts) {
  // The element's presence alone switches the light on. Without a hitType the earlier value stays,
  // which is 0 in a new description and leaves the light in the nearest-light search.
  light.use = true;
  if (has(atts, "hitType")) light.hitType = toInt(text(atts, "hitType"));
}

SPRITE toSprite(const Attributes& atts) {
  SPRITE s;
  s.zorder = toFloat(text(atts, "zorder"));
  s.img = text(atts, "img");
  s.billbord = toFlag(text(atts, "billbord"));
  s.pos = toVector(text(atts, "pos"));
  s.rot = toVector(text(atts, "rot"));
  // Without the attribute the default of 1 by 1 stays. "2" scales both axes by 2, "2,3" gives each
  // its own, and an empty value gives 0 by 0.
  if (has(atts, "scale")) {
    std::vector<float> v = split<float>(text(atts, "scale"));
    s.scale = v.size() == 1 ? engine::Vec2(v[0], v[0]) : engine::Vec2(at(v, 0), at(v, 1));
  }
  // The fourth number is the opacity, so an rgba with only three numbers gives 0, not the default
  // 255.
  engine::Color4B rgba = toColorWithOpacity(text(atts, "rgba"));
  s.color = engine::Color3B(rgba.r, rgba.g, rgba.b);
  s.opacity = rgba.a;
  s.blend = toInt(text(atts, "blend")) == 1 ? engine::BlendFunc::ADDITIVE
                                            : engine::BlendFunc::ALPHA_PREMULTIPLIED;
  return s;
}

/// Applies one describing element of a model list to its description.
void describe(MODEL& m, const std::string& element, const Attributes& atts) {
  if (element == "file") {
    // Files, sprites, colours and points are appended, so their order in the list is their index,
    // such as the mesh variant. The single-valued elements overwrite what an earlier one set.
    m.files.push_back({text(atts, "name")});
  } else if (element == "shader") {
    m.shader = text(atts, "name");
  } else if (element == "param") {
    m.useNearLight = toFlag(text(atts, "useNearLight"));
  } else if (element == "ambLight") {
    setLightParam(m.ambLight, atts);
    m.ambColor = toColor(text(atts, "rgba"));
  } else if (element == "dirLight") {
    setLightParam(m.dirLight, atts);
    m.dirColor = toColor(text(atts, "rgba"));
    m.dirDirection = toVector(text(atts, "dir"));
  } else if (element == "pointLight") {
    setLightParam(m.pointLight, atts);
    // The range is read under exactly this key; without it the range is 0.
    m.pointRange = toFloat(text(atts, "renge"));
    m.pointColor = toColor(text(atts, "rgba"));
    m.pointPosition = toVector(text(atts, "pos"));
  } else if (element == "spotLight") {
    setLightParam(m.spotLight, atts);
    m.spotRange = toFloat(text(atts, "renge"));
    m.spotColor = toColor(text(atts, "rgba"));
    m.spotPosition = toVector(text(atts, "pos"));
    m.spotDirection = toVector(text(atts, "dir"));
    m.spotInner = toFloat(text(atts, "in"));
    m.spotOuter = toFloat(text(atts, "out"));
  } else if (element == "sprites") {
    m.sprites.push_back(toSprite(atts));
  } else if (element == "offset") {
    m.offset = toVector(text(atts, "offset"));
  } else if (element == "color") {
    m.colors.push_back(toColorWithOpacity(text(atts, "rgba")));
  } else if (element == "point") {
    MOD_POINT p;
    if (has(atts, "xyz")) p.xyz = toVector(text(atts, "xyz"));
    if (has(atts, "dir")) {
      p.dir = toVector(text(atts, "dir"));
      // Tells a point with a given direction from one without, since an absent direction also
      // reads as a zero vector.
      p.hasDir = true;
    }
    m.points.push_back(p);
  }
}

// Must name exactly the elements describe() handles. A name missing here never reaches its branch
// there, and an extra one could create an entry in the table without describing anything.
bool describes(const std::string& element) {
  static const char* const kNames[] = {"file",     "shader",     "param",     "ambLight",
                                       "dirLight", "pointLight", "spotLight", "sprites",
                                       "offset",   "color",      "point"};
  for (const char* name : kNames)
    if (element == name) return true;
  return false;
}

}  // namespace

void ModelManagerImplement::ShaderDataLoad::startElement(const char* name, const char** atts) {
  m_attributes = gather(atts);
  if (std::string(name) != "shader") return;
  SHADER shader;
  shader.name = text(m_attributes, "name");
  shader.vert = text(m_attributes, "vert");
  shader.frag = text(m_attributes, "frag");
  // The first definition of a name keeps its program; a later one compiles nothing. Programs
  // only some scenes use (the depot's painting) are compiled when a model first asks for them.
  engine::ProgramCache::instance().define(shader.name, shader.vert, shader.frag);
  const std::string& light = text(m_attributes, "light");
  // Substring tests, so the separator does not matter: "AMB,POI" and "AMB POI" both set amb and
  // poi.
  shader.amb = light.find("AMB") != std::string::npos;
  shader.dir = light.find("DIR") != std::string::npos;
  shader.poi = light.find("POI") != std::string::npos;
  shader.spo = light.find("SPO") != std::string::npos;
  shader.light = shader.amb || shader.dir || shader.poi || shader.spo;
  // The name is read as the key before the assignment moves the shader's contents out. A repeated
  // name replaces the earlier entry here.
  m_table[shader.name] = std::move(shader);
}

void ModelManagerImplement::ModelDataLoad::startElement(const char* name, const char** atts) {
  const std::string element = name;
  Attributes attributes = gather(atts);
  if (element == "data") {
    // Drops whatever this file has described so far.
    m_table.clear();
  } else if (element == "model") {
    // Remembered across callbacks, because the describing elements arrive in later calls and carry
    // no id of their own.
    m_currentId = text(attributes, "id");
    // A repeated id in the same file does not start afresh; its elements are applied on top of the
    // existing description.
    auto made = m_table.try_emplace(m_currentId);
    if (made.second) made.first->second.id = m_currentId;
  } else if (describes(element)) {
    describe(m_table[m_currentId], element, attributes);
  }
}

ModelManagerImplement::ModelManagerImplement() {
  registMessage<ModelManagerImplement, sysBackground>();
  registMessage<ModelManagerImplement, sysForeground>();
}

void ModelManagerImplement::message(sysBackground&) {}

void ModelManagerImplement::message(sysForeground&) {}

void ModelManagerImplement::setShaderXml(const std::string& path) {
  // Declared before the parser that points to it, so it is destroyed after it.
  ShaderDataLoad load;
  engine::SaxParser parser;
  parser.setDelegate(&load);
  // Whatever the parser delivered counts, even from a file it could not finish.
  (void)parser.parse(path);
  // Replaces the table even when nothing was read; models can then not be created until another
  // list defines their shaders.
  m_shaderTable = std::move(load.m_table);
}

void ModelManagerImplement::setModelXml(const std::string& path) {
  ModelDataLoad load;
  engine::SaxParser parser;
  parser.setDelegate(&load);
  (void)parser.parse(path);  // as above: what was read counts
  // emplace leaves an existing entry alone, which keeps both its contents and the pointers handed
  // out to it. Merging after the parse also means a "data" element clears only what this file
  // described.
  for (auto& entry : load.m_table) m_modelTable.emplace(entry.first, std::move(entry.second));
}

SHADER* ModelManagerImplement::getShader(const std::string& name) {
  auto found = m_shaderTable.find(name);
  return found == m_shaderTable.end() ? nullptr : &found->second;
}

MODEL* ModelManagerImplement::getModel(const std::string& id) {
  auto found = m_modelTable.find(id);
  // Points at the table's own entry, so a change made through it reaches models created later but
  // not the copies in existing ones.
  return found == m_modelTable.end() ? nullptr : &found->second;
}

MODEL* ModelManagerImplement::getModel(int index) {
  // Checked first because stepping past the end of the table would be undefined.
  if (index < 0 || static_cast<size_t>(index) >= m_modelTable.size()) return nullptr;
  return &std::next(m_modelTable.begin(), index)->second;
}

Model* ModelManagerImplement::createModel(const std::string& id, int variant) {
  MODEL* description = getModel(id);
  if (!description) return nullptr;
  auto* model = new Model();
  if (!model->create(*description, variant)) {
    // Model's destructor is protected, so the one reference from new is given up with release()
    // rather than delete.
    model->release();
    return nullptr;
  }
  return model;
}

Model* ModelManagerImplement::getTouchModel(const engine::Camera* camera,
                                            const engine::Touch* touch) {
  if (!camera || !touch) return nullptr;
  const engine::Vec2& at = touch->getLocationInView();
  // Depths -1 and 1 are the near and far ends of the view, so the two points span the line seen
  // under the finger.
  const engine::Vec3 nearPoint = camera->unproject(engine::Vec3(at.x, at.y, -1.0f));
  const engine::Vec3 farPoint = camera->unproject(engine::Vec3(at.x, at.y, 1.0f));
  const engine::Ray ray(nearPoint, farPoint - nearPoint);
  float best = std::numeric_limits<float>::max();
  Model* result = nullptr;
  for (Model& model : Model::LiveList::instance()) {
    if (!model.isTouchEnable()) continue;
    float distance = 0.0f;
    // Strictly nearer, so of equal distances the model made first stays. All distances come from
    // the same ray and can be compared directly.
    if (ray.intersects(model.getAABB(), &distance) && distance < best) {
      best = distance;
      result = &model;
    }
  }
  return result;
}

void ModelManagerImplement::execute(float dt) {
  // Models may be destroyed or made during the step, so the walk is left to the list's forEach
  // instead of a plain loop like the one in getTouchModel.
  Model::LiveList::instance().forEach([dt](Model& model) { model.onExecute(dt); });
}

}  // namespace gc
