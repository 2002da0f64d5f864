/// @file Interface of the download cache: files fetched over HTTP one at a time and kept, per
/// URL, as numbered files of the writable storage for a chosen lifetime.
#pragma once

#include <functional>
#include <string>

#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace gc {

class CacheManager : public zul::SingletonInterface<CacheManager> {
 public:
  /// Hears the HTTP status of a download (-1 when no answer arrived); data is always null.
  using CallBack = std::function<void(int code, void* data)>;

  /// Forgets every entry, restarts the file numbering and deletes the cache files on disk.
  virtual void cacheClear() = 0;
  /// True when the URL has a stored, unexpired file.
  virtual bool isData(const std::string& url) = 0;
  /// Stores the bytes as a new cache file for the URL, replacing its entry. Lifetime in
  /// milliseconds; zero or less never expires.
  virtual void addData(const std::string& url, const char* data, int size, float lifetime) = 0;
  /// The writable path followed by the URL's cache file (the writable path alone when the URL
  /// was never stored).
  virtual std::string getPath(const std::string& url) = 0;
  /// Queues a download of the URL behind the earlier ones. A body answered with 200 is stored
  /// with the lifetime before callBack hears the status; callBack is dropped once owner reads
  /// dead. Returns true.
  virtual bool sendGetBinaryData(const zul::OneHandle& owner, const std::string& url,
                                 CallBack callBack, float lifetime) = 0;
};

}  // namespace gc
