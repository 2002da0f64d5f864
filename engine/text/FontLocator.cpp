/// @file Where a font's file is, through the asset folders and fontconfig.
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Turns a font name, or a single character, into the path of a font file. resolve() tries the
// asset folders, then the alias list through fontconfig, then the default face; fontForCodePoint()
// walks the installed faces by their character sets. Both rely on loadSystemFonts(), which fills
// the candidate list and the default path on first need. Answers for patterns and characters are
// remembered, including empty ones, so a failed search is not repeated.
FontLocator& FontLocator::instance() {
  static FontLocator locator;
  return locator;
}

FontLocator::~FontLocator() {
  // The character sets are fontconfig objects and have to be released before FcFini() shuts the
  // library down.
  for (Candidate& c : m_candidates) FcCharSetDestroy(static_cast<FcCharSet*>(c.charset));
  if (m_loaded) FcFini();
}

bool FontLocator::loadSystemFonts() {
  if (m_loaded) return !m_candidates.empty();
  // Set before any work, so a failed load is not retried; later calls just report whether there
  // are candidates.
  m_loaded = true;
  if (!FcInit()) {
    log(LogLevel::Error, "FontLocator: fontconfig does not start");
    return false;
  }
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return false;
  // Fontconfig expects the configured substitutions and the defaults to be applied to a pattern
  // before it is sorted or matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Every installed face, best first for "sans-serif"; untrimmed so that faces adding nothing
  // to the best one's coverage still count for characters looked up later.
  FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!set) return false;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    // The path is copied and the character set gets its own reference, since both belong to the
    // font set destroyed below.
    m_candidates.push_back(Candidate{reinterpret_cast<const char*>(file), FcCharSetCopy(charset)});
  }
  FcFontSetDestroy(set);
  if (m_candidates.empty()) {
    log(LogLevel::Error, "FontLocator: no system font installed");
    return false;
  }
  m_default = m_candidates.front().path;
  return true;
}

std::string FontLocator::defaultFont() {
  loadSystemFonts();
  return m_default;
}

std::string FontLocator::resolve(const std::string& fontFile) {
  if (!fontFile.empty()) {
    std::string full = FileUtils::instance().fullPathForFilename(fontFile);
    if (!full.empty()) return full;
    std::string pattern = aliasFor(fontFile);
    if (!pattern.empty()) {
      std::string aliased = matchPattern(pattern);
      if (!aliased.empty()) return aliased;
    }
  }
  return defaultFont();
}

std::string FontLocator::aliasFor(const std::string& fontFile) {
  std::string roots;
  // The joined folder list serves as a signature: while it stays the same, the parsed aliases are
  // reused, even if the file was absent.
  for (const std::string& root : FileUtils::instance().assetRoots()) roots += root + "\n";
  if (roots != m_aliasRoots) {
    m_aliasRoots = roots;
    m_aliases.clear();
    std::string text;
    if (FileUtils::instance().readFile("fonts/aliases.txt", text)) {
      std::istringstream lines(text);
      std::string line;
      auto trim = [](std::string v) {
        size_t a = v.find_first_not_of(" \t\r"), b = v.find_last_not_of(" \t\r");
        return a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
      };
      while (std::getline(lines, line)) {
        // Cuts the comment, then splits at the first '=', so a pattern may contain more of them:
        // "a.ttf = Serif:weight=200 # x" maps "a.ttf" to "Serif:weight=200". Lines lacking a name
        // or a pattern are skipped, and a repeated name takes the last pattern.
        line = line.substr(0, line.find('#'));
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = trim(line.substr(0, eq)), pattern = trim(line.substr(eq + 1));
        if (!name.empty() && !pattern.empty()) m_aliases[name] = pattern;
      }
    }
  }
  auto it = m_aliases.find(fontFile);
  return it == m_aliases.end() ? std::string() : it->second;
}

std::string FontLocator::matchPattern(const std::string& patternText) {
  auto hit = m_byPattern.find(patternText);
  if (hit != m_byPattern.end()) return hit->second;
  std::string found;
  if (loadSystemFonts()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (pattern) {
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      // Fontconfig returns its nearest font rather than insisting on the named family, so an alias
      // for a face that is not installed can still give a file.
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      FcChar8* file = nullptr;
      // The string belongs to the match, so it is copied before the match is destroyed.
      if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<const char*>(file);
      if (match) FcPatternDestroy(match);
      FcPatternDestroy(pattern);
    }
  }
  m_byPattern.emplace(patternText, found);
  return found;
}

std::string FontLocator::fontForCodePoint(char32_t code) {
  auto it = m_byCodePoint.find(code);
  if (it != m_byCodePoint.end()) return it->second;
  std::string found;
  if (loadSystemFonts()) {
    // Candidates are in order of preference, so the first one holding the character wins.
    for (const Candidate& c : m_candidates) {
      if (FcCharSetHasChar(static_cast<FcCharSet*>(c.charset), code)) {
        found = c.path;
        break;
      }
    }
  }
  m_byCodePoint.emplace(code, found);
  return found;
}

}  // namespace engine
