/// @file The HTTP request object over the engine's HTTP client.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/HttpRequest.h"
#include "platform/ApiRequest.h"

namespace gc {

class ApiRequestImplement : public ApiRequest {
 public:
  static constexpr const char* kBoundary = "tdekzohokecpcsgfyxqy";
  /// The bytes the multipart layout adds around the path and the file's content.
  static constexpr int kMultipartOverhead = 113;

  /// The value of the upload's "VADU-SIGNATURE" line, agreed with the game API server: the
  /// setting STATION_UPLOAD_SIGNATURE when it is set, else the built-in default.
  static std::string uploadSignature();
  /// The multipart body of an upload: opening boundary, the part header naming the field
  /// "upbin" and the path, the content, the closing boundary.
  static std::string multipartBody(const std::string& path, const char* data, int size);

  ApiRequestImplement() = default;

  void setUserData(const std::string& key, const std::string& value) override;
  std::string getUserData(const std::string& key) override;
  bool isUserData(const std::string& key) override;

  bool get(const zul::OneHandle& owner, const std::string& url, const Lines& headers,
           TextCallBack callBack) override;
  bool post(const zul::OneHandle& owner, const std::string& url, const Lines& params,
            const Lines& headers, TextCallBack callBack, bool flag) override;
  bool put(const zul::OneHandle& owner, const std::string& url, const Lines& params,
           const Lines& headers, TextCallBack callBack, bool flag) override;
  bool del(const zul::OneHandle& owner, const std::string& url, const Lines& headers,
           TextCallBack callBack) override;
  bool getBin(const zul::OneHandle& owner, const std::string& url,
              BinaryCallBack callBack) override;
  bool getBinCall(const Lines& headers) override;
  bool fileUpload(const zul::OneHandle& owner, const std::string& url, const std::string& path,
                  Lines headers, TextCallBack callBack) override;
  bool postJson(const zul::OneHandle& owner, const std::string& url, const std::string& body,
                const Lines& headers, TextCallBack callBack) override;
  bool putJson(const zul::OneHandle& owner, const std::string& url, const std::string& body,
               const Lines& headers, TextCallBack callBack) override;

  const engine::HttpResponse* getResponse() override { return m_response.get(); }
  int getResponseCode() override;

 protected:
  ~ApiRequestImplement() override = default;
  /// Hands the prepared engine request to the engine's HTTP client.
  virtual void dispatch(std::shared_ptr<engine::HttpRequest> request);

 private:
  using Type = engine::HttpRequest::Type;

  bool sendText(Type type, const zul::OneHandle& owner, const std::string& url,
                const Lines& headers, const std::string* body, TextCallBack callBack);
  void send(Type type, const Lines& headers, const std::string* body, bool binary);
  void onHttpRequestCompleted(const std::shared_ptr<engine::HttpResponse>& response);
  void onHttpRequestCompletedBin(const std::shared_ptr<engine::HttpResponse>& response);
  void takeResponse(const std::shared_ptr<engine::HttpResponse>& response);

  std::unordered_map<std::string, std::string> m_userData;
  zul::OneHandle m_owner;
  TextCallBack m_textCallBack;
  BinaryCallBack m_binaryCallBack;
  std::shared_ptr<engine::HttpResponse> m_response;
  bool m_sent = false;
};

}  // namespace gc
