/// @file Fuzzes what loading a prefs file does to its bytes: the scramble check and undo, then
/// the key=value reader, and checks that whatever was read writes back and reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PrefsText.h"
#include "core/ScrambledLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes.push_back(0);
  const int length = static_cast<int>(size);
  const int plain = core::scrambled::unscramble(bytes.data(), length);
  if (plain > length) std::abort();
  const char* text = reinterpret_cast<const char*>(bytes.data());

  std::unordered_map<std::string, std::string> read;
  core::prefs::parse(std::string(text, strnlen(text, size)), read);
  const std::string written = core::prefs::format(read);
  std::unordered_map<std::string, std::string> again;
  core::prefs::parse(written, again);
  if (again != read) std::abort();
  return 0;
}
