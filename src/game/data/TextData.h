/// @file Reader of the text table: message ids to texts in the display language.
#pragma once

#include <string>
#include <unordered_map>

#include "game/data/DataLoadBase.h"

namespace game {

/// Message id to text.
using TextTable = std::unordered_map<std::string, std::string>;

/// Every "string" element maps its "name" to the attribute of the reading language
/// ("text_" + code); a text missing in that language falls back, element by element, to
/// "text_ja", and to the empty text when that is missing too. A later element with the same
/// name replaces the earlier text.
class TextData : public DataLoadBase {
 public:
  /// Reads path in the system manager's current language.
  void load(const std::string& path);
  /// Reads path in the given language.
  void load(const std::string& path, const std::string& languageCode);

  void startElement(const char* name, const char** atts) override;

  /// The text of id in table; the id itself when the table has no entry for it.
  static std::string message(const TextTable& table, const std::string& id);

  TextTable m_table;

 private:
  AttrMap m_attributes;  // of the element read last
  std::string m_column = "text_";
};

}  // namespace game
