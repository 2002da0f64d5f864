/// @file Seeding of the C library's generator.
#include "zul/math/SRand.h"

#include <cstdlib>
#include <ctime>

namespace zul {
namespace math {

void SRand() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

}  // namespace math
}  // namespace zul
