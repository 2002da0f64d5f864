/// @file Reader of the talk scene files.
#include "game/data/TalkDataLoad.h"

#include <cstring>

namespace game {

void TalkDataLoad::load(const std::string& path) { load(path, currentLanguageCode()); }

void TalkDataLoad::load(const std::string& path, const std::string& languageCode) {
  m_column = "text_" + languageCode;
  parse(path);
}

void TalkDataLoad::startElement(const char* name, const char** atts) {
  if (std::strcmp(name, "scene") == 0) {
    m_scenes.push_back({text(getVal(atts), "id"), {}});
    return;
  }
  if (std::strcmp(name, "string") != 0) return;
  const AttrMap attrs = getVal(atts);
  m_line = TALK_MSG();
  m_line.speaker = text(attrs, "talk");
  m_line.position = text(attrs, "position");
  m_line.fontsize = number(attrs, "fontsize");
  auto column = attrs.find(m_column);
  if (column == attrs.end()) column = attrs.find("text_ja");
  if (column != attrs.end()) m_line.text = column->second;
  // A line before the first scene belongs to no scene and is dropped.
  if (!m_scenes.empty()) m_scenes.back().lines.push_back(m_line);
}

}  // namespace game
