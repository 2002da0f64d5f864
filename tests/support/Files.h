/// @file Whole-file reads and writes for tests that look at what the code under test left on disk.
#pragma once

#include <string>

namespace stationtest {

/// The file's bytes; empty when it cannot be read.
std::string readAll(const std::string& path);
/// Replaces the file with the bytes (the folder must exist).
void writeAll(const std::string& path, const std::string& bytes);
/// Whether anything (file or folder) is at the path.
bool exists(const std::string& path);

}  // namespace stationtest
