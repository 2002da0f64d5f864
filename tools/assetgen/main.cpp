/// @file The asset generator: writes every binary asset of the game (meshes, pictures, sounds)
/// into the folder given on the command line. The same sources always give the same bytes.
#include <cstdio>
#include <string>

#include "Output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
    return 2;
  }
  assetgen::Output out(argv[1]);
  assetgen::makeModels(out);
  assetgen::makePictures(out);
  assetgen::makeHudPictures(out);
  assetgen::makeStationDialogPictures(out);
  assetgen::makeDialogPictures(out);
  assetgen::makeDrawPictures(out);
  assetgen::makeShopPictures(out);
  assetgen::makeSounds(out);
  assetgen::makeDevtoolPictures(out);
  std::string list;
  for (const std::string& path : out.paths()) list += path + "\n";
  // The list of what was generated, for the asset checks.
  out.write("assetgen-files.txt", list);
  if (out.failed()) return 1;
  std::printf("assetgen: %zu files in %s\n", out.paths().size(), argv[1]);
  return 0;
}
