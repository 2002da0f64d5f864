/// @file The language choice of the very first start: one button per display language; a tap
/// keeps the choice, reloads the master data in it and goes on to the station start.
#pragma once

#include <string>

#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace game {

/// Registered as "game::LanguageSelectScene".
class LanguageSelectScene : public gc::SceneBase {
 public:
  struct Language {
    const char* label;  // the language's own name
    const char* code;
  };
  static constexpr Language kLanguages[] = {
      {"日本語", "ja"},  {"English", "en"},          {"한국어", "ko"}, {"中國人", "zh"},
      {"Español", "es"}, {"bahasa Indonesia", "id"}, {"Hindi", "hi"},  {"Deutsch", "de"},
  };
  /// Stored while no language has been chosen yet, so that an interrupted first start comes
  /// back here.
  static constexpr const char* kUnchosen = "all";
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kFontSize = 60.0f;
  static constexpr float kItemsMargin = 20.0f;

  /// For unattended runs: the scene picks this code itself once it is shown, as a tap on its
  /// button would. Empty (the default) waits for the player; a code not in the list is refused.
  static bool setPreAnswer(const std::string& code);
  static const std::string& getPreAnswer();

  LanguageSelectScene();

  void onEnterTransitionDidFinish() override;

  engine::ui::ListView* getListView() const { return m_listView; }
  /// What a tap on the button of that code does; only the first tap counts.
  void choose(const std::string& code);

 protected:
  ~LanguageSelectScene() override = default;

 private:
  void addMenu(const std::string& label, const std::string& code);

  engine::ui::ListView* m_listView = nullptr;  // child
  bool m_chosen = false;
};

}  // namespace game
