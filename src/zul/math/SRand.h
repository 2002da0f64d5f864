/// @file Seeding of the C library's generator.
#pragma once

namespace zul {
namespace math {

/// Seeds rand() with the current time in seconds.
void SRand();

}  // namespace math
}  // namespace zul
