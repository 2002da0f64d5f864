/// @file Fuzz target: the XML reader on any bytes. Every start element must come with each
/// attribute name once, whatever the document repeats.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/SaxParser.h"

namespace {

class Checker : public engine::SaxDelegate {
 public:
  void startElement(const char* name, const char** atts) override {
    if (!name) std::abort();
    for (int i = 0; atts[i]; i += 2) {
      if (!atts[i + 1]) std::abort();
      for (int j = i + 2; atts[j]; j += 2)
        if (std::strcmp(atts[i], atts[j]) == 0) std::abort();
    }
  }
  void textHandler(const char* text, int len) override {
    if (!text || len <= 0) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  Checker checker;
  engine::SaxParser parser;
  parser.setDelegate(&checker);
  parser.parse(reinterpret_cast<const char*>(data), size);
  return 0;
}
