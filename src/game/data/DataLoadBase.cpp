/// @file Common base of the master-data readers.
#include "game/data/DataLoadBase.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/SystemManager.h"

namespace game {
namespace {

// Turns the parser's attribute arrays into maps and reads strings, integers and reals from them,
// falling back to defaults instead of reporting errors. parse() makes this object the parser's
// delegate, so elements arrive at the derived reader's startElement(), which can call getVal()
// once and then use the keyed lookups. number() and real() hand a present value to toInt() and
// toFloat(); an absent key and an unreadable value both end as 0, and find() is the lookup that
// tells absent from empty.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool DataLoadBase::parse(const std::string& path) {
  engine::SaxParser parser;
  parser.setDelegate(this);
  return parser.parse(path);
}

DataLoadBase::AttrMap DataLoadBase::getVal(const char** atts) {
  AttrMap attrs;
  if (!atts) return attrs;
  // Names and values alternate, hence the step of two; the closing null ends the loop.
  for (int i = 0; atts[i] && atts[i + 1]; i += 2) attrs[atts[i]] = atts[i + 1];
  return attrs;
}

const std::string* DataLoadBase::find(const AttrMap& attrs, const char* key) {
  auto found = attrs.find(key);
  return found == attrs.end() ? nullptr : &found->second;
}

std::string DataLoadBase::text(const AttrMap& attrs, const char* key) {
  auto found = attrs.find(key);
  return found == attrs.end() ? std::string() : found->second;
}

int DataLoadBase::toInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  // One sign at most is consumed, so "--5" meets a non-digit next and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulated as a negative number, whose range reaches the int minimum.
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 - (text[i] - '0');
    if (value < kMin) {
      value = kMin - 1;  // saturated: stays below the limit whatever digits follow
      break;
    }
  }
  if (negative) return static_cast<int>(value < kMin ? kMin : value);
  // "2147483648" accumulates to exactly kMin: with a minus sign it is returned as it is, without
  // one it is cut to 2147483647.
  return static_cast<int>(-value > kMax ? kMax : -value);
}

float DataLoadBase::toFloat(const std::string& text) {
  // Only the plain decimal form counts: strtof alone would also take "inf", "nan" and
  // hexadecimal, which the data never means.
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const size_t begin = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  // Digits on either side of the point count, so "5." and ".5" pass while "-" and "." give 0.
  if (digits == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    // The exponent is taken only when a digit follows; "2e+" is read as "2".
    if (j < text.size() && isDigit(text[j])) {
      i = j;
      while (i < text.size() && isDigit(text[i])) ++i;
    }
  }
  // The copy ends where the scan stopped, so strtof sees "0" for "0x10".
  const std::string number = text.substr(begin, i - begin);
  return std::strtof(number.c_str(), nullptr);
}

int DataLoadBase::number(const AttrMap& attrs, const char* key) {
  auto found = attrs.find(key);
  return found == attrs.end() ? 0 : toInt(found->second);
}

float DataLoadBase::real(const AttrMap& attrs, const char* key) {
  auto found = attrs.find(key);
  return found == attrs.end() ? 0.0f : toFloat(found->second);
}

std::string DataLoadBase::currentLanguageCode() {
  gc::SystemManager* system = gc::SystemManager::getReference();
  return system ? system->getLanguageCode() : std::string();
}

}  // namespace game
