/// @file Streaming XML reader over expat.
#include "engine/platform/SaxParser.h"

#include <expat.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Each pass mends one repeated attribute; a document with more than this many is refused.
constexpr int kMaxMends = 256;
// One mebibyte per XML_Parse call, which keeps each length within the int that expat takes.
constexpr size_t kChunk = 1 << 20;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One attribute of a start tag: begin is the offset of its name, end the offset just past its
// closing quote.
struct AttrSpan {
  std::string name;
  size_t begin;
  size_t end;
};

// Lexes the start tag that begins at doc[lt] ("<name a='1' b="2" ...>") into its attributes.
bool lexStartTag(const std::string& doc, size_t lt, std::vector<AttrSpan>& out) {
  size_t i = lt + 1;
  const size_t n = doc.size();
  while (i < n && !isSpace(doc[i]) && doc[i] != '/' && doc[i] != '>') ++i;
  // Each round reads one attribute. Only reaching '/' or '>' counts as success; a missing '=', a
  // missing quote or the end of the document makes the tag unusable.
  for (;;) {
    while (i < n && isSpace(doc[i])) ++i;
    if (i >= n) return false;
    if (doc[i] == '/' || doc[i] == '>') return true;
    const size_t begin = i;
    while (i < n && !isSpace(doc[i]) && doc[i] != '=' && doc[i] != '/' && doc[i] != '>') ++i;
    std::string name = doc.substr(begin, i - begin);
    while (i < n && isSpace(doc[i])) ++i;
    if (i >= n || doc[i] != '=') return false;
    ++i;
    while (i < n && isSpace(doc[i])) ++i;
    if (i >= n || (doc[i] != '"' && doc[i] != '\'')) return false;
    // Searches for the same quote character that opened the value, so the other quote, '/' or '>'
    // may occur inside it.
    const size_t close = doc.find(doc[i], i + 1);
    if (close == std::string::npos) return false;
    i = close + 1;
    out.push_back({std::move(name), begin, i});
  }
}

// Expat stops at an attribute repeated in one tag. Blank the earlier occurrences with spaces (the
// byte offsets of everything else stay put), so that the later value is the one read.
bool blankRepeatedAttributes(std::string& doc, size_t errorAt) {
  if (errorAt >= doc.size()) return false;
  // '<' cannot stand inside an attribute value, so the last one before the fault opens the tag.
  const size_t lt = doc.rfind('<', errorAt);
  if (lt == std::string::npos) return false;
  std::vector<AttrSpan> attrs;
  if (!lexStartTag(doc, lt, attrs)) return false;
  bool changed = false;
  // An attribute is blanked when a later one has the same name. With x='1' x='2' x='3' the first
  // two become spaces in one go and x='3' remains.
  for (size_t a = 0; a < attrs.size(); ++a) {
    const bool repeated =
        std::any_of(attrs.begin() + a + 1, attrs.end(),
                    [&](const AttrSpan& later) { return later.name == attrs[a].name; });
    if (!repeated) continue;
    std::fill(doc.begin() + attrs[a].begin, doc.begin() + attrs[a].end, ' ');
    changed = true;
  }
  return changed;
}

}  // namespace

// Static functions that expat can call through plain pointers; user is the SaxParser given to
// XML_SetUserData. Text is only collected here, because expat may split one run over several
// calls.
struct SaxParserCallbacks {
  static void start(void* user, const XML_Char* name, const XML_Char** atts) {
    static_cast<SaxParser*>(user)->deliverStart(name, atts);
  }
  static void end(void* user, const XML_Char* name) {
    static_cast<SaxParser*>(user)->deliverEnd(name);
  }
  static void text(void* user, const XML_Char* s, int len) {
    static_cast<SaxParser*>(user)->m_text.append(s, static_cast<size_t>(len));
  }
};

// Counts one event and tells whether an earlier pass already delivered it. For <a><b x='1'
// x='2'/></a>, the first pass delivers the start of a and fails at b. The second pass skips event
// 1 and delivers b as event 2, with x='2'. This needs the events before the fault to be numbered
// alike in each pass.
bool SaxParser::skipping() {
  ++m_seen;
  if (m_seen <= m_delivered) return true;
  m_delivered = m_seen;
  return false;
}

// Hands over the collected text as one event. Empty text is not counted, and the count advances
// even without a delegate.
void SaxParser::flushText() {
  if (m_text.empty()) return;
  if (!skipping() && m_delegate)
    m_delegate->textHandler(m_text.data(), static_cast<int>(m_text.size()));
  m_text.clear();
}

void SaxParser::deliverStart(const char* name, const char** atts) {
  // The text before a tag must go out first, to keep document order.
  flushText();
  if (!skipping() && m_delegate) m_delegate->startElement(name, atts);
}

void SaxParser::deliverEnd(const char* name) {
  flushText();
  if (!skipping() && m_delegate) m_delegate->endElement(name);
}

// Parses the whole document once with a fresh parser. When retry comes back true, doc has been
// mended and the caller should run it again; otherwise the return value is final.
bool SaxParser::runOnce(std::string& doc, bool& retry) {
  retry = false;
  // Numbering restarts with each pass while m_delivered carries over, which is what lets
  // skipping() recognise repeats.
  m_seen = 0;
  m_text.clear();
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return false;
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, &SaxParserCallbacks::start, &SaxParserCallbacks::end);
  XML_SetCharacterDataHandler(parser, &SaxParserCallbacks::text);

  bool ok = true;
  size_t offset = 0;
  // Runs at least once, so an empty document still reaches expat as a final piece and is reported
  // as an error.
  do {
    const size_t len = std::min(kChunk, doc.size() - offset);
    const bool last = offset + len == doc.size();
    if (XML_Parse(parser, doc.data() + offset, static_cast<int>(len), last) != XML_STATUS_OK) {
      ok = false;
      break;
    }
    offset += len;
  } while (offset < doc.size());

  if (!ok) {
    const XML_Error code = XML_GetErrorCode(parser);
    const XML_Index at = XML_GetCurrentByteIndex(parser);
    if (code == XML_ERROR_DUPLICATE_ATTRIBUTE && at >= 0 &&
        blankRepeatedAttributes(doc, static_cast<size_t>(at))) {
      retry = true;
    } else {
      log(LogLevel::Warning, "XML error%s%s at line %lu, column %lu: %s",
          m_source.empty() ? "" : " in ", m_source.c_str(),
          static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
          static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)), XML_ErrorString(code));
    }
  }
  XML_ParserFree(parser);
  // Before a retry the pending text is held back, since the next pass collects it again from the
  // start. After a final failure, the text read so far is still delivered.
  if (!retry) flushText();
  return ok;
}

// Works on a private copy, because mending overwrites bytes. Events go out while parsing, so the
// delegate may have received part of a document for which this returns false.
bool SaxParser::parse(const char* data, size_t size) {
  std::string doc(data, size);
  m_delivered = 0;
  // Allows the first run plus up to 256 repeats.
  for (int pass = 0; pass <= kMaxMends; ++pass) {
    bool retry = false;
    const bool ok = runOnce(doc, retry);
    if (!retry) return ok;
  }
  log(LogLevel::Warning, "XML document%s%s repeats attributes too often; read stopped",
      m_source.empty() ? "" : " ", m_source.c_str());
  return false;
}

bool SaxParser::parse(const std::string& path) {
  std::string doc;
  if (!FileUtils::instance().readFile(path, doc)) {
    log(LogLevel::Warning, "XML file not found: %s", path.c_str());
    return false;
  }
  // Names the file in messages logged during the parse; cleared afterwards so that a later parse
  // from memory is not reported under this path.
  m_source = path;
  const bool ok = parse(doc.data(), doc.size());
  m_source.clear();
  return ok;
}

}  // namespace engine
