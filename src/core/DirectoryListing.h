/// @file Walks over a folder: its files, files picked by name, and its subfolders.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Entries come in the order the directory reader gives them. Paths are built by plain
// concatenation, so a folder path is expected to end in "/". A folder that cannot be opened
// lists as empty. Symbolic links count as files and are never followed into.

namespace core {

/// Appends dir + name for every entry that is not a folder. With recursive, each subfolder
/// (never "." or "..") is listed in turn, as dir + name + "/", where it is met.
void listFiles(const std::string& dir, bool recursive, std::vector<std::string>& out);

/// Appends the bare name of every entry that is not a folder and that match accepts; with
/// recursive, the subfolders are searched the same way and their files also give bare names.
void listFileNames(const std::string& dir, const std::function<bool(const std::string&)>& match,
                   bool recursive, std::vector<std::string>& out);

/// Appends every subfolder, parents before their children: as dir + name + "/" when full,
/// else as prefix + name + "/" (so an empty prefix gives names relative to dir).
void listDirectories(const std::string& dir, bool full, const std::string& prefix,
                     std::vector<std::string>& out);

}  // namespace core
