/// @file The desktop's analytics: events appended as lines to a local log file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// Appends "<UTC time>\t<name>\t<value>\t..." and a line feed to file (made, with its folder,
/// when missing) in one write, so lines of two writers never interleave. False on failure.
bool appendEventLine(const std::string& file, const std::string& name,
                     const std::vector<std::int64_t>& values);

}  // namespace host
