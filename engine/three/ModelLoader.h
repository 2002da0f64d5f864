/// @file Model files: glTF 2.0, binary or JSON, recognised by their content whatever they are
/// called ("model/bin/skydome.c3b" holds a glTF binary), with an optional palette trailer.
///
/// Palette trailer, after the model data, little-endian:
///   at length - 8:          the tag 'P' 'A' 'L' 0
///   at length - 4:          N, a signed 32-bit count of colours
///   at length - (4N + 12):  the tag again
///   at length - (4N + 8):   N colour words, bytes red, green, blue, alpha
/// A file whose tags do not both match has no palette and loads as it is.
///
/// Every mesh primitive becomes one mesh, its vertices moved by the node transforms of the
/// file's scene (so its box is in the model's own space). Positions are required; normals, the
/// first texture coordinates and the first colours are taken when present. Materials give the
/// base colour, the base-colour picture (a file beside the model, or a PNG or JPEG packed into
/// the file in a buffer view or a data URI), blending and two-sidedness.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec.h"
#include "engine/three/MeshData.h"

namespace engine {

/// baseDir is where the file's relative references (buffers, pictures) are looked for, ending
/// in "/". False, with the reason in error, for anything that is not a readable model; out is
/// then empty.
[[nodiscard]] bool loadModel(const std::string& bytes, const std::string& baseDir, ModelData& out,
                             std::string* error);

/// The colours of the trailer into palette (cleared first); returns how many bytes come
/// before the trailer, which is all of them when there is none.
size_t readPaletteTrailer(const std::string& bytes, std::vector<Vec4>* palette);

}  // namespace engine
