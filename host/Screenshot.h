/// @file The --screenshot of a run: a frame of the run written to a file.
#pragma once

#include <string>

namespace host {

class Screenshot {
 public:
  explicit Screenshot(std::string path) : m_path(std::move(path)) {}

  const std::string& path() const { return m_path; }
  /// Asks for the next frame drawn to be written.
  void request();
  bool isRequested() const { return m_requested; }
  /// Once the run is over. Without a frame asked for yet (the window ended the run, it had no
  /// frame count, or it ended in the background, where frames stop) one more frame is drawn for
  /// the picture, in the background too. Waits for the file; true when it was written.
  bool finishRun();

 private:
  std::string m_path;
  bool m_requested = false;
  bool m_ok = false;
};

}  // namespace host
