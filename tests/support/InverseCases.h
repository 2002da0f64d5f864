/// @file Matrices with their exact inverses (sixteen floats, columns one after another), shared by
/// the tests of the engine's matrix and of the base library's, which keep an inverse each.
#pragma once

namespace stationtest {

struct InverseCase {
  const char* name;
  float matrix[16];
  float inverse[16];
};

inline constexpr InverseCase kInverseCases[] = {
    {"translation",
     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -2, 5, 1},
     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 2, -5, 1}},
    {"scale",
     {2, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1},
     {0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1}},
    {"quarter turn and move",
     {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1},
     {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 4, 0, 1}},
    // Every entry of the inverse is a whole number, so a slip in one cofactor shows.
    {"shear",
     {1, 0, 0, 0, 2, 1, 0, 0, 0, 3, 1, 0, 0, 0, 4, 1},
     {1, 0, 0, 0, -2, 1, 0, 0, 6, -3, 1, 0, -24, 12, -4, 1}},
};

}  // namespace stationtest
