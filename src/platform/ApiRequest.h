/// @file The game's HTTP request object: one object per request, created by the name
/// "gc::ApiRequest" (gc::NewCall<gc::ApiRequest>).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "zul/OneHandle.h"

namespace engine {
class HttpResponse;
}

namespace gc {

/// Life of a request: created holding one (engine) reference, configured, sent once, completed on
/// the main thread, and released by its own completion, which destroys it. The caller keeps no
/// reference and must not touch the object after its completion has run.
///
/// Completion of a text request (get, post, put, del, postJson, putJson, fileUpload): first
/// msgApiSuccess (status 200 to 299) or msgApiError (any other status; -1 when no answer
/// arrived) is broadcast on the ApiMessage channel, then, for 200 to 299 only, the text
/// callback runs while the owner handle reads alive, then the request is released.
/// Completion of a binary request (getBin, then getBinCall): no broadcast; the binary callback
/// runs for every status, -1 for a transfer that got no answer, while the owner reads alive.
///
/// Header lines are complete lines ("Name: value", or "Name:value" where a peer wants that)
/// and go out as given. Everything runs on the main thread.
class ApiRequest : public engine::Ref {
 public:
  using ResultCallBack = std::function<void(int code, void* data)>;
  /// body holds the bytes of the answer; length is their count.
  using TextCallBack =
      std::function<void(ApiRequest& request, int code, std::string body, int length)>;
  /// data points into the answer and is valid only during the call (null for code -1).
  using BinaryCallBack =
      std::function<void(ApiRequest& request, int code, const char* data, int length)>;
  using Lines = std::vector<std::string>;

  ApiRequest() = default;

  /// A second channel for whoever prepared the request on someone else's behalf (the download
  /// cache forwards its downloads' statuses to the views this way). Sends nothing.
  virtual void setResultCallBack(const zul::OneHandle& owner, ResultCallBack callBack);
  /// Calls the result callback when its owner reads alive; otherwise nothing.
  virtual void callResultCallBack(int code, void* data);

  virtual void setUserData(const std::string& key, const std::string& value) = 0;
  /// A missing key is inserted with an empty value.
  virtual std::string getUserData(const std::string& key) = 0;
  virtual bool isUserData(const std::string& key) = 0;

  /// The sending operations return true, with two exceptions. fileUpload of a file it cannot
  /// read sends nothing and has already released the request when it returns false. A second
  /// send of the same object is refused (false) and changes nothing: the first one's
  /// completion still releases the request.
  virtual bool get(const zul::OneHandle& owner, const std::string& url, const Lines& headers,
                   TextCallBack callBack) = 0;
  /// Form post: the parameters ("key=value" pieces) each followed by "&", the last one too,
  /// without encoding; none give an empty body. The flag has no effect.
  virtual bool post(const zul::OneHandle& owner, const std::string& url, const Lines& params,
                    const Lines& headers, TextCallBack callBack, bool flag) = 0;
  virtual bool put(const zul::OneHandle& owner, const std::string& url, const Lines& params,
                   const Lines& headers, TextCallBack callBack, bool flag) = 0;
  virtual bool del(const zul::OneHandle& owner, const std::string& url, const Lines& headers,
                   TextCallBack callBack) = 0;
  /// Prepares a binary GET and sends nothing; getBinCall sends it.
  virtual bool getBin(const zul::OneHandle& owner, const std::string& url,
                      BinaryCallBack callBack) = 0;
  virtual bool getBinCall(const Lines& headers) = 0;
  /// Posts the file (a path below the writable path) as multipart form data, field "upbin",
  /// after the caller's lines adding the signature, content-type and content-length lines.
  virtual bool fileUpload(const zul::OneHandle& owner, const std::string& url,
                          const std::string& path, Lines headers, TextCallBack callBack) = 0;
  /// POST and PUT of a body sent exactly as given (a JSON text, with no "&" added).
  virtual bool postJson(const zul::OneHandle& owner, const std::string& url,
                        const std::string& body, const Lines& headers, TextCallBack callBack) = 0;
  virtual bool putJson(const zul::OneHandle& owner, const std::string& url, const std::string& body,
                       const Lines& headers, TextCallBack callBack) = 0;

  /// The answer of the completion being delivered; null before it and when none arrived.
  virtual const engine::HttpResponse* getResponse() = 0;
  /// Its status, -1 when there is no answer.
  virtual int getResponseCode() = 0;

  /// The request's address, set by every request operation (the download cache keys its files
  /// by it).
  std::string m_url;
  zul::OneHandle m_resultHandle;
  ResultCallBack m_resultCallBack;

 protected:
  /// Only release() destroys a request.
  ~ApiRequest() override = default;
};

}  // namespace gc
