/// @file Where the generator writes: files under the output folder, each rewritten only when its
/// bytes change, so that a rebuild leaves unchanged assets (and their times) alone.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class Output {
 public:
  explicit Output(std::string root);

  /// path is relative to the output folder ("model/bin/home.c3b"); folders are made as needed.
  /// False (and a message on stderr) when the file cannot be written.
  bool write(const std::string& path, const std::string& bytes);
  bool write(const std::string& path, const std::vector<unsigned char>& bytes);

  /// Every path written so far, in order.
  const std::vector<std::string>& paths() const { return m_paths; }
  bool failed() const { return m_failed; }

 private:
  std::string m_root;
  std::vector<std::string> m_paths;
  bool m_failed = false;
};

void makeModels(Output& out);
void makePictures(Output& out);
void makeHudPictures(Output& out);
void makeStationDialogPictures(Output& out);
void makeDialogPictures(Output& out);
void makeDrawPictures(Output& out);
void makeShopPictures(Output& out);
void makeSounds(Output& out);
void makeDevtoolPictures(Output& out);

}  // namespace assetgen
