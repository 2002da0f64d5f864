/// @file Fixture of the developer scene tests: the dialog fixture's running game manager and
/// data, a developer scene shown in place of its scene, taps on the scene's buttons by their
/// title, and the debug lines of the log read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/LogSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/dlg/DialogFixture.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"

namespace stationtest {

/// While it lives, every log line from debug up is kept (and the level is back afterwards).
class LogLines {
 public:
  LogLines() : m_level(engine::getLogLevel()) {
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::setLogSink([this](engine::LogLevel level, const char* line) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back({level, line});
    });
  }
  ~LogLines() {
    engine::setLogSink(nullptr);
    engine::setLogLevel(m_level);
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  /// The debug lines so far, in order.
  std::vector<std::string> debug() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [level, line] : m_lines)
      if (level == engine::LogLevel::Debug) out.push_back(line);
    return out;
  }
  int count(const std::string& line) {
    const std::vector<std::string> lines = debug();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  /// Lines of the level at warning or above.
  std::vector<std::string> warnings() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [level, line] : m_lines)
      if (level >= engine::LogLevel::Warning) out.push_back(line);
    return out;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
  }

 private:
  engine::LogLevel m_level;
  std::mutex m_mutex;
  std::vector<std::pair<engine::LogLevel, std::string>> m_lines;
};

class DevSceneTest : public DialogTest {
 protected:
  /// The registered scene of that name, made and shown; null when the name is unknown.
  template <class T>
  T* show(const char* name) {
    gc::SceneBase* made = gc::NewCall<gc::SceneBase>(name);
    T* typed = dynamic_cast<T*>(made);
    EXPECT_NE(typed, nullptr) << name;
    if (!typed) return nullptr;
    director().replaceScene(made);
    frame();
    frame();
    return typed;
  }
  /// The titles of a list's buttons, top to bottom.
  static std::vector<std::string> titles(engine::ui::ListView* list) {
    std::vector<std::string> out;
    for (engine::ui::Widget* item : list->getItems())
      if (auto* button = dynamic_cast<engine::ui::Button*>(item))
        out.push_back(button->getTitleText());
    return out;
  }
  static engine::ui::Button* button(engine::ui::ListView* list, const std::string& title) {
    for (engine::ui::Widget* item : list->getItems())
      if (auto* b = dynamic_cast<engine::ui::Button*>(item))
        if (b->getTitleText() == title) return b;
    ADD_FAILURE() << "no button " << title;
    return nullptr;
  }
  static engine::Vec2 middle(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  /// A whole tap (began, ended) on the button of that title.
  void tapTitle(engine::ui::ListView* list, const std::string& title) {
    if (engine::ui::Button* b = button(list, title)) tap(middle(b));
    frame();
  }
};

}  // namespace stationtest
