/// @file What the player is told about the save files: parts of a save put back to an older
/// version or set aside at start-up, and saves that cannot be written.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game::savenotice {

/// The message ids, each followed on screen by the names of the files concerned.
inline constexpr char kSaveFailed[] = "SAVE001";
inline constexpr char kRestored[] = "SAVE002";
inline constexpr char kSetAside[] = "SAVE003";

struct Notice {
  std::string id;
  std::vector<std::string> files;
};

/// A save could not be written; told once a run.
void saveFailed();
/// A file went back to its version before the last save.
void restored(const std::string& file);
/// A file could not be read and was set aside; the rest of the game was kept.
void setAside(const std::string& file);

/// Once a teller is set, waiting notices and later ones go to it at once (on the thread that
/// raised them); an empty one ends that and notices wait again.
void setTeller(std::function<void(const Notice&)> teller);
/// The notices waiting, in the order raised, taken off the queue.
std::vector<Notice> take();
/// Forgets the queue and the once-a-run mark (a new run, a test).
void reset();

}  // namespace game::savenotice
