/// @file The file test scene: one button that fills a key=value container in memory.
#pragma once

#include <functional>
#include <string>

#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::FileTestScene"; opened by name only. It writes nothing: the container
/// is never saved.
class FileTestScene : public gc::SceneBase {
 public:
  static constexpr const char* kContainerName = "/test/data.bin";

  FileTestScene();

  void addButton(const std::string& caption, std::function<void()> callback);
  /// What the button does.
  void writeParameters();

  engine::ui::ListView* getListView() const { return m_listView; }

 protected:
  ~FileTestScene() override = default;

 private:
  engine::ui::ListView* m_listView = nullptr;  // child
};

}  // namespace test
