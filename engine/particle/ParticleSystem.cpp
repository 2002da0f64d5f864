/// @file Particle effects from description files.
#include "engine/particle/ParticleSystem.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Draw2D.h"

namespace engine {
namespace {

// Reads particle effects from JSON text, simulates them and draws them. The read helpers fill a
// description, which ParticleDescription::parse() checks before create() passes it on to build the
// system. On each step update() turns elapsed time into births through emit(), then moves and ages
// the particles and drops the dead ones; draw() turns the survivors into one batch of quads.
// Random values are rolled once, at birth, and kept as starting values and changes per second. The
// limits set while parsing matter later: life is a divisor, and the particle count bounds the
// 16-bit vertex indices.
constexpr int kFormatVersion = 1;
// More would not fit the 16-bit indices of one batch, and no effect of ours needs it.
constexpr unsigned kMaxParticles = 16000;

using Json = rapidjson::Value;
/// The parser's stack allocator, our own type so that this file gets its own instances of the
/// parser's templates (see fuzz/CMakeLists.txt on RapidJSON's null stack).
struct ParseStack : rapidjson::CrtAllocator {};
using JsonDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, ParseStack>;

/// A number that a float holds.
bool isFloat(const Json& v) {
  // Converting a double beyond the float range is undefined, so the size is checked as a double
  // first: 1e39 is refused, as a float ends near 3.4e38.
  return v.IsNumber() && std::fabs(v.GetDouble()) <= std::numeric_limits<float>::max();
}

// A missing key is no error: out keeps the default the caller put there. False is returned only
// for a value of the wrong kind.
bool readNumber(const Json& d, const char* key, float& out, std::string& error) {
  auto it = d.FindMember(key);
  if (it == d.MemberEnd()) return true;
  if (!isFloat(it->value)) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = static_cast<float>(it->value.GetDouble());
  return true;
}

// Checks the length and every element before writing, so out is untouched on failure. present
// tells a missing key, which also returns true, from a value that was read; callers must test it
// before they use out.
bool readArray(const Json& d, const char* key, float* out, unsigned n, bool& present,
               std::string& error) {
  present = false;
  auto it = d.FindMember(key);
  if (it == d.MemberEnd()) return true;
  const Json& v = it->value;
  bool ok = v.IsArray() && v.Size() == n;
  for (unsigned i = 0; ok && i < n; ++i) ok = isFloat(v[i]);
  if (!ok) {
    error = std::string("\"") + key + "\" must be an array of " + std::to_string(n) + " numbers";
    return false;
  }
  for (unsigned i = 0; i < n; ++i) out[i] = static_cast<float>(v[i].GetDouble());
  present = true;
  return true;
}

bool readVec2(const Json& d, const char* key, Vec2& out, std::string& error) {
  float f[2];
  bool present = false;
  if (!readArray(d, key, f, 2, present, error)) return false;
  if (present) out = Vec2(f[0], f[1]);
  return true;
}

/// [r, g, b, a] from 0 to 255.
bool readColor(const Json& d, const char* key, Color4F& out, std::string& error) {
  float f[4];
  bool present = false;
  if (!readArray(d, key, f, 4, present, error)) return false;
  if (!present) return true;
  // The variances go through the same check, so they too are between 0 and 255 here and between 0
  // and 1 once divided: 51 becomes 0.2.
  for (float c : f)
    if (c < 0 || c > 255) {
      error = std::string("\"") + key + "\" channels must be from 0 to 255";
      return false;
    }
  out = Color4F(f[0] / 255, f[1] / 255, f[2] / 255, f[3] / 255);
  return true;
}

// A signed difference per channel, alpha included and nothing clamped: going from 1 to 0.25 gives
// -0.75, which emit() needs for a fading channel.
Color4F operator-(const Color4F& a, const Color4F& b) {
  return Color4F(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
}

}  // namespace

// Everything is read into a local description that is copied to out only after the last check, so
// a failure halfway leaves out whole.
bool ParticleDescription::parse(const std::string& text, ParticleDescription& out,
                                std::string& error) {
  JsonDocument doc;
  // The iterative parser keeps its state on its own allocated stack instead of recursing, so
  // deeply nested input does not use up the call stack. Comments and trailing commas are accepted.
  doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
            rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    error = std::string("not a description at byte ") + std::to_string(doc.GetErrorOffset()) +
            ": " + rapidjson::GetParseError_En(doc.GetParseError());
    return false;
  }
  // The order of the tests matters: RapidJSON's lookup by name needs an object that has the
  // member, and GetInt() needs an int.
  if (!doc.IsObject() || !doc.HasMember("particles") || !doc["particles"].IsInt() ||
      doc["particles"].GetInt() != kFormatVersion) {
    error = "not a particle description of version 1";
    return false;
  }
  ParticleDescription d;
  auto it = doc.FindMember("texture");
  if (it != doc.MemberEnd()) {
    if (!it->value.IsString()) {
      error = "\"texture\" must be a string";
      return false;
    }
    d.texture = it->value.GetString();
  }
  // Goes through a float because readNumber() writes floats; it is turned back into an unsigned
  // only after the range check below.
  float maxParticles = static_cast<float>(d.maxParticles);
  // The chain stops at the first bad value, so error describes that one.
  bool ok =
      readNumber(doc, "maxParticles", maxParticles, error) &&
      readNumber(doc, "duration", d.duration, error) &&
      readNumber(doc, "emissionRate", d.emissionRate, error) &&
      readNumber(doc, "life", d.life, error) && readNumber(doc, "lifeVar", d.lifeVar, error) &&
      readNumber(doc, "angle", d.angle, error) && readNumber(doc, "angleVar", d.angleVar, error) &&
      readNumber(doc, "speed", d.speed, error) && readNumber(doc, "speedVar", d.speedVar, error) &&
      readVec2(doc, "gravity", d.gravity, error) &&
      readVec2(doc, "positionVar", d.positionVar, error) &&
      readNumber(doc, "startSize", d.startSize, error) &&
      readNumber(doc, "startSizeVar", d.startSizeVar, error) &&
      readNumber(doc, "endSize", d.endSize, error) &&
      readNumber(doc, "endSizeVar", d.endSizeVar, error) &&
      readNumber(doc, "startSpin", d.startSpin, error) &&
      readNumber(doc, "startSpinVar", d.startSpinVar, error) &&
      readNumber(doc, "endSpin", d.endSpin, error) &&
      readNumber(doc, "endSpinVar", d.endSpinVar, error) &&
      readColor(doc, "startColor", d.startColor, error) &&
      readColor(doc, "startColorVar", d.startColorVar, error) &&
      readColor(doc, "endColor", d.endColor, error) &&
      readColor(doc, "endColorVar", d.endColorVar, error);
  if (!ok) return false;
  float blend[2];
  bool hasBlend = false;
  if (!readArray(doc, "blend", blend, 2, hasBlend, error)) return false;
  if (hasBlend) {
    // Only whole numbers up to 65535 pass, so the casts below lose nothing; 2.5 or -1 is refused.
    for (float f : blend)
      if (!(f >= 0 && f <= 0xFFFF && f == std::floor(f))) {
        error = "\"blend\" must be two GL blend factor numbers";
        return false;
      }
    d.blend = BlendFunc{static_cast<uint32_t>(blend[0]), static_cast<uint32_t>(blend[1])};
  }
  // A fraction within the range passes and is cut off by the later cast: 2.5 gives 2 particles.
  if (!(maxParticles >= 1 && maxParticles <= kMaxParticles)) {
    error = "\"maxParticles\" must be from 1 to " + std::to_string(kMaxParticles);
    return false;
  }
  // With no emission rate given, update() divides maxParticles by life, hence the demand that life
  // be above 0.
  if (!(d.life > 0) || d.lifeVar < 0 || d.emissionRate < 0) {
    error = "\"life\" must be above 0, \"lifeVar\" and \"emissionRate\" not below 0";
    return false;
  }
  d.maxParticles = static_cast<unsigned>(maxParticles);
  out = d;
  return true;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
  std::string text, error;
  ParticleDescription desc;
  if (!FileUtils::instance().readFile(file, text)) {
    log(LogLevel::Error, "particles \"%s\": no such file", file.c_str());
    return nullptr;
  }
  if (!ParticleDescription::parse(text, desc, error)) {
    log(LogLevel::Error, "particles \"%s\": %s", file.c_str(), error.c_str());
    return nullptr;
  }
  return createWithDescription(desc);
}

// Without a texture name m_texture stays null, and draw() then queues texture id 0. Room for the
// full set is reserved up front; as update() emits only below maxParticles, the particle vector
// does not have to grow later.
ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
  ParticleSystem* p = makeAutoreleased<ParticleSystem>();
  if (!p) return nullptr;
  p->m_desc = description;
  if (!description.texture.empty())
    p->m_texture = TextureCache::instance().addImage(description.texture);
  p->m_particles.reserve(description.maxParticles);
  return p;
}

// Emission, movement and removal all happen in update(), so without this scheduling the effect
// would stand still.
bool ParticleSystem::init() {
  scheduleUpdate();
  return true;
}

// Elapsed time and the unspent fraction of a birth are cleared too, so the new run gets its full
// duration. The random generator is not reseeded: a second run differs from the first unless
// setSeed() is called again.
void ParticleSystem::resetSystem() {
  m_particles.clear();
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
}

// Gives an even spread over base ± variance: 100 with 20 lies between 80 and 120. A zero variance
// draws no random number, so changing one from zero shifts the later values of a seeded run.
float ParticleSystem::spread(float base, float variance) {
  if (variance == 0) return base;
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  return base + variance * d(m_random);
}

void ParticleSystem::emit() {
  Particle p;
  // A variance larger than the life could give zero or less; the floor keeps the divisions by
  // p.life below valid.
  p.life = std::max(0.001f, spread(m_desc.life, m_desc.lifeVar));
  p.position = Vec2(spread(0, m_desc.positionVar.x), spread(0, m_desc.positionVar.y));
  float angle = degreesToRadians(spread(m_desc.angle, m_desc.angleVar));
  float speed = spread(m_desc.speed, m_desc.speedVar);
  p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
  auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  auto color = [&](const Color4F& base, const Color4F& var) {
    return Color4F(clamp01(spread(base.r, var.r)), clamp01(spread(base.g, var.g)),
                   clamp01(spread(base.b, var.b)), clamp01(spread(base.a, var.a)));
  };
  p.color = color(m_desc.startColor, m_desc.startColorVar);
  Color4F end = color(m_desc.endColor, m_desc.endColorVar);
  Color4F diff = end - p.color;
  // Steps are per second, so that update() only multiplies by dt: alpha going from 1 to 0 over a
  // life of 2 gives -0.5.
  p.colorStep = Color4F(diff.r / p.life, diff.g / p.life, diff.b / p.life, diff.a / p.life);
  p.size = std::max(0.0f, spread(m_desc.startSize, m_desc.startSizeVar));
  // A negative endSize reuses the size just rolled, not a new roll, so the step is exactly 0 and
  // the particle keeps its size.
  float endSize =
      m_desc.endSize < 0 ? p.size : std::max(0.0f, spread(m_desc.endSize, m_desc.endSizeVar));
  p.sizeStep = (endSize - p.size) / p.life;
  p.spin = spread(m_desc.startSpin, m_desc.startSpinVar);
  p.spinStep = (spread(m_desc.endSpin, m_desc.endSpinVar) - p.spin) / p.life;
  m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
  // A negative step would give particles life back and move them in reverse.
  if (dt < 0) dt = 0;
  if (m_active) {
    float rate = m_desc.emissionRate > 0 ? m_desc.emissionRate : m_desc.maxParticles / m_desc.life;
    float window = dt;
    // Only the part of the frame within the duration emits: with a duration of 1, 0.9 elapsed and
    // a dt of 0.25, the window is 0.1. A duration of 0 emits nothing over a finite rate and ends
    // on the first update.
    if (m_desc.duration >= 0 && m_elapsed + dt > m_desc.duration)
      window = std::max(0.0f, m_desc.duration - m_elapsed);
    // Never more than a full set at once, whatever the rate and the frame time.
    float cap = static_cast<float>(m_desc.maxParticles) + 1.0f;
    float add = window * rate;
    // The sum carries fractions between frames: a rate of 50 and a dt of 0.03 give 1.5, so one
    // particle now and 0.5 kept. A product that is infinite or not a number becomes the cap, which
    // keeps the loop below finite.
    m_emitCounter = std::isfinite(add) ? std::min(m_emitCounter + add, cap) : cap;
    // Births are spent even when the set is full, so no backlog builds up to burst out once
    // particles die.
    while (m_emitCounter >= 1.0f) {
      m_emitCounter -= 1.0f;
      if (m_particles.size() < m_desc.maxParticles) emit();
    }
    m_elapsed += dt;
    if (m_desc.duration >= 0 && m_elapsed >= m_desc.duration) m_active = false;
  }
  // Particles born above take this step too, with the whole dt. Velocity changes before position,
  // so gravity acts within the same step: from rest, -10 over 0.1 seconds gives a velocity of -1
  // and a move of -0.1.
  for (Particle& p : m_particles) {
    p.life -= dt;
    p.velocity += m_desc.gravity * dt;
    p.position += p.velocity * dt;
    p.color = Color4F(p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt,
                      p.color.b + p.colorStep.b * dt, p.color.a + p.colorStep.a * dt);
    p.size = std::max(0.0f, p.size + p.sizeStep * dt);
    p.spin += p.spinStep * dt;
  }
  // Dead particles go after the step, so draw() does not see them. The survivors keep their order,
  // and with it the order in which they are drawn.
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.life <= 0; }),
                    m_particles.end());
  // Must stay the last statement: the parent may hold the last reference, so no member may be
  // touched after the removal.
  if (!m_active && m_particles.empty() && m_autoRemove && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (m_particles.empty()) return;
  Batch& batch = m_batches.next();
  batch.vertices.clear();
  batch.indices.resize(m_particles.size() * 6);
  // An effect without a texture is treated as premultiplied.
  bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
  const Color3B& tint = getDisplayedColor();
  float opacity = getDisplayedOpacity() / 255.0f;
  for (size_t i = 0; i < m_particles.size(); ++i) {
    const Particle& p = m_particles[i];
    // Colours are clamped here because update() steps them without limits. A channel of 0.5 under
    // a tint of 100 gives 50.
    auto channel = [](float v, uint8_t t) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * t));
    };
    Color3B c(channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b));
    // Particle alpha and node opacity multiply: alpha 0.5 under opacity 128 gives 64.
    uint8_t a =
        static_cast<uint8_t>(std::lround(std::clamp(p.color.a * opacity, 0.0f, 1.0f) * 255));
    Color4B vc = vertexColor(c, a, premultiplied);
    float h = p.size * 0.5f;
    float r = -degreesToRadians(p.spin);  // spins clockwise, as node rotations do
    float cs = std::cos(r), sn = std::sin(r);
    auto corner = [&](float x, float y) {
      return Vec3(p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs, 0);
    };
    // Each particle adds four vertices, so particle 2 starts at vertex 8 and at index slot 12. The
    // parser's limit of 16000 particles gives 64000 vertices, which a uint16_t can still number.
    uint16_t first = static_cast<uint16_t>(batch.vertices.size());
    // The lower corners get v = 1 and the upper ones v = 0, as y runs up here while v runs down
    // the image.
    batch.vertices.push_back({corner(-h, -h), vc, Vec2(0, 1)});
    batch.vertices.push_back({corner(h, -h), vc, Vec2(1, 1)});
    batch.vertices.push_back({corner(-h, h), vc, Vec2(0, 0)});
    batch.vertices.push_back({corner(h, h), vc, Vec2(1, 0)});
    appendQuadIndices(first, &batch.indices[i * 6]);
  }
  // The pointers are taken after the last push_back, since a growing vector would move its
  // vertices. The data stays in the batch and not in locals, as the command refers to it by
  // pointer.
  TrianglesCommand::Triangles tris{
      batch.vertices.data(), static_cast<uint32_t>(batch.vertices.size()), batch.indices.data(),
      static_cast<uint32_t>(batch.indices.size())};
  queueTriangles(renderer, batch.command, getGlobalZOrder(), m_texture ? m_texture->getId() : 0, 0,
                 m_desc.blend, tris, transform, flags);
}

}  // namespace engine
