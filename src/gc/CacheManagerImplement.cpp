/// @file The download cache and its registration.
#include "gc/CacheManagerImplement.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "core/WritableStorage.h"
#include "engine/render/TextureCache.h"
#include "gc/CallRegistry.h"
#include "gc/File.h"
#include "platform/ApiRequest.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, CacheManagerImplement>("zul::ManagerImp", "gc::CacheManager");
});

}  // namespace

CacheManagerImplement::CacheManagerImplement() { cacheClear(); }

CacheManagerImplement::~CacheManagerImplement() {
  for (ApiRequest* request : m_pending) request->release();
}

void CacheManagerImplement::setClock(Clock clock) { m_clock = std::move(clock); }

std::int64_t CacheManagerImplement::now() const {
  if (m_clock) return m_clock();
  // Lifetimes are spans within one run, so a wall clock set back or forward must not move them.
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count();
}

void CacheManagerImplement::cacheClear() {
  // Every texture, not only the downloaded ones: a texture keyed by a cache file's path would
  // otherwise show the old picture once the number is used for a new download.
  engine::TextureCache::instance().removeAllTextures();
  m_fileCounter = 0;
  m_entries.clear();
  File::makeDir(kCacheDir);
  File::remove(core::writablePath() + kCacheDir, ".tmp");
}

bool CacheManagerImplement::isData(const std::string& url) {
  Entry& entry = m_entries[url];
  if (!entry.valid) return false;
  if (entry.lifetime <= 0) return true;
  const std::int64_t elapsedMs = (now() - entry.storedAt) / 1000;
  if (entry.lifetime < static_cast<double>(elapsedMs)) {
    // The file stays on disk until the next clear; storing the URL again revives the entry.
    entry.valid = false;
    return false;
  }
  return true;
}

void CacheManagerImplement::addData(const std::string& url, const char* data, int size,
                                    float lifetime) {
  const std::uint32_t number = m_fileCounter++;
  char name[32];
  std::snprintf(name, sizeof name, "%04u.tmp", number);
  Entry entry;
  entry.path = std::string(kCacheDir) + name;
  entry.lifetime = lifetime;
  entry.storedAt = now();
  // A file that did not reach the disk whole must not be offered to a view. An empty answer is
  // data too: its file is empty.
  if (size == 0) {
    std::FILE* file = File::open(entry.path, "wb");
    entry.valid = file != nullptr && std::fclose(file) == 0;
  } else {
    entry.valid = size > 0 && data && File::save(entry.path, data, static_cast<std::size_t>(size));
  }
  m_entries[url] = std::move(entry);
}

std::string CacheManagerImplement::getPath(const std::string& url) {
  return core::writablePath() + m_entries[url].path;
}

bool CacheManagerImplement::sendGetBinaryData(const zul::OneHandle& owner, const std::string& url,
                                              CallBack callBack, float lifetime) {
  ApiRequest* request = NewCall<ApiRequest>("gc::ApiRequest");
  if (!request) return false;
  request->setResultCallBack(owner, std::move(callBack));
  // Owned by the cache's own handle: a download finishing after the cache is gone calls nothing.
  request->getBin(*this, url,
                  [this, lifetime](ApiRequest& done, int code, const char* data, int length) {
                    onDownloaded(done, code, data, length, lifetime);
                  });
  if (m_requestsInFlight > 0) {
    m_pending.push_back(request);
  } else {
    request->getBinCall({});
  }
  ++m_requestsInFlight;
  return true;
}

void CacheManagerImplement::onDownloaded(ApiRequest& request, int code, const char* data,
                                         int length, float lifetime) {
  if (code == 200) addData(request.m_url, data, length, lifetime);
  request.callResultCallBack(code, nullptr);
  if (!m_pending.empty()) {
    ApiRequest* next = m_pending.front();
    m_pending.pop_front();
    next->getBinCall({});
  }
  --m_requestsInFlight;
}

}  // namespace gc
