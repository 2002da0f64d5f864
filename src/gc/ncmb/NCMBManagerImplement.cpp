/// @file The mobile-backend ranking client and its registration.
#include "gc/ncmb/NCMBManagerImplement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "gc/CallRegistry.h"
#include "gc/ncmb/NCMBSignature.h"
#include "platform/ApiRequest.h"
#include "platform/SystemManager.h"
#include "util/TextUtil.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Sends signed ranking requests over HTTP and turns each outcome into one call of the installed
// result callback. A public send method checks the keys, builds a path and body, signs them and
// starts a request, which is remembered in a set of own requests and tagged with its type.
// Completions come back through onCallBack, which parses and may cache the body; failures come
// back as messages, where an update answered with 404 becomes a create. The signature covers the
// method, host, path, timestamp and query, so these must match what is sent. Fetches may be
// answered from the cache without a request.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, NCMBManagerImplement>("zul::ManagerImp", "gc::NCMBManager");
});

// No backend unless one is configured: its requests then fail at once.
constexpr const char* kDefaultHost = "";

// A variable that is set but empty counts as unset, so the fallback applies to both.
std::string setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : fallback;
}

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up are not negative, which would
  // send them into the control-character branch below. They are copied through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Advances i past a run of digits and tells whether there was at least one, which is what
  // rejects "1." and "1e".
  auto digits = [&] {
    const std::size_t start = i;
    while (i < n && isDigit(text[i])) ++i;
    return i > start;
  };
  if (i < n && text[i] == '-') ++i;
  // A leading zero must stand alone. For "007" only the first character is consumed here, no
  // fraction or exponent follows, and the final check compares 1 with 3 and fails.
  if (i < n && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < n && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == n;
}

// The display language: the system manager's, once it runs; before that, the stored choice.
std::string storedLanguage() {
  if (gc::SystemManager* system = gc::SystemManager::getReference())
    return system->getLanguageCode();
  const std::string stored = engine::SettingsStore::instance().getString("languageCode");
  return stored.empty() ? "ja" : stored;
}

}  // namespace

NCMBManagerImplement::NCMBManagerImplement()
    : m_host(setting("STATION_NCMB_HOST", kDefaultHost)),
      m_apiVersion(ncmb::kApiVersion),
      m_applicationKey(setting("STATION_NCMB_APPLICATION_KEY", "")),
      m_clientKey(setting("STATION_NCMB_CLIENT_KEY", "")) {
  // Failures are not passed to the completion lambdas of the send methods; they reach message()
  // through this registration.
  registMessage<NCMBManagerImplement, msgApiError>();
  engine::Director::instance().getScheduler().schedule([this](float dt) { execute(dt); }, this,
                                                       "execute");
}

NCMBManagerImplement::~NCMBManagerImplement() {
  // The scheduled lambda holds a bare this, so it must be removed before the object goes away.
  engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
}

// Answers arrive through the HTTP completions; nothing is due per frame.
void NCMBManagerImplement::execute(float) {}

void NCMBManagerImplement::setClock(Clock clock) { m_clock = std::move(clock); }

void NCMBManagerImplement::setLanguageSource(LanguageSource source) {
  m_language = std::move(source);
}

// A steady clock keeps cache ages right when the system time is changed. The unit must stay
// microseconds, because getCacheData divides by 1000000. Values from different clocks are not
// comparable, so entries stored before setClock are aged against the new clock.
std::int64_t NCMBManagerImplement::now() const {
  if (m_clock) return m_clock();
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count();
}

// Owner and callback are replaced together, as canReport needs both. A request already under way
// reports to whichever pair is installed when its answer arrives.
void NCMBManagerImplement::resultCallBack(const zul::OneHandle& owner, ResultCallBack callBack) {
  m_resultOwner = owner;
  m_resultCallBack = std::move(callBack);
}

// ----------------------------------------------------------------------------------------------
// Signing

std::vector<std::string> NCMBManagerImplement::makeHeader(const std::string& method,
                                                          const std::string& path,
                                                          const std::string& query) const {
  // The current time: the service refuses stale timestamps, so a request cannot be replayed.
  return makeHeader(method, path, query, ncmb::timestamp(std::chrono::system_clock::now()));
}

// The same timestamp string goes into the header and into the signed text; two separate readings
// of the clock would give a signature that does not match the header.
std::vector<std::string> NCMBManagerImplement::makeHeader(const std::string& method,
                                                          const std::string& path,
                                                          const std::string& query,
                                                          const std::string& timestamp) const {
  // No blank after the first three colons: the lines are signed and checked as written.
  return {
      "X-NCMB-Application-Key:" + m_applicationKey,
      "X-NCMB-Timestamp:" + timestamp,
      "X-NCMB-Signature:" + getSignature(method, path, timestamp, query),
      "Content-Type: application/json",
  };
}

std::string NCMBManagerImplement::getSignature(const std::string& method, const std::string& path,
                                               const std::string& timestamp,
                                               const std::string& query) const {
  // Signs m_host, the same host that url() puts in the address. The client key serves only as the
  // HMAC key and is not itself part of the header lines.
  return ncmb::signature(
      ncmb::canonicalText(method, m_host, path, m_applicationKey, timestamp, query), m_clientKey);
}

void NCMBManagerImplement::hmac_sha256(const unsigned char* message, std::size_t messageLength,
                                       const unsigned char* key, std::size_t keyLength,
                                       unsigned char out[32]) {
  ncmb::hmac_sha256(message, messageLength, key, keyLength, out);
}

std::string NCMBManagerImplement::makeSendJson(const Fields& fields) {
  std::string json = "{";
  for (const auto& [key, value] : fields) {
    // The opening brace is the only character before the first field, so a longer text means that
    // a comma is due.
    if (json.size() > 1) json += ',';
    appendJsonString(json, key);
    json += ':';
    // The value "120" goes in as 120, while "007" and "12abc" become strings because the whole
    // text is not a number, and "-5" becomes a string because it does not start with a digit.
    // "Company" is excepted so that a name made of digits stays text.
    if (key != "Company" && !value.empty() && isDigit(value[0]) && isJsonNumber(value)) {
      json += value;
    } else {
      appendJsonString(json, value);
    }
  }
  return json + "}";
}

// ----------------------------------------------------------------------------------------------
// Requests

std::string NCMBManagerImplement::url(const std::string& path) const {
  return "https://" + m_host + m_apiVersion + path;
}

bool NCMBManagerImplement::hasKeys() const {
  return !m_applicationKey.empty() && !m_clientKey.empty();
}

// Starts the request and hands it back so that the caller can tag it with its type, which
// onCallBack and message() read later. Null means that no request object could be created and
// nothing was sent. The query is signed as empty because the address has none.
ApiRequest* NCMBManagerImplement::sendPostData(const std::string& path, const std::string& json) {
  ApiRequest* request = NewCall<ApiRequest>("gc::ApiRequest");
  if (!request) return nullptr;
  // Entered before the request starts, so that a failure raised during the start is already
  // recognised as one of this client's own.
  m_ownRequests.insert(request);
  request->postJson(*this, url(path), json, makeHeader("POST", path, ""),
                    [this](ApiRequest& r, int code, std::string body, int length) {
                      onCallBack(r, code, std::move(body), length);
                    });
  return request;
}

ApiRequest* NCMBManagerImplement::sendPutData(const std::string& path, const std::string& json) {
  ApiRequest* request = NewCall<ApiRequest>("gc::ApiRequest");
  if (!request) return nullptr;
  m_ownRequests.insert(request);
  // The method name in the signature must be the verb really sent, hence "PUT" here beside
  // putJson.
  request->putJson(*this, url(path), json, makeHeader("PUT", path, ""),
                   [this](ApiRequest& r, int code, std::string body, int length) {
                     onCallBack(r, code, std::move(body), length);
                   });
  return request;
}

ApiRequest* NCMBManagerImplement::sendDelData(const std::string& path) {
  ApiRequest* request = NewCall<ApiRequest>("gc::ApiRequest");
  if (!request) return nullptr;
  m_ownRequests.insert(request);
  request->del(*this, url(path), makeHeader("DELETE", path, ""),
               [this](ApiRequest& r, int code, std::string body, int length) {
                 onCallBack(r, code, std::move(body), length);
               });
  return request;
}

ApiRequest* NCMBManagerImplement::sendGetData(const std::string& type, const std::string& path,
                                              std::vector<std::string> items, float lifetime) {
  // Sorting puts the parameters in byte order for the signed text and makes the address
  // independent of the order the caller listed them in. A fetch of 10 gives
  // "&count=1&limit=10&order=-Asset&where=...".
  std::sort(items.begin(), items.end());
  std::string query;
  for (const std::string& item : items) query += item;
  // The query keeps its leading "&": the service signs and checks it in that form.
  const std::string address = url(path) + "?" + query;
  std::vector<std::string> headers = makeHeader("GET", path, query);

  // The key is the full address, so each limit and language has its own entry. The lookup does not
  // consider the lifetime passed now: the one stored with the entry decides, and even a fetch with
  // lifetime 0 can be served from it.
  CacheData* cached = getCacheData(address);
  if (cached && canReport()) {
    // ParseInsitu writes into its buffer and needs a terminator, so it works on a copy and the
    // kept bytes stay intact for the next hit. The document's strings point into this copy, which
    // therefore has to outlive it.
    std::vector<char> text = cached->bytes;
    text.push_back('\0');
    rapidjson::Document document;
    if (cached->bytes.empty())
      document.SetObject();  // kept from an answer without a body
    else
      document.ParseInsitu(text.data());
    report(type, 200, document);
    // The answer has already been delivered, so there is no request to return.
    return nullptr;
  }
  ApiRequest* request = NewCall<ApiRequest>("gc::ApiRequest");
  if (!request) return nullptr;
  m_ownRequests.insert(request);
  request->get(*this, address, headers,
               [this](ApiRequest& r, int code, std::string body, int length) {
                 onCallBack(r, code, std::move(body), length);
               });
  request->setUserData("type", type);
  // The tag is what makes onCallBack keep the answer; a lifetime of 0 leaves it off. User data is
  // text, so the number is converted here and read back there.
  if (lifetime != 0) request->setUserData("cache", util::toString(static_cast<double>(lifetime)));
  return request;
}

void NCMBManagerImplement::sendRankingCreate(const Fields& fields) {
  if (!hasKeys()) return reportFailure("RankingCreate", -1);
  if (ApiRequest* request = sendPostData(kClassPath, makeSendJson(fields))) {
    request->setUserData("type", "RankingCreate");
  }
}

void NCMBManagerImplement::sendRankingUpdate(const std::string& objectId, const Fields& fields) {
  if (!hasKeys()) return reportFailure("RankingUpdate", -1);
  const std::string json = makeSendJson(fields);
  if (ApiRequest* request = sendPutData(std::string(kClassPath) + "/" + objectId, json)) {
    request->setUserData("type", "RankingUpdate");
    // Kept so that message() can send the same fields as a create if the service answers 404.
    request->setUserData("json", json);
  }
}

void NCMBManagerImplement::sendRankingDelete(const std::string& objectId) {
  if (!hasKeys()) return reportFailure("RankingDelete", -1);
  if (ApiRequest* request = sendDelData(std::string(kClassPath) + "/" + objectId)) {
    request->setUserData("type", "RankingDelete");
  }
}

void NCMBManagerImplement::sendRankingGet(int limit, float lifetime) {
  if (!hasKeys()) return reportFailure("RankingGet", -1);
  const std::string language = m_language ? m_language() : storedLanguage();
  // For "ja" the filter reads {"Language":"ja","Cheat":{"$exists":false}}, which selects records
  // of that language that have no "Cheat" field. It is URL-encoded before signing, so the signed
  // query and the sent one are the same text.
  std::string filter = "{\"Language\":";
  appendJsonString(filter, language);
  filter += ",\"Cheat\":{\"$exists\":false}}";
  sendGetData("RankingGet", kClassPath,
              {"&order=-Asset", "&limit=" + std::to_string(limit), "&count=1",
               "&where=" + util::urlEncode(filter)},
              lifetime);
}

// ----------------------------------------------------------------------------------------------
// Answers

bool NCMBManagerImplement::canReport() const { return m_resultCallBack && m_resultOwner.isAlive(); }

// Callers check canReport first: calling an empty std::function would throw.
void NCMBManagerImplement::report(const std::string& type, int code,
                                  rapidjson::Document& document) {
  // A copy: the callback may install another one while it runs.
  ResultCallBack callBack = m_resultCallBack;
  callBack(type, code, document);
}

void NCMBManagerImplement::reportFailure(const std::string& type, int code) {
  if (!canReport()) return;
  rapidjson::Document empty;
  report(type, code, empty);
}

void NCMBManagerImplement::onCallBack(ApiRequest& request, int code, std::string body, int) {
  // Taken out before anything else, so a failure message for the same request would no longer be
  // treated as this client's. This happens even when nobody is left to hear the answer, in which
  // case the answer is not cached either.
  m_ownRequests.erase(&request);
  if (!canReport()) return;
  const std::string type = request.getUserData("type");
  std::vector<char> text(body.begin(), body.end());
  text.push_back('\0');
  rapidjson::Document document;
  // An answer with no body (a deletion's, say) is a success with nothing in it.
  if (body.empty())
    document.SetObject();
  else
    document.ParseInsitu(text.data());
  if (document.HasParseError() || !document.IsObject()) {
    engine::log(engine::LogLevel::Error, "assertion failed: %s answer is not a JSON object",
                type.c_str());
    // Neither kept nor passed on as a success: the callers read a 2xx as a valid record list.
    return reportFailure(type, -1);
  }
  // The bytes come from body and not from text, which the in-situ parse has altered. The request's
  // URL serves as the key and has to equal the address that sendGetData looks up. Storing precedes
  // the report, so the entry is in place if the callback fetches again.
  if (request.isUserData("cache")) {
    addCacheData(request.m_url, std::vector<char>(body.begin(), body.end()),
                 static_cast<float>(std::atof(request.getUserData("cache").c_str())));
  }
  report(type, code, document);
}

void NCMBManagerImplement::message(msgApiError& msg) {
  ApiRequest* request = msg.request;
  // Erasing doubles as the ownership test: a zero count means that the request belongs to someone
  // else or has already been completed.
  if (!request || m_ownRequests.erase(request) == 0) return;
  const int code = request->getResponseCode();
  const std::string type =
      request->isUserData("type") ? request->getUserData("type") : std::string();
  if (code == 404 && type == "RankingUpdate") {
    // The record is gone on the service's side: create it anew; the failed update is not reported.
    if (!hasKeys()) return reportFailure("RankingCreate", -1);
    // The new request is tagged as a create, so its outcome is reported under that type, and a 404
    // for it does not lead back here. No retry loop can arise.
    if (ApiRequest* retry = sendPostData(kClassPath, request->getUserData("json"))) {
      retry->setUserData("type", "RankingCreate");
    }
    return;
  }
  reportFailure(type, code);
}

void NCMBManagerImplement::addCacheData(const std::string& key, const std::vector<char>& bytes,
                                        float lifetime) {
  // An existing entry is overwritten in full, which also restarts its age.
  CacheData& entry = m_cache[key];
  entry.valid = true;
  entry.bytes = bytes;
  entry.lifetime = lifetime;
  entry.storedAt = now();
}

NCMBManagerImplement::CacheData* NCMBManagerImplement::getCacheData(const std::string& key) {
  // An unknown key gets a fresh entry here whose valid flag is false, so absent and expired
  // entries take the same way out. The returned pointer refers into the map and stays good as long
  // as the entry is not erased.
  CacheData& entry = m_cache[key];
  if (!entry.valid) return nullptr;
  if (entry.lifetime <= 0) return &entry;
  // Fractions of a second are cut off: with a lifetime of 60, an entry aged 60.9 seconds counts as
  // 60 and is still used, and it expires on reaching 61.
  const std::int64_t elapsedSeconds = (now() - entry.storedAt) / 1000000;
  if (entry.lifetime < static_cast<double>(elapsedSeconds)) {
    entry.valid = false;
    return nullptr;
  }
  return &entry;
}

}  // namespace gc
