/// @file An in-process HTTP(S) server on 127.0.0.1 for the HTTP client's tests, and a helper
/// that drains the main-thread queue until an answer has been delivered.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace stationtest {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : m_server(std::move(server)) {}
  ~LocalHttpServer() { stop(); }

  httplib::Server& server() { return *m_server; }

  /// Call after the routes are set. The socket listens once bound, so requests sent from here on
  /// wait in its backlog until the accept loop runs.
  void start() {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    ASSERT_GT(m_port, 0);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
  }
  void stop() {
    if (!m_thread.joinable()) return;
    // stop() before the loop runs would be lost; the loop starts promptly.
    while (!m_server->is_running()) std::this_thread::yield();
    m_server->stop();
    m_thread.join();
  }
  int port() const { return m_port; }
  std::string url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
};

/// Drains the main-thread queue until done() holds. The bound only keeps a broken build from
/// hanging the run; nothing here measures time.
inline bool drainUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    engine::MainThreadQueue::instance().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace stationtest
