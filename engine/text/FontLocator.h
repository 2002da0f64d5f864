/// @file Where a font's file is: an asset file when the game ships it, else a system font.
///
/// The game names font files ("res/ui/font_main.otf", "fonts/ANTSYPAN.TTF"); when the asset is
/// absent, the asset "fonts/aliases.txt" may name a system face for it (lines of
/// `file name = fontconfig pattern`, '#' starting a comment), and otherwise the system's
/// sans-serif face stands in (found through fontconfig). Characters that
/// face lacks (Japanese, Korean, Chinese, symbols) are looked up one by one among the system's
/// fonts, so any text finds a face that has its glyphs when one is installed. Results are
/// cached for the process. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class FontLocator {
 public:
  static FontLocator& instance();
  ~FontLocator();

  /// The asset file's full path when it exists, else the face its alias names, else the system
  /// default; empty when fontconfig knows no font at all.
  std::string resolve(const std::string& fontFile);
  /// The system's sans-serif face.
  std::string defaultFont();
  /// A system font that has a glyph for the code point; empty when none has.
  std::string fontForCodePoint(char32_t code);

 private:
  FontLocator() = default;
  bool loadSystemFonts();

  /// The fontconfig pattern the alias file gives the name, or empty. The file is read again
  /// when the asset folders change.
  std::string aliasFor(const std::string& fontFile);
  /// The file of fontconfig's best match for the pattern, or empty.
  std::string matchPattern(const std::string& pattern);

  bool m_loaded = false;
  std::string m_aliasRoots;  // the asset folders the aliases were read from
  std::map<std::string, std::string> m_aliases;
  std::map<std::string, std::string> m_byPattern;
  std::string m_default;
  struct Candidate {
    std::string path;
    void* charset;  // FcCharSet*, owned
  };
  std::vector<Candidate> m_candidates;  // in fontconfig's order of preference
  std::map<char32_t, std::string> m_byCodePoint;
};

}  // namespace engine
