/// @file The key-value settings store.
#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaxParser.h"

namespace engine {
namespace {

// True when text is well-formed UTF-8 made only of characters XML 1.0 allows.
bool isXmlText(const std::string& text) {
  // Read as unsigned, since a signed plain char would let bytes above 0x7F pass the one-byte test
  // below.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned cp;
    int extra;
    if (*p < 0x80) {
      cp = *p;
      extra = 0;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07;
      extra = 3;
    } else
      return false;
    // The lead byte and all its continuation bytes must lie before end, or the loop would read
    // past the text: with one byte left and extra = 1, 1 <= 1 refuses.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The smallest code point that needs each length, indexed by extra: C0 80 decodes to 0, below
    // 0x80, and is refused.
    static const unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra]) return false;  // overlong form
    // The gaps leave out the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF, and the other control
    // characters below 0x20.
    const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (!allowed) return false;
    p += extra + 1;
  }
  return true;
}

// Escapes for both attribute values and text. Tab, line feed and carriage return are written
// as references because a reader folds them (to blanks in attributes, CR LF to LF in text).
void appendEscaped(std::string& out, const std::string& text) {
  // One pass over the input, so an ampersand written as part of a reference is not escaped again:
  // a&b becomes a&amp;b.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

// Succeeds only when the whole text is one number that fits T: "12" gives 12, while "12px" stops
// before last and an overflowing number sets ec. out is written only on success.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  T value{};
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || text.empty()) return false;
  out = value;
  return true;
}

// Without a precision, to_chars gives the shortest text that reads back as the same value,
// whatever the locale: 0.1f becomes "0.1".
template <typename T>
std::string formatNumber(T value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

// Builds map entries from the parse events: a start tag with a key opens an entry, text gathers in
// m_text, and the end tag stores it. A document that breaks off inside an entry therefore loses
// that entry but keeps those before it. The map is held by reference and must outlive the reader.
class EntryReader : public SaxDelegate {
 public:
  explicit EntryReader(std::map<std::string, std::string>& values) : m_values(values) {}
  void startElement(const char* name, const char** atts) override {
    // Another start tag abandons an open entry, so an entry with an element nested in it is not
    // stored.
    m_inEntry = false;
    if (std::strcmp(name, "entry") != 0) return;
    for (int i = 0; atts[i]; i += 2) {
      if (std::strcmp(atts[i], "key") == 0) {
        m_key = atts[i + 1];
        m_inEntry = true;
        m_text.clear();
      }
    }
  }
  void endElement(const char* name) override {
    // A key that occurs twice keeps its later value; an entry without text is stored as an empty
    // string.
    if (m_inEntry && std::strcmp(name, "entry") == 0) m_values[m_key] = m_text;
    m_inEntry = false;
  }
  void textHandler(const char* text, int len) override {
    if (m_inEntry) m_text.append(text, static_cast<size_t>(len));
  }

 private:
  std::map<std::string, std::string>& m_values;
  bool m_inEntry = false;
  std::string m_key;
  std::string m_text;
};

// write may take fewer bytes than asked, so the rest is offered again from done. An interrupted
// call is repeated; a result of 0 counts as failure, since retrying it could loop forever.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

// Reads nothing yet: m_path is still empty, so the first access sees a new path and loads the
// file.
SettingsStore::SettingsStore() : m_follow(true) {}

// The path is made absolute so that a later change of the current folder does not redirect the
// store. m_follow stays false, which ties the store to this file.
SettingsStore::SettingsStore(std::string filePath) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(filePath, ec);
  m_path = ec ? std::move(filePath) : absolute.string();
  load();
}

std::string SettingsStore::filePath() {
  std::lock_guard<std::mutex> lock(m_mutex);
  followWritablePath();
  return m_path;
}

// The caller must hold m_mutex, which is not recursive and so is not locked here. A changed path
// reloads m_values, which invalidates pointers got from find earlier.
void SettingsStore::followWritablePath() {
  if (!m_follow) return;
  std::string path = FileUtils::instance().writablePath() + kFileName;
  if (path == m_path) return;
  m_path = std::move(path);
  load();
}

void SettingsStore::load() {
  // Cleared before the early returns, so that a new place without a file does not inherit the
  // values of the old one.
  m_values.clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(m_path, error);
  if (error) return;  // a first run has no file yet
  std::string doc;
  // A settings file holds a few entries: one far larger is damaged and is not read at all.
  if (size <= kMaxFileSize && !FileUtils::instance().readFile(m_path, doc)) return;
  // An oversized file skips the parse and goes straight to being moved aside, with no entries
  // read.
  if (size <= kMaxFileSize) {
    // The reader fills m_values directly, so entries completed before a fault stay there.
    EntryReader reader(m_values);
    SaxParser parser;
    parser.setDelegate(&reader);
    if (parser.parse(doc.data(), doc.size())) return;
  }
  // The damaged file is moved aside before the next set replaces it (by rename: a huge file is
  // never copied); what was readable is used.
  const std::size_t slash = m_path.rfind('/');
  const std::string folder =
      (slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1)) + kDamagedFolder;
  // The name is fixed, so a later damaged file replaces the one kept before.
  const std::string aside = folder + kFileName + ".bad";
  // A failure here needs no check of its own: without the folder the rename fails too, and the log
  // says so.
  std::filesystem::create_directories(folder, error);
  const bool moved = std::rename(m_path.c_str(), aside.c_str()) == 0;
  log(LogLevel::Error, "settings file %s is damaged; %zu entries read, %s %s", m_path.c_str(),
      m_values.size(), moved ? "moved to" : "could not be moved to", aside.c_str());
}

// Call with m_mutex held, and use the result before releasing it: it points into m_values, which
// another thread may then change or reload. Null means the key is absent.
const std::string* SettingsStore::find(const std::string& key) {
  followWritablePath();
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string* text = find(key);
  if (!text) return defaultValue;
  // Only these exact spellings count; "1" or "TRUE" gives the default.
  if (*text == "true") return true;
  if (*text == "false") return false;
  return defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string* text = find(key);
  int value = defaultValue;
  // A stored "2.5" is not an int, because parsing stops at the point, so the default is returned.
  if (text && parseNumber(*text, value)) return value;
  return defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string* text = find(key);
  float value = defaultValue;
  if (text && parseNumber(*text, value)) return value;
  return defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string* text = find(key);
  // The copy is made while the lock is still held.
  return text ? *text : defaultValue;
}

bool SettingsStore::setBool(const std::string& key, bool value) {
  return store(key, value ? "true" : "false");
}
bool SettingsStore::setInt(const std::string& key, int value) {
  return store(key, formatNumber(value));
}
bool SettingsStore::setFloat(const std::string& key, float value) {
  return store(key, formatNumber(value));
}
bool SettingsStore::setString(const std::string& key, const std::string& value) {
  return store(key, value);
}

// The setters meet here with their value already turned into text. The checks come before the lock
// and before any change, so a refused setting leaves map and file alone.
bool SettingsStore::store(const std::string& key, const std::string& text) {
  if (key.empty() || !isXmlText(key) || !isXmlText(text)) {
    log(LogLevel::Error, "setting refused: its key or value cannot be stored");
    return false;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // Must precede the assignment: a changed path reloads the map and would drop the new value.
  followWritablePath();
  m_values[key] = text;
  if (writeFile()) return true;
  log(LogLevel::Error, "cannot write the settings file %s", m_path.c_str());
  return false;
}

// Writes the whole map, so the caller must have put the new value there and hold m_mutex. The map
// is sorted, so equal contents give equal files.
bool SettingsStore::writeFile() const {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
  for (const auto& [key, value] : m_values) {
    doc += "  <entry key=\"";
    appendEscaped(doc, key);
    doc += "\">";
    appendEscaped(doc, value);
    doc += "</entry>\n";
  }
  doc += "</settings>\n";

  // Kept in the same folder, because rename replaces a file in one step only within one file
  // system.
  const std::string tmp = m_path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The data is flushed before the rename; otherwise a crash could leave the new name on a file
  // whose contents never reached the disk.
  const bool written = writeAll(fd, doc) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when writing failed.
  if (::close(fd) != 0 || !written || std::rename(tmp.c_str(), m_path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with its folder.
  const size_t slash = m_path.rfind('/');
  // The slash is kept, so a file directly under the root gives "/" and not an empty name.
  const std::string dir = slash == std::string::npos ? "." : m_path.substr(0, slash + 1);
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
