/// @file A one-request HTTP peer on 127.0.0.1 that keeps the request's head exactly as it came
/// over the wire, for what a parsing server hides (a header sent with an empty value), and
/// answers with a fixed status and body.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace stationtest {

class RawHttpCapture {
 public:
  RawHttpCapture(int status, std::string body) : m_status(status), m_body(std::move(body)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::listen(m_listener, 1) == 0 &&
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
  }
  ~RawHttpCapture() {
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_thread.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  /// The request line and header lines, once the request has come.
  std::string head() const { return m_done ? m_head : std::string(); }
  bool done() const { return m_done; }

 private:
  void serve() {
    const int peer = ::accept(m_listener, nullptr, nullptr);
    if (peer < 0) return;
    std::string got;
    char buffer[4096];
    while (got.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    m_head = got.substr(0, got.find("\r\n\r\n") + 2);
    // Marked before the answer goes out: the client may read its answer, and the test the head,
    // before this thread runs again.
    m_done = true;
    const std::string answer = "HTTP/1.1 " + std::to_string(m_status) +
                               " X\r\nContent-Length: " + std::to_string(m_body.size()) +
                               "\r\nConnection: close\r\n\r\n" + m_body;
    (void)::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(peer);
  }

  int m_status;
  std::string m_body;
  int m_listener = -1;
  int m_port = 0;
  std::string m_head;
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

}  // namespace stationtest
