/// @file The game's save container: text keys and values kept in one scrambled key=value file.
#include "core/PrefsFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <type_traits>

#include "core/FileObject.h"
#include "core/PrefsText.h"

namespace core {
namespace {

// The largest prefs file read: the game's own, a station full of objects included, stay far
// below it.
constexpr int kMaxSize = 8 << 20;

std::string printedInt(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// "%f" of a huge double runs to over 300 characters, so the text is sized to fit.
std::string fixedSix(double value) {
  const int length = std::snprintf(nullptr, 0, "%f", value);
  if (length < 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%f", value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The setter writes the decimal code; a text that holds no number (written by hand, say)
// still gives its first character that is not white space.
char charFrom(const std::string& text, char fallback) {
  std::istringstream in(text);
  long code = 0;
  if (in >> code) return code >= -128 && code <= 255 ? static_cast<char>(code) : fallback;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return c;
  return fallback;
}

}  // namespace

struct PrefsFile::Impl {
  std::string path;
  Map map;
};

PrefsFile::PrefsFile(const std::string&) : m_impl(std::make_unique<Impl>()) {}
PrefsFile::~PrefsFile() = default;
PrefsFile::PrefsFile(PrefsFile&&) noexcept = default;
PrefsFile& PrefsFile::operator=(PrefsFile&&) noexcept = default;

void PrefsFile::create(const std::string& path) {
  m_impl->path = path;
  m_impl->map.clear();
}

bool PrefsFile::load(const std::string& path) {
  create(path);
  int size = 0;
  FileObject files;
  // Far above anything the game writes: refused without being read whole.
  const int stored = files.getFileSize(path);
  if (stored > kMaxSize) return false;
  SharedBuffer buffer = files.load(path, size);
  if (!buffer) return false;
  // The plain text ends at the first zero: an unscrambled file is followed by zeroed bytes.
  const char* text = reinterpret_cast<const char*>(buffer.get());
  prefs::parse(std::string(text, strnlen(text, static_cast<std::size_t>(size))), m_impl->map);
  return true;
}

bool PrefsFile::save() {
  FileObject file;
  if (!file.openTemporary(m_impl->path) || !file.encryption()) return false;
  std::string text = prefs::format(m_impl->map);
  if (!text.empty() && file.write(text.data(), static_cast<int>(text.size())) != 1) return false;
  return file.commit();
}

template <class T>
void PrefsFile::setData(const std::string& key, T value) {
  std::string text;
  if constexpr (std::is_same_v<T, std::string>) {
    text = std::move(value);
  } else if constexpr (std::is_same_v<T, const char*>) {
    text = value ? value : "";
  } else if constexpr (std::is_same_v<T, bool>) {
    text = value ? "1" : "0";
  } else if constexpr (std::is_same_v<T, char>) {
    text = printedInt(static_cast<signed char>(value));
  } else if constexpr (std::is_same_v<T, double>) {
    text = fixedSix(value);
  } else {
    std::ostringstream out;
    out << value;
    text = out.str();
  }
  m_impl->map[key] = std::move(text);
}

template <class T>
T PrefsFile::getData(const std::string& key, T fallback) const {
  const auto found = m_impl->map.find(key);
  if (found == m_impl->map.end()) return fallback;
  const std::string& text = found->second;
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, const char*>) {
    return text.c_str();
  } else if constexpr (std::is_same_v<T, char>) {
    return charFrom(text, fallback);
  } else {
    T value = fallback;
    std::istringstream in(text);
    in >> value;
    return value;
  }
}

bool PrefsFile::has(const std::string& key) const { return m_impl->map.count(key) != 0; }

PrefsFile::Map& PrefsFile::getMap() { return m_impl->map; }

#define CORE_PREFS_TYPE(T)                                    \
  template void PrefsFile::setData<T>(const std::string&, T); \
  template T PrefsFile::getData<T>(const std::string&, T) const;
CORE_PREFS_TYPE(std::string)
CORE_PREFS_TYPE(const char*)
CORE_PREFS_TYPE(int)
CORE_PREFS_TYPE(unsigned int)
CORE_PREFS_TYPE(long)
CORE_PREFS_TYPE(unsigned long)
CORE_PREFS_TYPE(float)
CORE_PREFS_TYPE(double)
CORE_PREFS_TYPE(bool)
CORE_PREFS_TYPE(char)
#undef CORE_PREFS_TYPE

}  // namespace core
