/// @file The download cache, created by the name "gc::CacheManager".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "gc/CacheManager.h"
#include "zul/ClassRegistry.h"
#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace gc {

class ApiRequest;

/// The index lives in memory only and every construction clears the files of an earlier run,
/// so nothing is kept across runs. Main thread only: downloads complete there.
class CacheManagerImplement : public zul::ManagerImp,
                              public zul::OneHandlePre,
                              public zul::SingletonImplement<CacheManager> {
 public:
  /// Below the writable path.
  static constexpr const char* kCacheDir = "gamesys/cash/";
  /// Microseconds on a clock that never goes back.
  using Clock = std::function<std::int64_t()>;

  CacheManagerImplement();
  /// Releases the downloads still queued; the one in flight completes without calling back.
  ~CacheManagerImplement() override;

  void cacheClear() override;
  bool isData(const std::string& url) override;
  void addData(const std::string& url, const char* data, int size, float lifetime) override;
  std::string getPath(const std::string& url) override;
  bool sendGetBinaryData(const zul::OneHandle& owner, const std::string& url, CallBack callBack,
                         float lifetime) override;

  /// Replaces the clock of the lifetimes (tests); an empty function restores the default.
  void setClock(Clock clock);
  /// Downloads asked for and not yet completed: the one on the wire and the queued ones.
  std::int64_t getRequestsInFlight() const { return m_requestsInFlight; }

 private:
  struct Entry {
    bool valid = false;
    std::string path;  // relative to the writable path
    float lifetime = 0;
    std::int64_t storedAt = 0;
  };

  void onDownloaded(ApiRequest& request, int code, const char* data, int length, float lifetime);
  std::int64_t now() const;

  std::uint32_t m_fileCounter = 0;
  std::unordered_map<std::string, Entry> m_entries;
  std::int64_t m_requestsInFlight = 0;
  std::deque<ApiRequest*> m_pending;
  Clock m_clock;
};

}  // namespace gc
