/// @file The XML pull reader.
#include "zul/XmlStreamReader.h"

namespace zul {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The cast matters where char is signed: without it a byte such as 0x80 compares as negative and
// no lead byte is ever found.
bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

// Null data forces the size to 0, so every bounds check fails at once and nothing is read through
// the pointer.
XmlStreamReader::XmlStreamReader(const char* data, std::uint32_t size)
    : m_data(data), m_size(data != nullptr ? size : 0) {
  SkipHeader();
}

// One character on: two bytes for a lead byte, never past the end.
std::uint32_t XmlStreamReader::step(std::uint32_t at) const {
  // Needs at < m_size, since the byte is read unchecked. With size 5, a lead byte at 4 gives 6,
  // which the next line cuts back to 5.
  std::uint32_t next = at + (isLead(m_data[at]) ? 2 : 1);
  return next < m_size ? next : m_size;
}

std::uint32_t XmlStreamReader::afterName() const {
  // Relies on Next() having left m_pos on the first byte of the name. The attribute getters rescan
  // from here on each call, so they can be called in any order.
  std::uint32_t at = m_pos;
  while (at < m_size && !isSpace(m_data[at]) && m_data[at] != '>') at = step(at);
  return at;
}

XmlStreamReader& XmlStreamReader::SkipWhitespace() {
  while (m_pos < m_size && isSpace(m_data[m_pos])) ++m_pos;
  return *this;
}

XmlStreamReader& XmlStreamReader::SkipHeader() {
  for (;;) {
    SkipWhitespace();
    if (!isAt(m_pos, '<') || !(isAt(m_pos + 1, '?') || isAt(m_pos + 1, '!'))) break;
    std::uint32_t at = m_pos + 2;
    while (at < m_size &&
           !(m_data[at] == '>' && (m_data[at - 1] == '?' || m_data[at - 1] == '!'))) {
      at = step(at);
    }
    // An unterminated declaration consumes the rest of the input, which leaves HasNext() false.
    m_pos = at < m_size ? at + 1 : m_size;
  }
  return *this;
}

XmlStreamReader& XmlStreamReader::Next() {
  const int previous = m_kind;
  // The getters leave m_pos inside the markup, so the rest of the tag or comment is passed here.
  // For "<a>hi</a>" the calls give a start tag at 1, text at 3, an end tag at 7, then kNone at 9.
  if (previous == kStartTag || previous == kComment) {
    while (m_pos < m_size && m_data[m_pos] != '>') m_pos = step(m_pos);
    if (m_pos < m_size) ++m_pos;
  } else {
    // After an end tag or text, and also after an event that could not be classified: unreported
    // text is stepped over, so a reader stuck on it moves on at the next call.
    while (m_pos < m_size && m_data[m_pos] != '<') m_pos = step(m_pos);
  }
  if (m_pos >= m_size) {
    m_kind = kNone;
  } else if (m_data[m_pos] != '<') {
    // Blanks count as text too: "<a> <b>" reports a text event holding one space.
    m_kind = previous == kStartTag ? kText : kNone;
  } else if (isAt(m_pos + 1, '-') && isAt(m_pos + 2, '-')) {
    m_kind = kComment;
    m_pos += 3;
  } else if (isAt(m_pos + 1, '/')) {
    m_kind = kEndTag;
    m_pos += 2;
  } else {
    m_kind = kStartTag;
    m_pos += 1;
  }
  return *this;
}

const std::string& XmlStreamReader::GetName() {
  m_scratch.clear();
  std::uint32_t at = m_pos;
  while (at < m_size && !isSpace(m_data[at]) && m_data[at] != '>') {
    std::uint32_t next = step(at);
    m_scratch.append(m_data + at, next - at);
    at = next;
  }
  return m_scratch;
}

const std::string& XmlStreamReader::GetCharacters() {
  m_scratch.clear();
  std::uint32_t at = m_pos;
  while (at < m_size && m_data[at] != '<') ++at;
  m_scratch.assign(m_data + m_pos, at - m_pos);
  return m_scratch;
}

const std::string& XmlStreamReader::GetComment() {
  m_scratch.clear();
  std::uint32_t at = m_pos;
  // A single "-" stays in the comment; only two in a row end it.
  while (at < m_size && !(m_data[at] == '-' && isAt(at + 1, '-'))) {
    std::uint32_t next = step(at);
    m_scratch.append(m_data + at, next - at);
    at = next;
  }
  return m_scratch;
}

int XmlStreamReader::GetAttributeCount() {
  if (m_kind != kStartTag) return 0;
  int count = 0;
  for (std::uint32_t at = afterName(); at < m_size && m_data[at] != '>'; ++at) {
    if (m_data[at] == '=') ++count;
  }
  return count;
}

// Walks the tag counting closed quoted values: the name of attribute `index` is what stands
// outside quotes (less blanks and "=") after the index-th closed value.
const std::string& XmlStreamReader::GetAttributeName(int index) {
  m_scratch.clear();
  if (m_kind != kStartTag || index < 0) return m_scratch;
  int closed = 0;
  bool quoted = false;
  std::uint32_t at = afterName();
  while (at < m_size && m_data[at] != '>') {
    const char c = m_data[at];
    if (c == '"') {
      quoted = !quoted;
      // Only a closing quote raises the count. For a="1" b="2" and index 1, "a" is passed over at
      // count 0, "b" is collected at count 1, and the second value's closing quote makes it 2 and
      // stops the walk.
      if (!quoted && ++closed > index) break;
      ++at;
    } else if (quoted) {
      ++at;
    } else if (isSpace(c) || c == '=') {
      ++at;
    } else {
      std::uint32_t next = step(at);
      if (closed == index) m_scratch.append(m_data + at, next - at);
      at = next;
    }
  }
  return m_scratch;
}

std::string XmlStreamReader::GetAttributeValue(int index) const {
  if (m_kind != kStartTag || index < 0) return std::string();
  const std::uint32_t start = afterName();
  std::uint32_t end = start;
  while (end < m_size && m_data[end] != '\0') ++end;
  std::uint32_t gt = start;
  while (gt < end && m_data[gt] != '>') ++gt;
  if (gt == end) return std::string();
  std::uint32_t at = start;
  for (int pair = 0;; ++pair) {
    while (at < end && m_data[at] != '"') ++at;
    const std::uint32_t open = at;
    // A quote at or beyond the tag's ">" belongs to later content, so the tag has no further
    // value.
    if (open >= gt) return std::string();
    at = open + 1;
    while (at < end && m_data[at] != '"') ++at;
    const std::uint32_t close = at;
    if (close >= gt) return std::string();
    // In <a b="xy"> the quotes are at 5 and 8, so 2 bytes are copied from 6. The result is its own
    // string and survives later getter calls.
    if (pair == index) return std::string(m_data + open + 1, close - open - 1);
    at = close + 1;
  }
}

}  // namespace zul
