/// @file The mobile-backend ranking client, created by the name "gc::NCMBManager".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/ApiMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace gc {

class ApiRequest;

/// Settings, read at construction from the environment, never from the repository:
///   STATION_NCMB_HOST             the service's API host (a default host otherwise),
///   STATION_NCMB_APPLICATION_KEY  the application key,
///   STATION_NCMB_CLIENT_KEY       the client key, the secret of the signatures.
/// The keys are empty unless configured or set; while either is empty nothing is sent and the
/// result callback hears -1 at once.
///
/// Every request carries the client's own handle, so a late answer to a destroyed client is
/// dropped. Main thread only.
class NCMBManagerImplement : public zul::ManagerImp,
                             public engine::Ref,
                             public zul::OneHandlePre,
                             public zul::SingletonImplement<NCMBManager>,
                             public ApiMessage {
 public:
  static constexpr const char* kClassPath = "/classes/Ranking2";

  struct CacheData {
    bool valid = false;
    std::vector<char> bytes;
    float lifetime = 0;  // seconds; zero or less never expires
    std::int64_t storedAt = 0;
  };
  /// Microseconds on a clock that never goes back.
  using Clock = std::function<std::int64_t()>;
  using LanguageSource = std::function<std::string()>;

  /// Schedules its per-frame step with the engine's scheduler.
  NCMBManagerImplement();
  ~NCMBManagerImplement() override;

  void setApplicationKey(const std::string& key) override { m_applicationKey = key; }
  void setClientKey(const std::string& key) override { m_clientKey = key; }
  void resultCallBack(const zul::OneHandle& owner, ResultCallBack callBack) override;
  void sendRankingCreate(const Fields& fields) override;
  void sendRankingUpdate(const std::string& objectId, const Fields& fields) override;
  void sendRankingDelete(const std::string& objectId) override;
  void sendRankingGet(int limit, float lifetime) override;

  /// Failures of this client's own requests; those of other requesters are not its business.
  void message(msgApiError& msg);

  /// The four header lines of a request, signed with the current time.
  std::vector<std::string> makeHeader(const std::string& method, const std::string& path,
                                      const std::string& query) const;
  std::vector<std::string> makeHeader(const std::string& method, const std::string& path,
                                      const std::string& query, const std::string& timestamp) const;
  std::string getSignature(const std::string& method, const std::string& path,
                           const std::string& timestamp, const std::string& query) const;
  static void hmac_sha256(const unsigned char* message, std::size_t messageLength,
                          const unsigned char* key, std::size_t keyLength, unsigned char out[32]);
  /// The fields as a JSON object in key order. A value goes in bare only when the whole of it
  /// is a JSON number starting with a digit, and never under "Company"; everything else is a
  /// JSON string.
  static std::string makeSendJson(const Fields& fields);

  const std::string& getHost() const { return m_host; }
  /// The clock of the answer cache (tests); an empty function restores the default.
  void setClock(Clock clock);
  /// Where the language of fetched rankings comes from; an empty function restores the
  /// default (the stored "languageCode", else "ja").
  void setLanguageSource(LanguageSource source);

 private:
  void execute(float dt);
  std::string url(const std::string& path) const;
  bool hasKeys() const;
  ApiRequest* sendPostData(const std::string& path, const std::string& json);
  ApiRequest* sendPutData(const std::string& path, const std::string& json);
  ApiRequest* sendDelData(const std::string& path);
  ApiRequest* sendGetData(const std::string& type, const std::string& path,
                          std::vector<std::string> items, float lifetime);
  void onCallBack(ApiRequest& request, int code, std::string body, int length);
  void addCacheData(const std::string& key, const std::vector<char>& bytes, float lifetime);
  CacheData* getCacheData(const std::string& key);
  bool canReport() const;
  void report(const std::string& type, int code, rapidjson::Document& document);
  void reportFailure(const std::string& type, int code);
  std::int64_t now() const;

  std::string m_host;
  std::string m_apiVersion;
  std::string m_applicationKey;
  std::string m_clientKey;
  zul::OneHandle m_resultOwner;
  ResultCallBack m_resultCallBack;
  std::unordered_map<std::string, CacheData> m_cache;
  std::unordered_set<const ApiRequest*> m_ownRequests;  // sent and not yet completed
  Clock m_clock;
  LanguageSource m_language;
};

}  // namespace gc
