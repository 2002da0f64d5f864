/// @file The test language list: every display language the texts may come in, each switching
/// the language, reloading the master data and going back to the scene before.
#pragma once

#include <string>

#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::LanguageSelectScene"; the developer menu opens it.
class LanguageSelectScene : public gc::SceneBase {
 public:
  struct Language {
    const char* label;
    const char* code;
  };
  /// Russian has no texts of its own: the text table falls back as for any missing language.
  static constexpr Language kLanguages[] = {
      {"日本語", "ja"},   {"英語", "en"},     {"中国語", "zh"},         {"韓国語", "ko"},
      {"ロシア語", "ru"}, {"ドイツ語", "de"}, {"インドネシア語", "id"}, {"ヒンディー語", "hi"},
  };
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kFontSize = 60.0f;
  static constexpr float kItemsMargin = 20.0f;

  LanguageSelectScene();

  engine::ui::ListView* getListView() const { return listView; }

 protected:
  ~LanguageSelectScene() override = default;

 private:
  void addMenu(const std::string& label, const std::string& code);

  engine::ui::ListView* listView = nullptr;  // child
};

}  // namespace test
