/// @file Fuzz target: the layout loader on any text. It builds a tree or refuses with a reason,
/// and whatever it built is released again at the end of the frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  auto& loader = engine::ui::LayoutLoader::instance();
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Node* root = loader.loadFromString(text, "fuzz");
  if (!root && loader.getLastError().empty()) std::abort();
  if (root && !loader.getLastError().empty()) std::abort();
  engine::AutoreleasePool::instance().clear();
  return 0;
}
