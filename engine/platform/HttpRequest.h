/// @file One HTTP request and its response, as the HTTP client carries them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

/// Shared between the caller and the client: the client holds its reference until the
/// completion has run on the main thread. Callers may derive their own request kinds from it.
class HttpRequest {
 public:
  /// Numbered as the game stores them.
  enum class Type { Get = 0, Post = 1, Put = 2, Delete = 3 };
  /// Runs on the main thread, exactly once per sent request; the response is never null.
  using Callback =
      std::function<void(HttpClient& client, const std::shared_ptr<HttpResponse>& response)>;

  virtual ~HttpRequest() = default;

  void setUrl(std::string url) { m_url = std::move(url); }
  const std::string& getUrl() const { return m_url; }
  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }
  /// Complete "Name: value" lines, sent as given.
  void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
  const std::vector<std::string>& getHeaders() const { return m_headers; }
  /// The body of POST, PUT (and DELETE when given); any bytes.
  void setRequestData(const char* data, size_t size) { m_data.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return m_data; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  const std::string& getTag() const { return m_tag; }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }
  void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
  const Callback& getResponseCallback() const { return m_callback; }
  /// Requests of one lane run one after another in the order sent; different lanes run side by
  /// side. Any address that stands for the requests' owner names its lane; null (the default)
  /// is the lane every request without an owner of its own shares.
  void setLane(const void* lane) { m_lane = lane; }
  const void* getLane() const { return m_lane; }

 private:
  std::string m_url;
  Type m_type = Type::Get;
  std::vector<std::string> m_headers;
  std::vector<char> m_data;
  std::string m_tag;
  void* m_userData = nullptr;
  Callback m_callback;
  const void* m_lane = nullptr;
};

class HttpResponse {
 public:
  /// The response code of a request that got no HTTP answer at all: refused or failed
  /// connection, time-out, a peer certificate or host name that did not verify, a URL that is
  /// not http or https.
  static constexpr long kTransportFailure = -1;

  explicit HttpResponse(std::shared_ptr<HttpRequest> request) : m_request(std::move(request)) {}

  const std::shared_ptr<HttpRequest>& getHttpRequest() const { return m_request; }
  /// The HTTP status, or kTransportFailure.
  long getResponseCode() const { return m_code; }
  /// True when an HTTP answer arrived, whatever its status.
  bool isSucceed() const { return m_code != kTransportFailure; }
  /// The body bytes as received.
  const std::vector<char>& getResponseData() const { return m_data; }
  /// Why the transfer failed, for the log; empty after an answer.
  const std::string& getErrorBuffer() const { return m_error; }

 private:
  friend class HttpClient;
  std::shared_ptr<HttpRequest> m_request;
  long m_code = kTransportFailure;
  std::vector<char> m_data;
  std::string m_error;
};

}  // namespace engine
