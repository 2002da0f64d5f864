/// @file Fuzz target: the zip reader on archives held in memory, entries read and extracted.
///
/// An input whose first byte is odd is the archive itself. Otherwise its bytes are (offset, mask)
/// pairs XORed into a valid archive made at start-up, which reaches the deeper parts of the format
/// in a few seconds without a binary seed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "zul/Zip.h"

namespace {

std::string g_folder;  // ends in "/"
std::vector<unsigned char> g_base;

const char* const kNames[] = {"hrut.sys", "st001.pap", "empty.evf"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/station-fuzz-zip-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  g_folder = std::string(pattern) + "/";
  std::string text;
  for (int i = 0; i < 200; ++i) text += "gold=" + std::to_string(i * 37) + "\n";
  std::string binary;
  for (int i = 0; i < 300; ++i) binary.push_back(static_cast<char>(i * 7));
  {
    zul::ZipWriter writer;
    if (!writer.open(g_folder + "base.zip") ||
        !writer.addFile(kNames[0], text.data(), text.size(), 9) ||
        !writer.addFile(kNames[1], binary.data(), binary.size(), 0) ||
        !writer.addFile(kNames[2], nullptr, 0, 9) || !writer.close()) {
      std::abort();
    }
  }
  std::ifstream in(g_folder + "base.zip", std::ios::binary);
  g_base.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(g_folder + "base.zip");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> archive;
  if (size > 0 && (data[0] & 1)) {
    archive.assign(data + 1, data + size);
  } else {
    archive = g_base;
    for (std::size_t i = 1; i + 1 < size; i += 2) {
      archive[(data[i] * 131u + data[i + 1] * 7u + i) % archive.size()] ^= data[i + 1];
    }
  }
  zul::Zip zip;
  if (!zip.open(archive.data(), static_cast<std::uint32_t>(archive.size()))) return 0;
  for (const char* name : kNames) {
    std::uint32_t length = 0;
    auto bytes = zip.getFile(name, &length);
    if (bytes && bytes[length] != 0) std::abort();
  }
  const std::string out = g_folder + "out/";
  std::filesystem::create_directory(out);
  zip.allExtractFile(out);
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  if (std::filesystem::exists(g_folder + "escape")) std::abort();
  return 0;
}
