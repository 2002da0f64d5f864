/// @file Reader of the talk scene files.
#pragma once

#include <string>
#include <vector>

#include "game/data/DataLoadBase.h"
#include "game/data/TalkScene.h"

namespace game {

/// A "scene" element starts a scene; every "string" element adds a line to the scene started
/// last, nested in it or following it. One reader reads all the talk files, so its scene list
/// runs across them in reading order.
class TalkDataLoad : public DataLoadBase {
 public:
  /// Reads path in the system manager's current language.
  void load(const std::string& path);
  /// Reads path in the given language.
  void load(const std::string& path, const std::string& languageCode);

  void startElement(const char* name, const char** atts) override;

  std::vector<TALK_SCE> m_scenes;

 private:
  TALK_MSG m_line;
  std::string m_column = "text_";
};

}  // namespace game
