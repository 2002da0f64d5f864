/// @file Fuzz target: the XML pull reader walked to the end with every getter at every event.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zul/XmlStreamReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact copy without a trailing zero, so a read past the end is caught.
  std::vector<char> bytes(data, data + size);
  zul::XmlStreamReader xml(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  std::size_t calls = 0;
  while (xml.HasNext()) {
    if (++calls > 2 * size + 4) std::abort();  // the reader stopped moving
    xml.Next();
    xml.GetName();
    xml.GetCharacters();
    xml.GetComment();
    const int count = xml.GetAttributeCount();
    for (int i = 0; i <= count && i < 64; ++i) {
      xml.GetAttributeName(i);
      xml.GetAttributeValue(i);
    }
  }
  return 0;
}
