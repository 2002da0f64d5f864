/// @file Capture of the next frame drawn: the screen read back once the frame is complete,
/// written to a PNG (alpha kept) or JPEG file on a worker thread, and the caller told on the
/// main thread.
///
///   engine::captureScreen([](bool ok, const std::string& path) { ... }, "screenshot.jpg");
///   (declared with the director, whose renderer it asks)
///
/// A relative name is put in the writable folder. The callback gets whether the file was
/// written and its full path; it runs from the main-thread queue, never inside the call or on
/// the worker. A backend that draws nothing (the null backend) fails every capture.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class RenderBackend;

class ScreenCapture {
 public:
  using Callback = std::function<void(bool succeeded, const std::string& path)>;

  ScreenCapture() = default;
  /// Finishes the writes already started.
  ~ScreenCapture();
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  /// Asks for the next frame drawn to be written to file.
  void request(const std::string& file, Callback done);
  size_t getPendingCount() const { return m_requests.size(); }
  /// Called by the renderer once a frame has been drawn: reads the screen for every request and
  /// hands the pictures to the worker. Main thread.
  void frameDrawn(RenderBackend& backend);
  /// Blocks until every picture handed to the worker is written; their callbacks are then
  /// queued on the main-thread queue.
  void waitForWrites();
  /// Forgets the requests not yet served, without calling them back.
  void dropRequests() { m_requests.clear(); }

 private:
  struct Request {
    std::string path;
    Callback done;
  };
  struct Job {
    std::vector<Request> requests;
    std::vector<unsigned char> rgba;  // rows from the top, straight alpha
    int width = 0;
    int height = 0;
  };

  void work();

  std::vector<Request> m_requests;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Job> m_jobs;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_worker;
};

}  // namespace engine
