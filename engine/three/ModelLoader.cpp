/// @file Model files.
#include "engine/three/ModelLoader.h"

#include <sys/stat.h>
#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/base/Mat4.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"

namespace engine {
namespace {

// Turns the bytes of a glTF file into ModelData. loadModel() cuts off the palette trailer, if
// there is one, and has tinygltf parse the rest, through hooks that keep pictures encoded and
// restrict which side files are read. A Converter then goes down the node tree of the scene,
// multiplies the transforms on the way, and writes one mesh with interleaved, already transformed
// vertices per primitive. A failure travels back as false with a reason, and loadModel() then
// empties the output, so callers do not see a half-converted model.
constexpr char kPaletteTag[4] = {'P', 'A', 'L', '\0'};

// The caller makes sure that four bytes exist at this position. The highest byte is taken first,
// so 02 01 00 00 gives 258 whatever the byte order of the machine; the unsigned cast keeps bytes
// above 127 from spreading their sign.
int32_t readInt32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

/// Pictures are decoded by the texture cache, not here. A data URI's bytes exist only during
/// this call, so they are kept as they are; pictures in a buffer view are read from the buffer
/// later, once that view has been checked against its buffer.
bool keepDataUriImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
  // A picture with a URI is later named by its path, and one in a buffer view is copied by
  // readView(), so neither needs its bytes kept here.
  if (image->uri.empty() && image->bufferView < 0 && bytes && size > 0)
    image->image.assign(bytes, bytes + size);
  // Success even when nothing was kept, because a false here would make tinygltf give up the whole
  // model over a picture.
  return true;
}

bool isDecodableMimeType(const std::string& type) {
  // An exact match: a picture whose type is empty counts as not decodable.
  return type == "image/png" || type == "image/jpeg";
}

// Buffers a model names beside itself are plain files; a device or a pipe is never read.
bool isRegularFile(const std::string& path) {
  struct stat st;
  // stat() follows symbolic links, so a link to a regular file passes; a path that does not exist
  // fails.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool fileExists(const std::string& path, void*) { return isRegularFile(path); }

// Paths are taken literally, with no expansion of a home directory or environment variables.
std::string expandPath(const std::string& path, void*) { return path; }

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                   void*) {
  std::ifstream in(path, std::ios::binary);
  if (!isRegularFile(path) || !in) {
    if (err) *err += "cannot read " + path + "\n";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Fills the write slot of tinygltf's file callbacks, so that an attempt to write ends in an error.
bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written\n";
  return false;
}

// The node's own transform, relative to its parent. A full matrix wins over the separate parts;
// otherwise the result is translation * rotation * scale, so a point is scaled first and moved
// last. A part that is absent is left out of the product.
Mat4 nodeTransform(const tinygltf::Node& node) {
  Mat4 m;
  if (node.matrix.size() == 16) {
    // Both sides store columns one after another, so the elements are copied in order without
    // transposing.
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  if (node.translation.size() == 3)
    m = Mat4::translation(Vec3(static_cast<float>(node.translation[0]),
                               static_cast<float>(node.translation[1]),
                               static_cast<float>(node.translation[2])));
  if (node.rotation.size() == 4) {
    float x = static_cast<float>(node.rotation[0]), y = static_cast<float>(node.rotation[1]);
    float z = static_cast<float>(node.rotation[2]), w = static_cast<float>(node.rotation[3]);
    // Only the upper 3x3 is filled in below; the other elements rely on a default Mat4 being the
    // identity.
    Mat4 r;
    // Holds for a unit quaternion, as nothing is normalised here. A quarter turn about z has z = w
    // = 0.7071, which gives m[0] = 0, m[1] = 1, m[4] = -1 and m[5] = 0: the x axis turns onto the
    // y axis.
    r.m[0] = 1 - 2 * (y * y + z * z);
    r.m[1] = 2 * (x * y + z * w);
    r.m[2] = 2 * (x * z - y * w);
    r.m[4] = 2 * (x * y - z * w);
    r.m[5] = 1 - 2 * (x * x + z * z);
    r.m[6] = 2 * (y * z + x * w);
    r.m[8] = 2 * (x * z + y * w);
    r.m[9] = 2 * (y * z - x * w);
    r.m[10] = 1 - 2 * (x * x + y * y);
    m = m * r;
  }
  if (node.scale.size() == 3)
    m = m * Mat4::scale(Vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                             static_cast<float>(node.scale[2])));
  return m;
}

// Converts one parsed model. It keeps references to the model and the output, so both must outlive
// it. Meshes are appended as they are found, and those finished before a failure stay in the
// output until loadModel() clears it.
class Converter {
 public:
  Converter(const tinygltf::Model& model, const std::string& baseDir, ModelData& out)
      : m_model(model), m_baseDir(baseDir), m_out(out) {}

  bool run(std::string* error) {
    std::vector<int> roots;
    if (!m_model.scenes.empty()) {
      // A file that names no default scene gets its first one.
      int s = m_model.defaultScene >= 0 ? m_model.defaultScene : 0;
      if (s >= static_cast<int>(m_model.scenes.size())) return fail(error, "no such scene");
      roots = m_model.scenes[static_cast<size_t>(s)].nodes;
      for (int n : roots)
        if (!walk(n, Mat4::IDENTITY, 0, error)) return false;
    } else {
      // With no scene to start from, the node tree is not used: each mesh is added once, where its
      // own coordinates put it.
      for (size_t i = 0; i < m_model.meshes.size(); ++i)
        if (!addMesh(m_model.meshes[i], Mat4::IDENTITY, error)) return false;
    }
    // A scene whose nodes hold no mesh, or only meshes without primitives, ends here as a failure.
    if (m_out.meshes.empty()) return fail(error, "no meshes");
    return true;
  }

 private:
  static bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }

  // Adds the node's mesh, then goes down to its children. A bad reference anywhere below fails the
  // whole model instead of dropping that branch.
  bool walk(int index, const Mat4& parent, int depth, std::string* error) {
    // A node list that loops back on itself would never end.
    if (index < 0 || index >= static_cast<int>(m_model.nodes.size()) || depth > 64)
      return fail(error, "bad node reference");
    const tinygltf::Node& node = m_model.nodes[static_cast<size_t>(index)];
    // The parent's matrix stands on the left, so a vertex goes through the node's own transform
    // first and then through those above it.
    Mat4 world = parent * nodeTransform(node);
    if (node.mesh >= 0) {
      if (node.mesh >= static_cast<int>(m_model.meshes.size()))
        return fail(error, "bad mesh reference");
      if (!addMesh(m_model.meshes[static_cast<size_t>(node.mesh)], world, error)) return false;
    }
    for (int child : node.children)
      if (!walk(child, world, depth + 1, error)) return false;
    return true;
  }

  /// The accessor's elements as floats, components in file order; false for anything outside
  /// its buffer or of an unusable type.
  bool readFloats(int accessorIndex, int components, std::vector<float>& out, std::string* error) {
    const tinygltf::Accessor* a = accessor(accessorIndex, error);
    if (!a) return false;
    // The output is laid out by the requested component count, so an accessor of another shape
    // cannot be read into it.
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type)) != components)
      return fail(error, "attribute of the wrong shape");
    const unsigned char* base = nullptr;
    size_t stride = 0;
    if (!locate(*a, &base, &stride, error)) return false;
    // The output is tightly packed even where the file interleaves: with a stride of 32, element 2
    // of a three-component attribute is read from byte 64 and stored at float 6.
    out.resize(a->count * static_cast<size_t>(components));
    for (size_t i = 0; i < a->count; ++i) {
      const unsigned char* e = base + i * stride;
      for (int c = 0; c < components; ++c) {
        float v = 0.0f;
        switch (a->componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT:
            // Copied rather than read through a float pointer, since the bytes may lie at an
            // unaligned address.
            std::memcpy(&v, e + 4 * c, 4);
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Integer components are scaled to 0..1: a byte of 51 becomes 0.2 and 255 becomes 1.
            v = e[c] / 255.0f;
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, e + 2 * c, 2);
            v = s / 65535.0f;
            break;
          }
          default:
            return fail(error, "attribute component type not supported");
        }
        out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
      }
    }
    return true;
  }

  // Widens 8, 16 or 32-bit indices to 32 bits, keeping their values as they are, unlike the
  // scaling in readFloats(). addPrimitive() picks the final width afterwards from the vertex
  // count.
  bool readIndices(int accessorIndex, size_t vertexCount, std::vector<uint32_t>& out,
                   std::string* error) {
    const tinygltf::Accessor* a = accessor(accessorIndex, error);
    if (!a) return false;
    if (a->type != TINYGLTF_TYPE_SCALAR) return fail(error, "indices are not scalars");
    const unsigned char* base = nullptr;
    size_t stride = 0;
    if (!locate(*a, &base, &stride, error)) return false;
    out.resize(a->count);
    for (size_t i = 0; i < a->count; ++i) {
      const unsigned char* e = base + i * stride;
      uint32_t v;
      switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          v = e[0];
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, e, 2);
          v = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
          std::memcpy(&v, e, 4);
          break;
        default:
          return fail(error, "index component type not supported");
      }
      // The GPU would fetch from outside the vertex buffer for such an index, so one of them fails
      // the model. With 24 vertices, 23 is the highest accepted.
      if (v >= vertexCount) return fail(error, "index beyond the vertices");
      out[i] = v;
    }
    return true;
  }

  // The accessor, or null once the reason has been stored in error, so callers just return false.
  const tinygltf::Accessor* accessor(int index, std::string* error) {
    if (index < 0 || index >= static_cast<int>(m_model.accessors.size())) {
      fail(error, "bad accessor reference");
      return nullptr;
    }
    const tinygltf::Accessor& a = m_model.accessors[static_cast<size_t>(index)];
    // A sparse accessor carries replacement values beside its base data; the readers here take
    // only the base data and would return wrong numbers.
    if (a.sparse.isSparse) {
      fail(error, "sparse accessors not supported");
      return nullptr;
    }
    return &a;
  }

  bool locate(const tinygltf::Accessor& a, const unsigned char** base, size_t* stride,
              std::string* error) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_model.bufferViews.size()))
      return fail(error, "accessor without data");
    const tinygltf::BufferView& view = m_model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m_model.buffers.size()))
      return fail(error, "bad buffer reference");
    const std::vector<unsigned char>& data = m_model.buffers[static_cast<size_t>(view.buffer)].data;
    // tinygltf gives the view's stride, or the element's size when the view sets none: 12 for
    // three floats. A layout it finds invalid comes back as -1, hence the signed type.
    int s = a.ByteStride(view);
    int elementSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)) *
                      tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (s <= 0 || elementSize <= 0) return fail(error, "bad accessor layout");
    // Everything the accessor reads must lie inside its view, and the view inside its buffer.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      return fail(error, "buffer view beyond its buffer");
    if (a.count > 0) {
      size_t last = a.byteOffset + (a.count - 1) * static_cast<size_t>(s);
      if (a.count - 1 > std::numeric_limits<size_t>::max() / static_cast<size_t>(s) ||
          last < a.byteOffset || last + static_cast<size_t>(elementSize) > view.byteLength)
        return fail(error, "accessor beyond its buffer view");
    }
    *base = data.data() + view.byteOffset + a.byteOffset;
    *stride = static_cast<size_t>(s);
    return true;
  }

  // Called once per node that uses the mesh, so a mesh shared by two nodes is stored twice, each
  // copy with its own node's transform applied.
  bool addMesh(const tinygltf::Mesh& mesh, const Mat4& transform, std::string* error) {
    for (const tinygltf::Primitive& p : mesh.primitives)
      if (!addPrimitive(mesh.name, p, transform, error)) return false;
    return true;
  }

  // Reads the attributes into separate arrays first, then interleaves them into a new mesh.
  // Failures before the mesh is appended leave the output as it was; those after it must remove
  // the mesh again with pop_back().
  bool addPrimitive(const std::string& name, const tinygltf::Primitive& p, const Mat4& transform,
                    std::string* error) {
    auto find = [&p](const char* key) {
      auto it = p.attributes.find(key);
      return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> positions, normals, texCoords, colors;
    int posIndex = find("POSITION");
    if (posIndex < 0) return fail(error, "mesh without positions");
    if (!readFloats(posIndex, 3, positions, error)) return false;
    size_t n = positions.size() / 3;
    // An absent attribute counts as success and leaves its array empty, which is how the code
    // below tells what the vertices contain. A present one must match the positions in number,
    // because the interleaving loop reads all arrays with the same index.
    auto optional = [&](const char* key, int components, std::vector<float>& out) {
      int index = find(key);
      if (index < 0) return true;
      if (!readFloats(index, components, out, error)) return false;
      if (out.size() != n * static_cast<size_t>(components))
        return fail(error, std::string(key) + " count differs from the positions");
      return true;
    };
    if (!optional("NORMAL", 3, normals) || !optional("TEXCOORD_0", 2, texCoords)) return false;
    if (find("COLOR_0") >= 0) {
      const tinygltf::Accessor* a = accessor(find("COLOR_0"), error);
      if (!a) return false;
      // The number of components has to be known before reading. Colours without alpha get an
      // alpha of 1, so a vertex colour takes four floats in either case.
      if (a->type == TINYGLTF_TYPE_VEC3) {
        std::vector<float> rgb;
        if (!optional("COLOR_0", 3, rgb)) return false;
        colors.reserve(n * 4);
        for (size_t i = 0; i < n; ++i)
          colors.insert(colors.end(), {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 1.0f});
      } else if (!optional("COLOR_0", 4, colors)) {
        return false;
      }
    }

    // This reference is good only while the mesh list does not grow or shrink, so nothing below
    // may append another mesh or use m after a pop_back().
    MeshData& m = m_out.meshes.emplace_back();
    m.name = name;
    m.hasNormals = !normals.empty();
    int floats = 0;
    // Offsets add up in call order, so the calls must follow the order in which the loop below
    // inserts the values. Position, normal and texture coordinate land at bytes 0, 12 and 24 and
    // make 8 floats per vertex; a colour would follow at byte 32.
    auto attribute = [&m, &floats](const char* attributeName, int size) {
      m.attributes.push_back({attributeName, size, static_cast<size_t>(floats) * sizeof(float)});
      floats += size;
    };
    attribute(GLProgram::ATTRIBUTE_POSITION, 3);
    if (!normals.empty()) attribute(GLProgram::ATTRIBUTE_NORMAL, 3);
    if (!texCoords.empty()) attribute(GLProgram::ATTRIBUTE_TEX_COORD, 2);
    if (!colors.empty()) attribute(GLProgram::ATTRIBUTE_COLOR, 4);
    m.vertexFloats = floats;
    m.vertices.reserve(n * static_cast<size_t>(floats));
    Mat4 normalMatrix = transform.getInversed();
    for (size_t i = 0; i < n; ++i) {
      Vec3 pos = transform.transformPoint(
          Vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
      // The box is built from transformed positions, so it matches the stored vertices.
      m.aabb.updateMinMax(pos);
      m.vertices.insert(m.vertices.end(), {pos.x, pos.y, pos.z});
      if (!normals.empty()) {
        // Normals go through the inverse transpose, so scaled nodes keep them perpendicular.
        Vec3 v(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
        // Multiplying by columns instead of rows applies the transpose without building it. For a
        // scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
        // surface direction (1, -1, 0), which becomes (2, -1, 0): 1 - 1 = 0. The translation is
        // left out.
        const float* t = normalMatrix.m;
        Vec3 w(t[0] * v.x + t[1] * v.y + t[2] * v.z, t[4] * v.x + t[5] * v.y + t[6] * v.z,
               t[8] * v.x + t[9] * v.y + t[10] * v.z);
        // Scaling changes the length, and a normal should have length 1.
        w = w.normalized();
        m.vertices.insert(m.vertices.end(), {w.x, w.y, w.z});
      }
      if (!texCoords.empty())
        m.vertices.insert(m.vertices.end(), {texCoords[i * 2], texCoords[i * 2 + 1]});
      if (!colors.empty())
        m.vertices.insert(m.vertices.end(), colors.begin() + static_cast<long>(i * 4),
                          colors.begin() + static_cast<long>(i * 4 + 4));
    }

    std::vector<uint32_t> indices;
    if (p.indices >= 0) {
      if (!readIndices(p.indices, n, indices, error)) {
        m_out.meshes.pop_back();
        return false;
      }
    } else {
      // The draw is always an indexed one, so a primitive without indices gets 0, 1, 2 and so on,
      // which draws its vertices in file order.
      indices.resize(n);
      for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint32_t>(i);
    }
    // The highest index is n - 1, so 65536 vertices still fit 16 bits with 65535 as the last; one
    // more needs 32 bits.
    if (n > 65536) {
      m.indexFormat = gl::UNSIGNED_INT;
      m.indexBytes.resize(indices.size() * 4);
      std::memcpy(m.indexBytes.data(), indices.data(), m.indexBytes.size());
    } else {
      m.indexFormat = gl::UNSIGNED_SHORT;
      std::vector<uint16_t> shorts(indices.begin(), indices.end());
      m.indexBytes.resize(shorts.size() * 2);
      if (!shorts.empty()) std::memcpy(m.indexBytes.data(), shorts.data(), m.indexBytes.size());
    }
    // glTF numbers its primitive modes as GL does, from points at 0 to triangle fan at 6, so the
    // value is passed on unchanged. A negative mode means that none was given.
    m.primitiveType = p.mode < 0 ? gl::TRIANGLES : static_cast<uint32_t>(p.mode);
    if (m.primitiveType > gl::TRIANGLE_FAN) {
      m_out.meshes.pop_back();
      return fail(error, "unknown primitive mode");
    }
    if (!applyMaterial(p.material, m, error)) {
      m_out.meshes.pop_back();
      return false;
    }
    return true;
  }

  // Copies what the mesh needs from its material. A missing material, texture or image is no
  // error: the mesh keeps its defaults or whatever was set so far. Only a packed picture whose
  // buffer view cannot be read fails the model.
  bool applyMaterial(int index, MeshData& m, std::string* error) {
    if (index < 0 || index >= static_cast<int>(m_model.materials.size())) return true;
    const tinygltf::Material& mat = m_model.materials[static_cast<size_t>(index)];
    const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
      m.baseColor = Color4F(static_cast<float>(f[0]), static_cast<float>(f[1]),
                            static_cast<float>(f[2]), static_cast<float>(f[3]));
    // The MASK mode leaves blending off, just as OPAQUE does.
    m.blend = mat.alphaMode == "BLEND";
    m.doubleSided = mat.doubleSided;
    int t = mat.pbrMetallicRoughness.baseColorTexture.index;
    if (t < 0 || t >= static_cast<int>(m_model.textures.size())) return true;
    int source = m_model.textures[static_cast<size_t>(t)].source;
    if (source < 0 || source >= static_cast<int>(m_model.images.size())) return true;
    const tinygltf::Image& image = m_model.images[static_cast<size_t>(source)];
    if (!image.uri.empty()) {
      // Plain joining, which is why the base directory has to end in a slash.
      m.texturePath = m_baseDir + image.uri;
      return true;
    }
    // Packed into the file: a picture in some other format is left out, as a missing file is.
    if (!isDecodableMimeType(image.mimeType)) return true;
    // One slot per image of the file, so the image index also serves as the picture index. The
    // size is the same on each call, so later calls keep the pictures already stored.
    m_out.pictures.resize(m_model.images.size());
    std::vector<unsigned char>& picture = m_out.pictures[static_cast<size_t>(source)];
    // Materials that share a picture find it filled in and do not copy it again.
    if (picture.empty()) {
      if (image.bufferView >= 0) {
        if (!readView(image.bufferView, picture, error)) return false;
      } else {
        picture = image.image;
      }
    }
    // A picture that turned out to have no bytes leaves the index at -1, as if the material had
    // none.
    if (!picture.empty()) m.picture = source;
    return true;
  }

  /// A copy of the view's bytes; false when the view does not lie inside its buffer.
  bool readView(int index, std::vector<unsigned char>& out, std::string* error) {
    // Only the upper bound is tested; the caller has already ruled out a negative index.
    if (index >= static_cast<int>(m_model.bufferViews.size()))
      return fail(error, "bad buffer view reference");
    const tinygltf::BufferView& view = m_model.bufferViews[static_cast<size_t>(index)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m_model.buffers.size()))
      return fail(error, "bad buffer reference");
    const std::vector<unsigned char>& data = m_model.buffers[static_cast<size_t>(view.buffer)].data;
    // The offset is tested first so that the subtraction cannot wrap. In a buffer of 100 bytes, a
    // view at 90 with length 20 fails because 20 is more than the 10 left.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      return fail(error, "buffer view beyond its buffer");
    out.assign(data.begin() + static_cast<long>(view.byteOffset),
               data.begin() + static_cast<long>(view.byteOffset + view.byteLength));
    return true;
  }

  const tinygltf::Model& m_model;
  std::string m_baseDir;
  ModelData& m_out;
};

}  // namespace

namespace {

/// Just past the '}' that closes the object opening at first, braces inside strings not
/// counted; limit when it does not close before it.
size_t jsonObjectEnd(const std::string& bytes, size_t first, size_t limit) {
  // Square brackets need no counting, as only the outermost brace brings the depth back to 0. For
  // {"a":"}"} followed by other bytes, the brace at 6 is inside a string and is passed over, the
  // one at 8 closes the object, and the result is 9.
  int depth = 0;
  bool inString = false;
  for (size_t i = first; i < limit; ++i) {
    const char c = bytes[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return i + 1;
    }
  }
  // Text whose object stays open goes to the parser whole, which then reports the error.
  return limit;
}

}  // namespace

// The palette pointer may be null when only the length of the model data is wanted. A failed check
// returns the full length and leaves the palette empty.
size_t readPaletteTrailer(const std::string& bytes, std::vector<Vec4>* palette) {
  if (palette) palette->clear();
  const size_t len = bytes.size();
  // The smallest trailer is 12 bytes: two tags and a count of zero.
  if (len < 12 || std::memcmp(bytes.data() + len - 8, kPaletteTag, 4) != 0) return len;
  int32_t count = readInt32(bytes, len - 4);
  // Computed in 64 bits, because a damaged count such as 2^30 times 4 would wrap to 0 in 32 bits
  // and pass.
  if (count < 0 || static_cast<uint64_t>(count) * 4 + 12 > len) return len;
  // For a file of 1020 bytes with 2 colours the trailer takes 20 bytes: the first tag is at 1000,
  // the colours at 1004 and 1008, the second tag at 1012 and the count at 1016.
  size_t start = len - (static_cast<size_t>(count) * 4 + 12);
  if (std::memcmp(bytes.data() + start, kPaletteTag, 4) != 0) return len;
  if (palette) {
    palette->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const auto* c = reinterpret_cast<const unsigned char*>(bytes.data() + start + 4 + 4 * i);
      palette->push_back(Vec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f));
    }
  }
  return start;
}

bool loadModel(const std::string& bytes, const std::string& baseDir, ModelData& out,
               std::string* error) {
  // Cleared before anything can fail, so the early returns below also leave it empty.
  out = ModelData();
  std::vector<Vec4> palette;
  size_t size = readPaletteTrailer(bytes, &palette);
  // tinygltf takes the length as an unsigned int, and a longer file would be cut short silently by
  // the cast.
  if (size > std::numeric_limits<unsigned int>::max()) {
    if (error) *error = "file too large";
    return false;
  }
  tinygltf::TinyGLTF reader;
  reader.SetImageLoader(keepDataUriImage, nullptr);
  reader.SetFsCallbacks({fileExists, expandPath, readWholeFile, refuseWrite, nullptr});
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  // These four bytes open a binary glTF file; anything else has to be JSON text.
  if (size >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
    ok = reader.LoadBinaryFromMemory(&model, &err, &warn,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(size), baseDir);
  } else {
    size_t first = bytes.find_first_not_of(" \t\r\n");
    // The search runs over the whole file, so a first character found inside the trailer must be
    // turned down as well.
    if (first == std::string::npos || first >= size || bytes[first] != '{') {
      if (error) *error = "not a model file";
      return false;
    }
    // A damaged trailer stays on the file: the text ends where its outermost object closes.
    size = jsonObjectEnd(bytes, first, size);
    ok = reader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                    static_cast<unsigned int>(size), baseDir);
  }
  if (!ok) {
    // Warnings are collected but not passed on; only the error text reaches the caller.
    if (error) *error = err.empty() ? "unreadable glTF" : err;
    return false;
  }
  Converter converter(model, baseDir, out);
  if (!converter.run(error)) {
    out = ModelData();
    return false;
  }
  // Stored last, since a failed conversion empties the output.
  out.palette = std::move(palette);
  return true;
}

}  // namespace engine
