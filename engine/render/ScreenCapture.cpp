/// @file Capture of the next frame drawn.
#include "engine/render/ScreenCapture.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Turns capture requests into picture files without holding up drawing for the encoding. Requests
// wait on the main thread until a frame is drawn, then one read of the screen serves them all as a
// single job. The worker takes jobs from a queue guarded by m_mutex, writes the files and posts
// each callback to the main-thread queue. m_requests is not under that mutex, so it belongs to the
// main thread alone.
void report(ScreenCapture::Callback done, bool ok, std::string path) {
  if (!done) return;
  MainThreadQueue::instance().post(
      [done = std::move(done), ok, path = std::move(path)] { done(ok, path); });
}

/// Screens hold colour multiplied by alpha; picture files hold it straight.
void unpremultiply(std::vector<unsigned char>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero, and at 255 both forms are equal.
    if (a == 0 || a == 255) continue;
    for (size_t c = 0; c < 3; ++c) {
      // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A colour
      // above its alpha would exceed 255, hence the clamp.
      unsigned v = (rgba[i + c] * 255u + a / 2) / a;
      rgba[i + c] = static_cast<unsigned char>(v > 255u ? 255u : v);
    }
  }
}

}  // namespace

ScreenCapture::~ScreenCapture() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void ScreenCapture::request(const std::string& file, Callback done) {
  std::string path = file;
  if (!path.empty() && path[0] != '/') path = FileUtils::instance().writablePath() + path;
  m_requests.push_back(Request{std::move(path), std::move(done)});
}

void ScreenCapture::frameDrawn(RenderBackend& backend) {
  if (m_requests.empty()) return;
  std::vector<Request> requests;
  requests.swap(m_requests);
  Job job;
  if (!backend.readScreen(job.rgba, job.width, job.height)) {
    log(LogLevel::Warning, "screen capture: the %s backend has no pixels to read", backend.name());
    for (Request& r : requests) report(std::move(r.done), false, r.path);
    return;
  }
  job.requests = std::move(requests);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_jobs.push_back(std::move(job));
  if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
  m_wake.notify_one();
}

void ScreenCapture::waitForWrites() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // An empty queue is not enough, because the worker removes a job before writing it; m_busy
  // covers that time.
  m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void ScreenCapture::work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
    // Stopping ends the thread only once the queue is drained.
    if (m_jobs.empty()) return;  // stopping with nothing left
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_busy = true;
    lock.unlock();
    unpremultiply(job.rgba);
    for (Request& r : job.requests) {
      std::string why;
      bool ok = writeImageFile(r.path, job.rgba.data(), job.width, job.height, &why);
      if (!ok) log(LogLevel::Warning, "screen capture: %s", why.c_str());
      // Posted before m_busy is cleared, so waitForWrites returns with the callbacks already
      // queued.
      report(std::move(r.done), ok, r.path);
    }
    lock.lock();
    m_busy = false;
    m_idle.notify_all();
  }
}

}  // namespace engine
