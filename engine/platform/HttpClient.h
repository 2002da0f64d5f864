/// @file HTTP client: transfers over libcurl on one worker thread, completions on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpRequest.h"

namespace engine {

/// Requests run one after another on the client's worker thread. Each completion is posted to
/// the main-thread queue (drained by the director once per frame; tests drain it themselves),
/// so callbacks never run on the worker. Every sent request completes exactly once: a transfer
/// that gets no answer completes with HttpResponse::kTransportFailure.
///
/// Peer certificates and host names are always verified, and only http and https URLs are
/// followed. Header lines go out as the caller wrote them, a name with an empty value ("Name:")
/// as a header whose value is empty; a caller's own Content-Length
/// replaces the computed one instead of doubling it, and "Expect: 100-continue" is never sent
/// unless the caller asks for an Expect header.
class HttpClient {
 public:
  static HttpClient& instance();

  HttpClient();
  /// Cuts the transfer in progress short and drops queued requests and undelivered completions.
  /// Main thread, like the completions.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Thread-safe. A null request is ignored. A request whose address names no server (no
  /// "http://" or "https://" followed by a host: an empty address, for one) completes with
  /// kTransportFailure at the next drain of the main-thread queue, without a transfer.
  void send(std::shared_ptr<HttpRequest> request);

  /// From now on cookies are read from and stored in cookieFile (by default "cookies.txt" in the
  /// writable path) and sent with every request.
  void enableCookies(const std::string& cookieFile = std::string());
  std::string cookieFile() const;

  /// Defaults: 30 s to connect, 60 s for a whole transfer.
  void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
  std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }
  void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
  std::chrono::milliseconds transferTimeout() const { return m_transferTimeout; }
  /// An answer whose body would pass this many bytes (64 MiB unless set) ends the transfer
  /// and completes as a failure.
  void setMaxResponseSize(size_t bytes) { m_maxResponseSize = bytes; }
  size_t maxResponseSize() const { return m_maxResponseSize; }

 private:
  struct Curl;
  void run();
  void perform(const std::shared_ptr<HttpRequest>& request);
  /// Posts the response's callback to the main-thread queue.
  void complete(const std::shared_ptr<HttpResponse>& response);

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::shared_ptr<HttpRequest>> m_queue;
  std::thread m_worker;
  std::atomic<bool> m_stopping{false};
  std::string m_cookieFile;        // empty: cookies off
  std::string m_loadedCookieFile;  // worker only: the file already read into the store
  std::atomic<std::chrono::milliseconds> m_connectTimeout{std::chrono::seconds(30)};
  std::atomic<std::chrono::milliseconds> m_transferTimeout{std::chrono::seconds(60)};
  std::atomic<size_t> m_maxResponseSize{size_t{64} << 20};
  std::unique_ptr<Curl> m_curl;
  // Completions queued for the main thread check it, so none runs after the client is gone.
  std::shared_ptr<HttpClient*> m_self;
};

}  // namespace engine
