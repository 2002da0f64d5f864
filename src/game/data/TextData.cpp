/// @file Reader of the text table.
#include "game/data/TextData.h"

#include <cstring>

namespace game {

void TextData::load(const std::string& path) { load(path, currentLanguageCode()); }

void TextData::load(const std::string& path, const std::string& languageCode) {
  // Has to be set before parse, since startElement picks the text by it: "en" selects "text_en".
  m_column = "text_" + languageCode;
  parse(path);
}

void TextData::startElement(const char* name, const char** atts) {
  m_attributes = getVal(atts);
  if (std::strcmp(name, "string") != 0) return;
  auto column = m_attributes.find(m_column);
  // Only a missing attribute falls back; one that is present but empty keeps its empty text.
  if (column == m_attributes.end()) column = m_attributes.find("text_ja");
  // Nothing here empties the table, so a second load writes over the first.
  m_table[text(m_attributes, "name")] =
      column == m_attributes.end() ? std::string() : column->second;
}

std::string TextData::message(const TextTable& table, const std::string& id) {
  auto found = table.find(id);
  return found == table.end() ? id : found->second;
}

}  // namespace game
