/// @file A minimal pull reader for XML-like text in memory: start tags, end tags, text, comments.
///
/// It neither validates nor decodes entities. It is meant for a double-byte character set: a byte
/// of 0x80 or more is taken as the first byte of a two-byte character, so such pairs never end a
/// name or a comment (three-byte UTF-8 characters therefore confuse it). Text is reported only
/// directly after a start tag; text anywhere else is stepped over. Every read stays inside the
/// given bytes and every second call of Next() moves forward, so a loop on HasNext() ends on any
/// input.
///
///   zul::XmlStreamReader xml(text, size);
///   while (xml.HasNext()) {
///     xml.Next();
///     if (xml.GetKind() == zul::XmlStreamReader::kStartTag) use(xml.GetName());
///   }
#pragma once

#include <cstdint>
#include <string>

namespace zul {

class XmlStreamReader {
 public:
  enum Kind {
    kNone = 0,      // before the first event, at the end, or where nothing can be classified
    kStartTag = 1,  // the position is just after "<"
    kEndTag = 2,    // just after "</"
    kText = 3,      // at the first byte of text that follows a start tag
    kComment = 4,   // just after "<--" (sic: no "!")
  };

  /// The bytes are not copied and must outlive the reader. Declarations ("<?...?>", "<!...!>")
  /// at the start are skipped.
  XmlStreamReader(const char* data, std::uint32_t size);

  /// Skips white space and any declarations opened by "<?" or "<!" and closed by "?>" or "!>".
  XmlStreamReader& SkipHeader();
  XmlStreamReader& SkipWhitespace();
  bool HasNext() const { return m_pos < m_size; }
  /// Moves to the next event; read it with GetKind() and the getters.
  XmlStreamReader& Next();
  int GetKind() const { return m_kind; }

  // The name, text and comment getters and GetAttributeName return one scratch string that the
  // next of these calls overwrites. None of them moves the position.
  /// From the position up to white space or ">".
  const std::string& GetName();
  /// From the position up to the next "<".
  const std::string& GetCharacters();
  /// From the position up to the next "--".
  const std::string& GetComment();
  /// Number of "=" in the current start tag after its name (one inside a quoted value counts too).
  int GetAttributeCount();
  /// Name of attribute `index` of the current start tag, counting from 0; empty when there is none.
  const std::string& GetAttributeName(int index);
  /// Raw text between the quotes of the index-th double-quoted value of the current start tag.
  std::string GetAttributeValue(int index) const;

 private:
  std::uint32_t step(std::uint32_t at) const;
  std::uint32_t afterName() const;
  bool isAt(std::uint32_t at, char c) const { return at < m_size && m_data[at] == c; }

  const char* m_data;
  std::uint32_t m_size;
  std::uint32_t m_pos = 0;
  std::string m_scratch;
  int m_kind = kNone;
};

}  // namespace zul
