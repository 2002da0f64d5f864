/// @file Helpers shared by every test executable: the fresh writable folder of the running test.
#pragma once

#include <string>

namespace stationtest {

/// Absolute path of a folder made empty for the running test, ending in "/".
/// It is removed again when the test ends.
const std::string& writableDir();

/// The repository's root folder, for fixtures committed under tests/.
std::string sourceDir();

}  // namespace stationtest
