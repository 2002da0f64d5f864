/// @file Builds node trees from layout files (our JSON layout format, docs/layout-format.md).
///
/// The game names layout files by the paths its dialogs and panels use ("res/UIDialogYN.csb");
/// the loader finds them through FileUtils and reads them as layout text whatever their
/// extension. Parsed files are kept, since rows are built from the same file again and again;
/// purge() forgets them. A file that is missing, is not valid layout text, names an unknown
/// kind or gives a property a value of the wrong type yields no tree at all, with one log line
/// saying where; unknown properties are logged and skipped. A picture that cannot be loaded
/// leaves its widget without that picture (logged by the decoder) rather than failing the tree.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Node;

namespace ui {

class LayoutLoader {
 public:
  static LayoutLoader& instance();
  ~LayoutLoader();

  /// The root of a fresh tree (autoreleased), or null.
  Node* load(const std::string& file);
  /// The same from layout text; `source` names it in error messages.
  Node* loadFromString(const std::string& text, const std::string& source);
  /// Why the last load failed; empty after a success.
  const std::string& getLastError() const { return m_error; }
  void purge();

 private:
  struct Parsed;
  LayoutLoader();
  const Parsed* parse(const std::string& text, const std::string& source);
  Node* build(const Parsed& parsed, const std::string& source);

  std::map<std::string, std::unique_ptr<Parsed>> m_cache;  // by full path
  std::string m_error;
};

}  // namespace ui
}  // namespace engine
