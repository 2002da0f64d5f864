/// @file The HTTP request object over the engine's HTTP client, and its registration.
#include "platform/ApiRequestImplement.h"

#include <cstdlib>
#include <utility>

#include "core/FileObject.h"
#include "engine/platform/HttpClient.h"
#include "gc/CallRegistry.h"
#include "platform/ApiMessage.h"
#include "platform/NetworkRequest.h"
#include "zul/MessageSender.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Carries one HTTP request from its configuration to its release. The sending operations store the
// address, owner and callback and meet in send, which builds the engine request and hands it to
// dispatch; getBinCall sends what getBin stored earlier. The answer returns through one of two
// completions, which keep it in m_response, notify whoever waits, and then release the object. The
// m_sent flag limits an object to one such trip, since a second completion would run on a
// destroyed request.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  EntryCall<ApiRequest, ApiRequestImplement>("gc::ApiRequest", "gc::ApiRequest");
});

// Shared with the game API server, which checks it on uploads.
constexpr const char* kDefaultUploadSignature = "hxmtqrva";

using Sender = call::MessageSender<ApiMessage>;

}  // namespace

std::string ApiRequestImplement::uploadSignature() {
  const char* configured = std::getenv("STATION_UPLOAD_SIGNATURE");
  // A setting that is present but empty counts as unset.
  return (configured && *configured) ? configured : kDefaultUploadSignature;
}

// The fixed text around path and content must add up to kMultipartOverhead, because fileUpload
// computes Content-Length from that constant. With the 20-character boundary it is 24 bytes for
// the opening line, 56 up to the file name, 5 after it and 28 for the closing line, 113 in all.
// Changing the boundary's length or any of these pieces needs a new constant.
std::string ApiRequestImplement::multipartBody(const std::string& path, const char* data,
                                               int size) {
  std::string body;
  body.reserve(kMultipartOverhead + path.size() + (size > 0 ? size : 0));
  body += std::string("--") + kBoundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"upbin\"; filename=\"";
  body += path;
  body += "\"\r\n\r\n";
  // Null data or a size of zero or less leaves the part empty, with both boundaries still in
  // place.
  if (data && size > 0) body.append(data, static_cast<std::size_t>(size));
  body += std::string("\r\n--") + kBoundary + "--\r\n";
  return body;
}

void ApiRequestImplement::setUserData(const std::string& key, const std::string& value) {
  m_userData[key] = value;
}

// Reading an unknown key creates it, so isUserData answers true for that key afterwards.
std::string ApiRequestImplement::getUserData(const std::string& key) { return m_userData[key]; }

bool ApiRequestImplement::isUserData(const std::string& key) { return m_userData.count(key) != 0; }

int ApiRequestImplement::getResponseCode() {
  return m_response ? static_cast<int>(m_response->getResponseCode()) : -1;
}

bool ApiRequestImplement::get(const zul::OneHandle& owner, const std::string& url,
                              const Lines& headers, TextCallBack callBack) {
  return sendText(Type::Get, owner, url, headers, nullptr, std::move(callBack));
}

bool ApiRequestImplement::post(const zul::OneHandle& owner, const std::string& url,
                               const Lines& params, const Lines& headers, TextCallBack callBack,
                               bool) {
  const std::string body = NetworkRequest::formBody(params);
  return sendText(Type::Post, owner, url, headers, &body, std::move(callBack));
}

bool ApiRequestImplement::put(const zul::OneHandle& owner, const std::string& url,
                              const Lines& params, const Lines& headers, TextCallBack callBack,
                              bool) {
  const std::string body = NetworkRequest::formBody(params);
  return sendText(Type::Put, owner, url, headers, &body, std::move(callBack));
}

bool ApiRequestImplement::del(const zul::OneHandle& owner, const std::string& url,
                              const Lines& headers, TextCallBack callBack) {
  return sendText(Type::Delete, owner, url, headers, nullptr, std::move(callBack));
}

bool ApiRequestImplement::postJson(const zul::OneHandle& owner, const std::string& url,
                                   const std::string& body, const Lines& headers,
                                   TextCallBack callBack) {
  return sendText(Type::Post, owner, url, headers, &body, std::move(callBack));
}

bool ApiRequestImplement::putJson(const zul::OneHandle& owner, const std::string& url,
                                  const std::string& body, const Lines& headers,
                                  TextCallBack callBack) {
  return sendText(Type::Put, owner, url, headers, &body, std::move(callBack));
}

bool ApiRequestImplement::getBin(const zul::OneHandle& owner, const std::string& url,
                                 BinaryCallBack callBack) {
  // Until getBinCall sends the request, a repeated call simply replaces the address, owner and
  // callback.
  if (m_sent) return false;
  m_url = url;
  m_owner = owner;
  m_binaryCallBack = std::move(callBack);
  return true;
}

bool ApiRequestImplement::getBinCall(const Lines& headers) {
  if (m_sent) return false;
  send(Type::Get, headers, nullptr, true);
  return true;
}

bool ApiRequestImplement::fileUpload(const zul::OneHandle& owner, const std::string& url,
                                     const std::string& path, Lines headers,
                                     TextCallBack callBack) {
  if (m_sent) return false;
  m_url = url;
  m_owner = owner;
  m_textCallBack = std::move(callBack);
  int size = -1;
  // Raw: the file goes out byte for byte, whatever its first bytes look like.
  core::SharedBuffer bytes = core::FileObject().loadRaw(path, size);
  // A size of 0 passes this test and sends an empty part; only a negative size counts as
  // unreadable.
  if (size < 0) {
    // Never sent, so no completion would ever release it.
    release();
    return false;
  }
  headers.push_back("VADU-SIGNATURE: " + uploadSignature());
  headers.push_back(std::string("Content-Type: multipart/form-data; boundary=") + kBoundary);
  // Covers the whole multipart body: a 1000-byte file with a 9-character path gives 1000 + 113 + 9
  // = 1122.
  headers.push_back("Content-Length: " +
                    std::to_string(size + kMultipartOverhead + static_cast<int>(path.size())));
  const std::string body = multipartBody(path, reinterpret_cast<const char*>(bytes.get()), size);
  send(Type::Post, headers, &body, false);
  return true;
}

// The body is a pointer so that null, as get and del pass it, differs from an empty form, which
// still sets request data of length 0.
bool ApiRequestImplement::sendText(Type type, const zul::OneHandle& owner, const std::string& url,
                                   const Lines& headers, const std::string* body,
                                   TextCallBack callBack) {
  // Tested before anything is stored, so a request already under way keeps its own owner and
  // callback.
  if (m_sent) return false;
  m_url = url;
  m_owner = owner;
  m_textCallBack = std::move(callBack);
  send(type, headers, body, false);
  return true;
}

void ApiRequestImplement::send(Type type, const Lines& headers, const std::string* body,
                               bool binary) {
  // Set before dispatch, so the object already refuses another send when its completion runs.
  m_sent = true;
  auto request = std::make_shared<engine::HttpRequest>();
  request->setUrl(m_url);
  request->setRequestType(type);
  request->setHeaders(headers);
  if (body) request->setRequestData(body->data(), body->size());
  request->setTag(m_url);
  // Each owner's requests go out in the order it sent them, and never wait behind another
  // owner's: a dialog's request waits for its own answer alone.
  request->setLane(m_owner.target());
  // A plain pointer: the engine may drop this function on its worker thread, which must not
  // touch anything of ours; the request lives until the completion releases it.
  ApiRequestImplement* self = this;
  if (binary) {
    request->setResponseCallback(
        [self](engine::HttpClient&, const std::shared_ptr<engine::HttpResponse>& r) {
          self->onHttpRequestCompletedBin(r);
        });
  } else {
    request->setResponseCallback(
        [self](engine::HttpClient&, const std::shared_ptr<engine::HttpResponse>& r) {
          self->onHttpRequestCompleted(r);
        });
  }
  // Must stay the last step: once the request is handed over, its completion may release this
  // object, so neither send nor its callers touch a member afterwards.
  dispatch(std::move(request));
}

// An override must see to it that the response callback runs once, on the main thread, because
// that completion is what releases the object.
void ApiRequestImplement::dispatch(std::shared_ptr<engine::HttpRequest> request) {
  engine::HttpClient::instance().send(std::move(request));
}

void ApiRequestImplement::takeResponse(const std::shared_ptr<engine::HttpResponse>& response) {
  // A transfer that got no HTTP answer counts as no response at all.
  m_response = (response && response->isSucceed()) ? response : nullptr;
}

void ApiRequestImplement::onHttpRequestCompleted(
    const std::shared_ptr<engine::HttpResponse>& response) {
  takeResponse(response);
  // For example, 204 takes the success branch, while 404 and the -1 of a missing answer both take
  // the error branch, where the text callback is not run.
  const int code = getResponseCode();
  if (code >= 200 && code <= 299) {
    Sender::instance().sendAllDirect(msgApiSuccess(this));
    // The owner is checked after the broadcast, so one that a message handler has just ended is
    // not called. m_response cannot be null here, as a code from 200 to 299 comes only from a
    // stored answer.
    if (m_owner.isAlive() && m_textCallBack) {
      const std::vector<char>& data = m_response->getResponseData();
      std::string body(data.begin(), data.end());
      // Taken before the call, because the order in which arguments are evaluated is not fixed and
      // the body might already have been moved from.
      const int length = static_cast<int>(body.size());
      m_textCallBack(*this, code, std::move(body), length);
    }
  } else {
    Sender::instance().sendAllDirect(msgApiError(this));
  }
  // Runs on every path, even with a dead owner, and may destroy this object, so nothing may follow
  // it.
  release();
}

void ApiRequestImplement::onHttpRequestCompletedBin(
    const std::shared_ptr<engine::HttpResponse>& response) {
  takeResponse(response);
  // Every outcome is delivered, a transfer without an answer as -1: a caller waiting for the
  // result (the download cache and its queue) must never wait forever.
  if (m_owner.isAlive() && m_binaryCallBack) {
    const int code = getResponseCode();
    // An answer without content also leaves null and 0, so the receiver can tell it from a failed
    // transfer only by the code.
    const char* data = nullptr;
    int length = 0;
    if (m_response && !m_response->getResponseData().empty()) {
      data = m_response->getResponseData().data();
      length = static_cast<int>(m_response->getResponseData().size());
    }
    m_binaryCallBack(*this, code, data, length);
  }
  release();
}

}  // namespace gc
