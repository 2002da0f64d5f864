/// @file Saving a copy of a picture into the user's pictures folder.
#pragma once

#include <string>

namespace host {

/// The user's pictures folder: XDG_PICTURES_DIR of the user-dirs file, else ~/Pictures.
std::string userPicturesDir();

/// Copies the regular file source into dir (made when missing) as "station-<date>-<time>" with
/// the source's extension, never over an existing file, and returns the new file's path. The
/// copy appears whole or not at all. Empty when the source is unreadable or the copy failed.
std::string savePictureCopy(const std::string& source, const std::string& dir);

}  // namespace host
