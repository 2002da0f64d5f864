/// @file The desktop's installation identifier.
#include "host/DeviceId.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/platform/FileUtils.h"

namespace host {
namespace {

// Keeps one random identifier per file. loadOrCreateDeviceUuid reads the first line and returns it
// if isUuidText accepts it; otherwise newUuid makes another and writeWhole stores it. The format
// made here and the check must agree, lower-case digits included, or each call would replace the
// identifier.
std::string newUuid() {
  std::random_device device;  // the system's random source
  unsigned char bytes[16];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

std::string directoryOf(const std::string& file) {
  const auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Writes beside the target and renames over it, so a failed write leaves the old file as it was.
// The inner block closes the stream before the rename.
bool writeWhole(const std::string& file, const std::string& text) {
  const std::string dir = directoryOf(file);
  if (!dir.empty() && !engine::FileUtils::instance().createDirectory(dir)) return false;
  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Upper-case digits are refused, as is a trailing carriage return, which makes the size 37.
bool isUuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string loadOrCreateDeviceUuid(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string kept;
  if (in) std::getline(in, kept);
  if (isUuidText(kept)) return kept;
  const std::string made = newUuid();
  // The result is ignored: after a failed write the identifier serves this call, and a later call
  // makes a different one.
  writeWhole(file, made + "\n");
  return made;
}

}  // namespace host
