/// @file Streaming XML reader: element starts with their attributes, element ends and text,
/// handed to a delegate as the document is read.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Receives the events of one parse, in document order.
class SaxDelegate {
 public:
  virtual ~SaxDelegate() = default;
  /// atts holds name, value, name, value, ..., then nullptr; every name once. A name repeated
  /// in one element (which strict XML refuses) keeps its later value instead of ending the read.
  virtual void startElement(const char* name, const char** atts) = 0;
  virtual void endElement(const char* /*name*/) {}
  /// One call per run of character data between two tags, already joined (the underlying reader
  /// splits runs at entities, line ends and multi-byte characters). UTF-8, not NUL-terminated.
  virtual void textHandler(const char* /*text*/, int /*len*/) {}
};

class SaxParser {
 public:
  void setDelegate(SaxDelegate* delegate) { m_delegate = delegate; }

  /// Reads the file found for path by FileUtils. A missing file delivers nothing; a malformed one
  /// delivers every event before the fault. Either logs one warning naming path (and for a
  /// malformed file the line of the fault). True when the whole document was read.
  [[nodiscard]] bool parse(const std::string& path);
  /// The same over a document in memory.
  [[nodiscard]] bool parse(const char* data, size_t size);

 private:
  friend struct SaxParserCallbacks;
  bool runOnce(std::string& doc, bool& retry);
  void deliverStart(const char* name, const char** atts);
  void deliverEnd(const char* name);
  void flushText();
  bool skipping();

  SaxDelegate* m_delegate = nullptr;
  std::string m_source;  // the file being read, for the warnings; empty for a text in memory
  std::string m_text;
  // A repeated attribute makes the reader start again on a mended copy of the document; the
  // events already handed out are counted so that the second pass does not repeat them.
  size_t m_delivered = 0;
  size_t m_seen = 0;
};

}  // namespace engine
