/// @file The desktop's installation identifier: a random UUID made once and kept in a file.
#pragma once

#include <string>

namespace host {

/// The identifier kept in file; a new random (version 4) UUID when the file is missing or holds
/// no UUID, written there through a temporary file. Should the write fail, the new identifier is
/// still returned.
std::string loadOrCreateDeviceUuid(const std::string& file);

/// 8-4-4-4-12 lower-case hex digits.
bool isUuidText(const std::string& text);

}  // namespace host
