/// @file Small glTF 2.0 files for tests, written as a binary (.glb) or as JSON with the buffer
/// in a data URI or in a file beside it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Base64.h"

namespace enginetest {

// Callers fill the public vectors and then ask for one of the forms. binary() writes the bytes
// while json() separately computes their offsets, so both must walk meshes and materials in the
// same order with the same padding. A change to one without the other makes the views point at
// wrong bytes.
class GltfBuilder {
 public:
  struct Primitive {
    std::vector<float> positions;   // x, y, z per vertex
    std::vector<float> normals;     // empty: none
    std::vector<float> texCoords;   // empty: none
    std::vector<uint16_t> indices;  // empty: none
    // In glTF, mode 4 is a list of separate triangles.
    int mode = 4;
    // Index into materials; a negative value leaves the key out.
    int material = -1;
  };
  struct Material {
    float baseColor[4] = {1, 1, 1, 1};
    std::string imageUri;   // empty: no texture
    // Takes precedence over imageUri when both are set.
    std::string packedPng;  // when not empty: the texture, in the buffer after the meshes
    bool blend = false;
    bool doubleSided = false;
  };
  struct Node {
    // A negative value makes a node without a mesh, such as a plain parent.
    int mesh = -1;  // index into meshes
    float translation[3] = {0, 0, 0};
    std::vector<int> children;
  };

  std::vector<std::vector<Primitive>> meshes;  // each mesh: its primitives
  // May be shorter than meshes; the rest are named "mesh" plus their index.
  std::vector<std::string> meshNames;
  std::vector<Material> materials;
  std::vector<Node> nodes;  // empty: a scene-less file with the meshes alone
  // Indices into nodes, written only when nodes is not empty.
  std::vector<int> sceneRoots;

  /// A unit cube from (0, 0, 0) to size, 8 corners and 36 indices, optionally with normals.
  static Primitive box(float sx, float sy, float sz, bool normals = false) {
    Primitive p;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // therefore (sx, 0, sz).
    for (int i = 0; i < 8; ++i) {
      p.positions.insert(p.positions.end(),
                         {(i & 1) ? sx : 0.0f, (i & 2) ? sy : 0.0f, (i & 4) ? sz : 0.0f});
      // Every corner gets the same upward normal, which provides the attribute but does not follow
      // the faces.
      if (normals) p.normals.insert(p.normals.end(), {0, 1, 0});
    }
    // Two triangles per side, in the order z = 0, z = sz, y = 0, y = sy, x = 0, x = sx. For
    // positive sizes they run counter-clockwise seen from outside, which glTF takes as the front.
    const uint16_t faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    p.indices.assign(faces, faces + 36);
    return p;
  }

  /// Binary form: header, JSON chunk, BIN chunk.
  std::string glb() const {
    std::string bin = binary();
    // The empty URI leaves the key out, which in a .glb refers the buffer to the BIN chunk. The
    // call needs this-> because the new local variable already hides the method's name.
    std::string json = this->json("", bin.size());
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out = "glTF";
    put32(out, 2);
    // The total counts the 12-byte header, two 8-byte chunk headers and both padded chunks, so it
    // must follow the padding. JSON of 400 and data of 140 bytes give 568.
    put32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    put32(out, static_cast<uint32_t>(json.size()));
    out += "JSON";
    out += json;
    put32(out, static_cast<uint32_t>(bin.size()));
    // The explicit length keeps the zero byte; without it the string would end after three
    // characters.
    out += std::string("BIN\0", 4);
    out += bin;
    return out;
  }
  /// JSON form with the buffer inline.
  std::string gltfEmbedded() const {
    std::string bin = binary();
    return json(
        "data:application/octet-stream;base64," + engine::base64Encode(bin.data(), bin.size()),
        bin.size());
  }
  /// JSON form naming binUri for its buffer; the buffer's bytes are binary().
  std::string gltfWithBuffer(const std::string& binUri) const {
    return json(binUri, binary().size());
  }
  // Per primitive the order is positions, normals, texture coordinates, indices. Only the 2-byte
  // indices can break the 4-byte alignment, so padding follows them: 3 vertices and 3 indices take
  // 36 + 6 = 42 bytes and are filled up to 44.
  std::string binary() const {
    std::string bin;
    for (const auto& mesh : meshes)
      for (const Primitive& p : mesh) {
        append(bin, p.positions.data(), p.positions.size() * 4);
        append(bin, p.normals.data(), p.normals.size() * 4);
        append(bin, p.texCoords.data(), p.texCoords.size() * 4);
        append(bin, p.indices.data(), p.indices.size() * 2);
        while (bin.size() % 4) bin += '\0';
      }
    for (const Material& m : materials) {
      bin += m.packedPng;
      while (bin.size() % 4) bin += '\0';
    }
    return bin;
  }

  /// A palette trailer of the given colour words (RGBA bytes each).
  static std::string paletteTrailer(const std::vector<uint32_t>& words) {
    // The mark and the count are repeated at the end, so the trailer can be located from the last
    // bytes. Two words give 4 + 8 + 4 + 4 = 20 bytes.
    std::string out = std::string("PAL\0", 4);
    for (uint32_t w : words) put32(out, w);
    out += std::string("PAL\0", 4);
    put32(out, static_cast<uint32_t>(words.size()));
    return out;
  }

 private:
  // Writes the low byte first whatever the host's byte order, so 568 becomes 38 02 00 00 in hex.
  static void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  static void append(std::string& s, const void* data, size_t n) {
    // An empty vector may return a null pointer, which must not reach append().
    if (n) s.append(static_cast<const char*>(data), n);
  }

  std::string json(const std::string& uri, size_t binSize) const {
    std::string views, accessors, meshesJson;
    size_t offset = 0;
    int view = 0;
    // Describes the next bytes of the buffer, moves the offset past them and returns the view's
    // index.
    auto addView = [&](size_t bytes) {
      if (!views.empty()) views += ",";
      views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
               ",\"byteLength\":" + std::to_string(bytes) + "}";
      offset += bytes;
      return view++;
    };
    auto addAccessor = [&](int v, int componentType, size_t count, const char* type) {
      if (!accessors.empty()) accessors += ",";
      accessors += "{\"bufferView\":" + std::to_string(v) +
                   ",\"componentType\":" + std::to_string(componentType) +
                   ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"}";
      // Each accessor is made right after its own view, so both have the same index. This holds
      // because views without accessors, those of packed images, are added after the meshes.
      return view - 1;
    };
    for (size_t m = 0; m < meshes.size(); ++m) {
      std::string prims;
      for (const Primitive& p : meshes[m]) {
        // 5126 is glTF's code for 32-bit floats and 5123 below for unsigned 16-bit integers. A box
        // has 24 position floats, so its view is 96 bytes and its accessor counts 8.
        std::string attrs =
            "\"POSITION\":" + std::to_string(addAccessor(addView(p.positions.size() * 4), 5126,
                                                         p.positions.size() / 3, "VEC3"));
        if (!p.normals.empty())
          attrs += ",\"NORMAL\":" + std::to_string(addAccessor(addView(p.normals.size() * 4), 5126,
                                                               p.normals.size() / 3, "VEC3"));
        if (!p.texCoords.empty())
          attrs +=
              ",\"TEXCOORD_0\":" + std::to_string(addAccessor(addView(p.texCoords.size() * 4), 5126,
                                                              p.texCoords.size() / 2, "VEC2"));
        std::string prim = "{\"attributes\":{" + attrs + "},\"mode\":" + std::to_string(p.mode);
        if (!p.indices.empty())
          prim += ",\"indices\":" + std::to_string(addAccessor(addView(p.indices.size() * 2), 5123,
                                                               p.indices.size(), "SCALAR"));
        if (p.material >= 0) prim += ",\"material\":" + std::to_string(p.material);
        prim += "}";
        // Repeats the padding of binary(). The outer remainder turns 4 into 0 when the offset is
        // already aligned.
        size_t pad = (4 - offset % 4) % 4;
        offset += pad;
        if (!prims.empty()) prims += ",";
        prims += prim;
      }
      if (!meshesJson.empty()) meshesJson += ",";
      // Names go in unescaped, so they must not contain quotes or backslashes.
      std::string name = m < meshNames.size() ? meshNames[m] : "mesh" + std::to_string(m);
      meshesJson += "{\"name\":\"" + name + "\",\"primitives\":[" + prims + "]}";
    }
    // One entry per material, -1 without a packed image, so that it can be indexed like materials.
    std::vector<int> packedViews;
    for (const Material& m : materials) {
      packedViews.push_back(m.packedPng.empty() ? -1 : addView(m.packedPng.size()));
      offset += (4 - offset % 4) % 4;
    }
    std::string out =
        "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":" + std::to_string(binSize) +
        (uri.empty() ? "" : ",\"uri\":\"" + uri + "\"") + "}],\"bufferViews\":[" + views +
        "],\"accessors\":[" + accessors + "],\"meshes\":[" + meshesJson + "]";
    if (!materials.empty()) {
      std::string mats, textures, images;
      int textureCount = 0;
      for (size_t i = 0; i < materials.size(); ++i) {
        const Material& m = materials[i];
        if (!mats.empty()) mats += ",";
        mats += "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[" + num(m.baseColor[0]) + "," +
                num(m.baseColor[1]) + "," + num(m.baseColor[2]) + "," + num(m.baseColor[3]) + "]";
        if (!m.imageUri.empty() || packedViews[i] >= 0) {
          // Textures are numbered without gaps. If only the second and third materials have
          // images, they use textures 0 and 1, and each texture's source is the image of the same
          // number.
          int t = textureCount++;
          mats += ",\"baseColorTexture\":{\"index\":" + std::to_string(t) + "}";
          if (t > 0) {
            textures += ",";
            images += ",";
          }
          textures += "{\"source\":" + std::to_string(t) + "}";
          images += packedViews[i] >= 0 ? "{\"bufferView\":" + std::to_string(packedViews[i]) +
                                              ",\"mimeType\":\"image/png\"}"
                                        : "{\"uri\":\"" + m.imageUri + "\"}";
        }
        // Closes the metallic-roughness object; the keys after it belong to the material itself.
        mats += "}";
        if (m.blend) mats += ",\"alphaMode\":\"BLEND\"";
        if (m.doubleSided) mats += ",\"doubleSided\":true";
        mats += "}";
      }
      out += ",\"materials\":[" + mats + "]";
      if (!textures.empty()) out += ",\"textures\":[" + textures + "],\"images\":[" + images + "]";
    }
    if (!nodes.empty()) {
      std::string ns;
      for (const Node& n : nodes) {
        if (!ns.empty()) ns += ",";
        ns += "{\"translation\":[" + num(n.translation[0]) + "," + num(n.translation[1]) + "," +
              num(n.translation[2]) + "]";
        if (n.mesh >= 0) ns += ",\"mesh\":" + std::to_string(n.mesh);
        if (!n.children.empty()) ns += ",\"children\":" + list(n.children);
        ns += "}";
      }
      out +=
          ",\"nodes\":[" + ns + "],\"scenes\":[{\"nodes\":" + list(sceneRoots) + "}],\"scene\":0";
    }
    return out + "}";
  }
  // Writes six decimals, so smaller fractions are lost.
  static std::string num(float v) { return std::to_string(v); }
  static std::string list(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
  }
};

}  // namespace enginetest
