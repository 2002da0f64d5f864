/// @file What the player is told about the save files.
#include "game/data/SaveNotice.h"

#include <algorithm>
#include <mutex>

namespace game::savenotice {
namespace {

// Guards the three variables below. It is not recursive, so every path lets go of it before
// calling raise or a teller.
std::mutex s_lock;
std::vector<Notice> s_waiting;
std::function<void(const Notice&)> s_teller;
bool s_failedTold = false;

void raise(const char* id, const std::string& file) {
  std::function<void(const Notice&)> teller;
  std::vector<Notice> out;
  {
    std::lock_guard<std::mutex> guard(s_lock);
    // Files of one kind of notice gather in one box.
    auto it = std::find_if(s_waiting.begin(), s_waiting.end(),
                           [&](const Notice& n) { return n.id == id; });
    if (it == s_waiting.end()) {
      s_waiting.push_back(Notice{id, {}});
      it = s_waiting.end() - 1;
    }
    // The empty name saveFailed passes leaves the notice without files, and a name raised twice is
    // listed once.
    if (!file.empty() && std::find(it->files.begin(), it->files.end(), file) == it->files.end())
      it->files.push_back(file);
    if (!s_teller) return;
    // The teller is copied and the queue emptied under the lock, but the calls come after it, so a
    // teller may call back into these functions without a deadlock.
    teller = s_teller;
    out.swap(s_waiting);
  }
  for (const Notice& n : out) teller(n);
}

}  // namespace

void saveFailed() {
  {
    std::lock_guard<std::mutex> guard(s_lock);
    if (s_failedTold) return;
    // Marked before raising, so of two threads failing together only one tells.
    s_failedTold = true;
  }
  raise(kSaveFailed, std::string());
}

void restored(const std::string& file) { raise(kRestored, file); }
void setAside(const std::string& file) { raise(kSetAside, file); }

void setTeller(std::function<void(const Notice&)> teller) {
  std::vector<Notice> out;
  {
    std::lock_guard<std::mutex> guard(s_lock);
    s_teller = std::move(teller);
    if (!s_teller) return;
    out.swap(s_waiting);
    // The parameter was moved from above, so it is filled again from the stored teller for the
    // calls outside the lock.
    teller = s_teller;
  }
  for (const Notice& n : out) teller(n);
}

std::vector<Notice> take() {
  std::lock_guard<std::mutex> guard(s_lock);
  std::vector<Notice> out;
  out.swap(s_waiting);
  return out;
}

void reset() {
  std::lock_guard<std::mutex> guard(s_lock);
  s_waiting.clear();
  s_failedTold = false;
}

}  // namespace game::savenotice
