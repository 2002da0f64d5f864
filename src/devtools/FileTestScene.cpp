/// @file The file test scene.
#include "devtools/FileTestScene.h"

#include <utility>

#include "core/PrefsFile.h"
#include "devtools/DevButtonList.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"

namespace test {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, FileTestScene>("gc::SceneBase", "test::FileTestScene");
});

}  // namespace

FileTestScene::FileTestScene() {
  m_listView = makeDevList(this);
  addButton("パラメータ書き込み", [this] { writeParameters(); });
}

void FileTestScene::addButton(const std::string& caption, std::function<void()> callback) {
  addDevButton(m_listView, caption, std::move(callback));
}

void FileTestScene::writeParameters() {
  // The name is not the container's path (only create or load give it one), and the container
  // is let go unsaved: the value lives in memory only.
  core::PrefsFile parameters(kContainerName);
  parameters.setData("aaaa", 100);
}

}  // namespace test
