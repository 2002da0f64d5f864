/// @file HTTP client over libcurl.
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

bool startsWithName(const std::string& line, const char* name) {
  const size_t n = std::strlen(name);
  if (line.size() < n + 1) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) !=
        std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  size_t i = n;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i < line.size() && line[i] == ':';
}

// The line as the transfer library must be given it. A name with a colon and no value would
// make the library drop that header altogether; its own form for a header sent with an empty
// value ends the name with ";".
std::string headerLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos || line.find_first_not_of(" \t", colon + 1) != std::string::npos)
    return line;
  const size_t nameEnd = line.find_last_not_of(" \t", colon == 0 ? 0 : colon - 1);
  if (colon == 0 || nameEnd == std::string::npos) return line;
  return line.substr(0, nameEnd + 1) + ";";
}

struct BodySink {
  std::vector<char>* out;
  size_t limit;
  bool tooLarge = false;
};

// Taking less than offered makes curl end the transfer as a failure.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t n = size * count;
  if (n > sink->limit - std::min(sink->limit, sink->out->size())) {
    sink->tooLarge = true;
    return 0;
  }
  sink->out->insert(sink->out->end(), data, data + n);
  return n;
}

// "http://host..." or "https://host..." (any case): something to connect to. Anything else, the
// empty address of a server that is not configured above all, cannot be reached.
bool namesAServer(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::strlen(scheme);
    if (url.size() <= n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) return url[n] != '/' && url[n] != '?' && url[n] != '#';
  }
  return false;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

// Everything the workers use. The share keeps cookies, resolved names and TLS sessions across
// requests; the workers use it at the same time, so each kind of its data has a lock.
struct HttpClient::State {
  std::mutex mutex;
  std::condition_variable wake;     // a request queued, or stopping
  std::condition_variable stopped;  // a worker ended
  struct Lane {
    std::deque<std::shared_ptr<HttpRequest>> queue;
    bool busy = false;   // a worker is carrying one of its requests
    bool ready = false;  // listed in `ready`
  };
  // A lane lives while it has requests queued or carried.
  std::map<const void*, Lane> lanes;
  // Lanes with a request waiting and no worker on them, in the order they became so.
  std::deque<const void*> ready;
  int idle = 0;     // workers waiting for a lane
  int running = 0;  // workers started and not yet ended
  std::atomic<bool> stopping{false};
  std::string cookieFile;        // empty: cookies off
  std::string loadedCookieFile;  // the file already read into the store
  std::mutex cookieWrite;        // one transfer at a time rewrites the cookie file
  std::atomic<std::chrono::milliseconds> connectTimeout{std::chrono::seconds(30)};
  std::atomic<std::chrono::milliseconds> transferTimeout{std::chrono::seconds(60)};
  std::atomic<size_t> maxResponseSize{size_t{64} << 20};
  std::weak_ptr<HttpClient*> self;
  CURLSH* share = nullptr;
  std::mutex shareLocks[CURL_LOCK_DATA_LAST];

  // Made with the first request that goes to a server (under the mutex, before a worker can
  // see it): the transfer library's start-up loads its TLS stack, megabytes that a game
  // playing offline never needs.
  void makeShare() {
    if (share) return;
    initCurlOnce();
    share = curl_share_init();
    if (!share) return;
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &unlockShare);
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  }
  ~State() {
    if (share) curl_share_cleanup(share);
  }
  static void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<State*>(user)->shareLocks[data < CURL_LOCK_DATA_LAST ? data : 0].lock();
  }
  static void unlockShare(CURL*, curl_lock_data data, void* user) {
    static_cast<State*>(user)->shareLocks[data < CURL_LOCK_DATA_LAST ? data : 0].unlock();
  }
};

HttpClient& HttpClient::instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : m_self(std::make_shared<HttpClient*>(this)) {
  // Completions go to the queue, so it must outlive every client, the static one included.
  MainThreadQueue::instance();
  m_state = std::make_shared<State>();
  m_state->self = m_self;
}

HttpClient::~HttpClient() {
  State& state = *m_state;
  std::vector<std::thread> workers;
  bool allEnded = false;
  {
    std::unique_lock<std::mutex> lock(state.mutex);
    state.stopping = true;
    state.lanes.clear();
    state.ready.clear();
    state.wake.notify_all();
    // A transfer sees the flag at its next progress call, about once a second at the least.
    allEnded = state.stopped.wait_for(lock, kStopWait, [&] { return state.running == 0; });
    workers.swap(m_workers);
  }
  if (!allEnded) log(LogLevel::Warning, "an HTTP transfer did not stop in time; left to end alone");
  for (std::thread& worker : workers) {
    if (allEnded)
      worker.join();
    else
      worker.detach();  // holds the state itself, and completes nothing once stopping
  }
  m_self.reset();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
  m_state->connectTimeout = timeout;
}
std::chrono::milliseconds HttpClient::connectTimeout() const { return m_state->connectTimeout; }
void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
  m_state->transferTimeout = timeout;
}
std::chrono::milliseconds HttpClient::transferTimeout() const { return m_state->transferTimeout; }
void HttpClient::setMaxResponseSize(size_t bytes) { m_state->maxResponseSize = bytes; }
size_t HttpClient::maxResponseSize() const { return m_state->maxResponseSize; }

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
  if (!request) return;
  if (!namesAServer(request->getUrl())) {
    // Settled here, without a worker or a log line: a game with no server configured plays
    // offline, and none of its requests waits for a transfer or a time-out.
    auto response = std::make_shared<HttpResponse>(request);
    response->m_error = "no server in the address";
    complete(*m_state, response);
    return;
  }
  State& state = *m_state;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.stopping) return;
    state.makeShare();
    const void* key = request->getLane();
    State::Lane& lane = state.lanes[key];
    lane.queue.push_back(request);
    if (!lane.busy && !lane.ready) {
      lane.ready = true;
      state.ready.push_back(key);
    }
    // Every lane waiting has a waiting worker of its own, or a new one starts for it.
    if (static_cast<int>(state.ready.size()) > state.idle && state.running < kMaxWorkers) {
      try {
        m_workers.emplace_back([s = m_state] { run(s); });
        ++state.running;
      } catch (const std::exception&) {
        // No thread to be had: a worker already running takes the request in its turn.
        if (state.running == 0) {
          lane.queue.pop_back();
          if (lane.queue.empty()) {
            state.ready.pop_back();
            state.lanes.erase(key);
          }
          auto response = std::make_shared<HttpResponse>(request);
          response->m_error = "no thread for the transfer";
          log(LogLevel::Warning, "HTTP %s failed: %s", request->getUrl().c_str(),
              response->m_error.c_str());
          complete(state, response);
          return;
        }
      }
    }
  }
  state.wake.notify_one();
}

void HttpClient::enableCookies(const std::string& cookieFile) {
  std::string file =
      cookieFile.empty() ? FileUtils::instance().writablePath() + "cookies.txt" : cookieFile;
  std::lock_guard<std::mutex> lock(m_state->mutex);
  m_state->cookieFile = std::move(file);
}

std::string HttpClient::cookieFile() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->cookieFile;
}

void HttpClient::run(const std::shared_ptr<State>& shared) {
  State& state = *shared;
  std::unique_lock<std::mutex> lock(state.mutex);
  for (;;) {
    ++state.idle;
    state.wake.wait(lock, [&] { return state.stopping || !state.ready.empty(); });
    --state.idle;
    if (state.stopping) break;
    const void* key = state.ready.front();
    state.ready.pop_front();
    State::Lane& lane = state.lanes[key];
    lane.ready = false;
    lane.busy = true;
    std::shared_ptr<HttpRequest> request = std::move(lane.queue.front());
    lane.queue.pop_front();
    lock.unlock();
    perform(state, request);
    request.reset();
    lock.lock();
    if (state.stopping) break;  // the lanes are gone
    State::Lane& after = state.lanes[key];
    after.busy = false;
    if (after.queue.empty()) {
      state.lanes.erase(key);
    } else {
      // Its next request goes after the lanes already waiting; a worker is free for it now.
      after.ready = true;
      state.ready.push_back(key);
    }
  }
  --state.running;
  state.stopped.notify_all();
}

void HttpClient::perform(State& state, const std::shared_ptr<HttpRequest>& request) {
  auto response = std::make_shared<HttpResponse>(request);
  CURL* easy = curl_easy_init();
  char error[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  CURLcode rc = CURLE_FAILED_INIT;
  BodySink sink{&response->m_data, state.maxResponseSize.load()};

  if (easy) {
    curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(state.connectTimeout.load().count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(state.transferTimeout.load().count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // An announced length above the limit is refused before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &abortWhenStopping);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state.stopping);
    if (state.share) curl_easy_setopt(easy, CURLOPT_SHARE, state.share);

    std::string cookies;
    bool loaded = false;
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      cookies = state.cookieFile;
      loaded = state.loadedCookieFile == cookies;
      state.loadedCookieFile = cookies;
    }
    if (!cookies.empty()) {
      // The file is read into the shared store once; after that the store is the truth and the
      // file is rewritten from it when each transfer ends.
      curl_easy_setopt(easy, CURLOPT_COOKIEFILE, loaded ? "" : cookies.c_str());
      curl_easy_setopt(easy, CURLOPT_COOKIEJAR, cookies.c_str());
    }

    bool callerSetExpect = false;
    for (const auto& line : request->getHeaders()) {
      headers = curl_slist_append(headers, headerLine(line).c_str());
      callerSetExpect = callerSetExpect || startsWithName(line, "Expect");
    }
    if (!callerSetExpect) headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const std::vector<char>& body = request->getRequestData();
    const char* bodyPtr = body.empty() ? "" : body.data();
    auto setBody = [&] {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bodyPtr);
    };
    switch (request->getRequestType()) {
      case HttpRequest::Type::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
      case HttpRequest::Type::Post:
        setBody();
        break;
      case HttpRequest::Type::Put:
        setBody();
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
      case HttpRequest::Type::Delete:
        if (!body.empty()) setBody();
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    rc = curl_easy_perform(easy);
    if (rc == CURLE_OK) {
      long code = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      response->m_code = code > 0 ? code : HttpResponse::kTransportFailure;
    }
    if (cookies.empty()) {
      curl_easy_cleanup(easy);
    } else {
      std::lock_guard<std::mutex> lock(state.cookieWrite);
      curl_easy_cleanup(easy);  // also writes the cookie file
    }
    curl_slist_free_all(headers);
  }

  if (state.stopping) return;
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    response->m_code = HttpResponse::kTransportFailure;
    std::snprintf(error, sizeof error, "the answer is larger than %zu bytes", sink.limit);
  }
  if (!response->isSucceed()) {
    response->m_error = error[0] ? error : curl_easy_strerror(rc);
    response->m_data.clear();
    log(LogLevel::Warning, "HTTP %s failed: %s", request->getUrl().c_str(),
        response->m_error.c_str());
  }
  complete(state, response);
}

void HttpClient::complete(const State& state, const std::shared_ptr<HttpResponse>& response) {
  std::weak_ptr<HttpClient*> self = state.self;
  MainThreadQueue::instance().post([self, response] {
    auto client = self.lock();
    if (!client) return;
    // A copy: the callback may replace or clear the request's own while it runs.
    const HttpRequest::Callback callback = response->getHttpRequest()->getResponseCallback();
    if (callback) callback(**client, response);
  });
}

}  // namespace engine
