/// @file HTTP client: transfers over libcurl on worker threads, completions on the main thread.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HttpRequest.h"

namespace engine {

/// Requests run in lanes (HttpRequest::setLane): those of one lane one after another, in the
/// order sent, and each lane that has a request waiting on a worker of its own, started when no
/// worker is idle. A request therefore never waits behind another lane's transfer: a server that
/// never answers holds up only its own lane, each request for its own time-out. Up to
/// kMaxWorkers lanes run at a time; only past that does a lane wait for the first worker that
/// comes free. Each completion is posted to the main-thread queue (drained by the director once
/// per frame; tests drain it themselves), so callbacks never run on a worker; those of one lane
/// come in the order sent. Every sent request completes exactly once: a transfer that gets no
/// answer completes with HttpResponse::kTransportFailure.
///
/// Peer certificates and host names are always verified, and only http and https URLs are
/// followed. Header lines go out as the caller wrote them, a name with an empty value ("Name:")
/// as a header whose value is empty; a caller's own Content-Length
/// replaces the computed one instead of doubling it, and "Expect: 100-continue" is never sent
/// unless the caller asks for an Expect header.
class HttpClient {
 public:
  /// Transfers that may run at the same time; far more than the game ever has in flight.
  static constexpr int kMaxWorkers = 8;

  static HttpClient& instance();

  HttpClient();
  /// Cuts every transfer in progress short, drops queued requests and undelivered completions,
  /// and joins the workers. A worker whose transfer does not end within kStopWait is left to
  /// end on its own: it touches nothing of the client's any more. Main thread, like the
  /// completions.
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

  /// Defaults: 30 s to connect, 60 s for a whole transfer. Each request keeps the values of
  /// when it started.
  void setConnectTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds connectTimeout() const;
  void setTransferTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds transferTimeout() const;
  /// An answer whose body would pass this many bytes (64 MiB unless set) ends the transfer
  /// and completes as a failure.
  void setMaxResponseSize(size_t bytes);
  size_t maxResponseSize() const;

  /// How long the destructor waits for the transfers in progress to end.
  static constexpr std::chrono::seconds kStopWait{10};

 private:
  // All the workers touch, shared with them so that one left running past the client's end
  // still finds it.
  struct State;
  /// Posts the response's callback to the main-thread queue.
  static void complete(const State& state, const std::shared_ptr<HttpResponse>& response);
  static void run(const std::shared_ptr<State>& state);
  static void perform(State& state, const std::shared_ptr<HttpRequest>& request);

  std::shared_ptr<State> m_state;
  std::vector<std::thread> m_workers;  // under the state's lock
  // Completions queued for the main thread check it, so none runs after the client is gone.
  std::shared_ptr<HttpClient*> m_self;
};

}  // namespace engine
