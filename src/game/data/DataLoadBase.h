/// @file Common base of the master-data readers: attribute maps and lenient numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/SaxParser.h"

namespace game {

/// A master-data file is an XML document read element by element; each reader picks the
/// elements it knows by name, whatever their nesting, and builds one record from the attributes
/// of each. Element ends and character data mean nothing to any of them.
class DataLoadBase : public engine::SaxDelegate {
 public:
  /// Attribute name to value, both as written (UTF-8).
  using AttrMap = std::map<std::string, std::string>;

  void endElement(const char* /*name*/) override {}
  void textHandler(const char* /*text*/, int /*len*/) override {}

  /// Reads the asset file at path with this reader as the delegate. A missing or broken file
  /// leaves whatever came before the fault; the parser logs the file and the place once.
  bool parse(const std::string& path);

  /// The attribute list of an element (name, value, ..., null) as a map; a name given twice
  /// keeps its later value. A null list gives an empty map.
  static AttrMap getVal(const char** atts);

  /// The value of key, or null when absent.
  static const std::string* find(const AttrMap& attrs, const char* key);
  /// The value of key, or "" when absent.
  static std::string text(const AttrMap& attrs, const char* key);
  /// Decimal values, read leniently: leading blanks, an optional sign and digits (for real
  /// numbers also a fraction and an exponent); reading stops at the first other character and
  /// a text without leading digits gives 0. Integers beyond 32 bits stop at the nearest limit;
  /// reals too large for a float become infinite.
  static int toInt(const std::string& text);
  static float toFloat(const std::string& text);
  /// The same for the value of key; 0 when absent.
  static int number(const AttrMap& attrs, const char* key);
  static float real(const AttrMap& attrs, const char* key);

  /// The display language the texts are read in: the system manager's, or "" without one.
  static std::string currentLanguageCode();
};

}  // namespace game
