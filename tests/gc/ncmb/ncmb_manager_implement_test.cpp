/*
 * Runs the ranking client against a local HTTP server that plays the service. The fixture passes
 * host and keys through environment variables, redirects the service's address to the local server
 * and creates the client by its registered name. Server threads record and check what arrives,
 * while the test waits in settle() until no request holds the client's handle, then compares
 * requests, URLs and callback results. The client's clock is a fixture variable, so cache
 * lifetimes are tested without waiting.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/scene/Director.h"
#include "gc/RecordingApiRequest.h"
#include "gc/ncmb/NCMBManagerImplement.h"
#include "gc/ncmb/NCMBSignature.h"
#include "platform/ApiMessage.h"
#include "support/ZulFixture.h"

namespace {

using stationtest::drainUntil;
using Fields = gc::NCMBManager::Fields;

// Requests really go to the local server, but the signed text contains this name. Signing with the
// address connected to would therefore fail the check.
const std::string kHost = "mb.example.test";
const std::string kAppKey = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
const std::string kClientKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// The filter part of the ranking query for the language ja, already percent-encoded. The encoded
// text is what gets signed, so even a change from lower-case to upper-case hex digits would give
// another signature.
const std::string kWhereJa =
    "%7b%22Language%22%3a%22ja%22%2c%22Cheat%22%3a%7b%22%24exists%22%3afalse%7d%7d";

/// What the service saw of one request, and whether its signing held.
struct Seen {
  // The problem is empty for a request that passed; otherwise it names the first check that
  // failed.
  std::string method, target, body, problem;
};

/// Checks every request the way the service does and answers as the test says.
class FakeBackend {
 public:
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

  FakeBackend() {
    // Runs on the server's threads, so the shared members are touched under the mutex. The answer
    // is copied and called after unlocking, so that a slow one does not hold up a test calling
    // seen() or answer().
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      Seen seen{req.method, req.target, req.body, check(req)};
      Answer answer;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the answer goes out: once the client has its answer, the request is sure
        // to be in seen().
        m_seen.push_back(seen);
        answer = m_answer;
      }
      if (answer) answer(req, res);
    };
    // The optional last part is a record id. A request for another path finds no handler and never
    // appears in seen().
    const char* path = R"(/2013-09-01/classes/Ranking2(/\w+)?)";
    local.server().Get(path, handle);
    local.server().Post(path, handle);
    local.server().Put(path, handle);
    local.server().Delete(path, handle);
    local.start();
  }

  void answer(Answer answer) {
    // Applies to requests handled from now on; one that has already copied its answer keeps the
    // old one.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = std::move(answer);
  }
  std::vector<Seen> seen() {
    // The caller gets a copy and can read it while the server goes on adding requests.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

  stationtest::LocalHttpServer local;

 private:
  static std::string check(const httplib::Request& req) {
    const std::string stamp = req.get_header_value("X-NCMB-Timestamp");
    if (!std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      return "timestamp " + stamp;
    // The day of sending, not a fixed text (a generous bound: no clock is measured here).
    auto day = [](std::chrono::system_clock::time_point t) {
      return gc::ncmb::timestamp(t).substr(0, 10);
    };
    const auto now = std::chrono::system_clock::now();
    // A stamp made just before midnight may be checked just after it, so the day of one hour ago
    // is accepted too.
    if (stamp.substr(0, 10) != day(now) &&
        stamp.substr(0, 10) != day(now - std::chrono::hours(1))) {
      return "stale timestamp " + stamp;
    }
    if (req.get_header_value("X-NCMB-Application-Key") != kAppKey) return "application key";
    if (req.get_header_value("Content-Type") != "application/json") return "content type";
    const std::string prefix = gc::ncmb::kApiVersion;
    const std::size_t mark = req.target.find('?');
    // The version prefix is cut off, because the signed path starts at /classes, the same form
    // makeHeader is given. The query begins right after the question mark and keeps its leading
    // ampersand, as in &count=1&limit=2.
    const std::string path = req.target.substr(
        prefix.size(), mark == std::string::npos ? std::string::npos : mark - prefix.size());
    const std::string query = mark == std::string::npos ? "" : req.target.substr(mark + 1);
    const std::string expected = gc::ncmb::signature(
        gc::ncmb::canonicalText(req.method, kHost, path, kAppKey, stamp, query), kClientKey);
    if (req.get_header_value("X-NCMB-Signature") != expected) return "signature";
    // Fetches and deletes come without a body, so only a body that is present has to be a JSON
    // object.
    if (!req.body.empty()) {
      rapidjson::Document body;
      body.Parse(req.body.c_str());
      if (body.HasParseError() || !body.IsObject()) return "body is not a JSON object: " + req.body;
    }
    return "";
  }

  std::mutex m_mutex;
  std::vector<Seen> m_seen;
  Answer m_answer;
};

void reply(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

/// Notes the user data of every finished request on the API channel.
class ChannelNotes : public gc::ApiMessage {
 public:
  // Both outcomes are registered, so that a request that failed unexpectedly would turn up in the
  // notes as well.
  ChannelNotes() {
    registMessage<ChannelNotes, gc::msgApiSuccess>();
    registMessage<ChannelNotes, gc::msgApiError>();
  }
  void message(gc::msgApiSuccess& msg) { note(*msg.request); }
  void message(gc::msgApiError& msg) { note(*msg.request); }
  std::vector<std::string> notes;

 private:
  void note(gc::ApiRequest& r) {
    std::string text = r.getUserData("type");
    // These entries are optional, so the text shows which requests carry them. A fetch with a
    // lifetime of 10 gives "RankingGet cache=10.000000".
    if (r.isUserData("cache")) text += " cache=" + r.getUserData("cache");
    if (r.isUserData("json")) text += " json=" + r.getUserData("json");
    notes.push_back(text);
  }
};

struct Result {
  std::string type;
  int code;
  std::string document;  // "null", or the member names of the object and the value of "objectId"
};

class NCMBManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    // Throws away work queued by an earlier test, which would otherwise run in the middle of this
    // one.
    engine::MainThreadQueue::instance().clear();
    ::setenv("STATION_NCMB_HOST", kHost.c_str(), 1);
    ::setenv("STATION_NCMB_APPLICATION_KEY", kAppKey.c_str(), 1);
    ::setenv("STATION_NCMB_CLIENT_KEY", kClientKey.c_str(), 1);
    recording = std::make_unique<stationtest::RecordApiRequests>();
    // The recorder notes each URL as the client asked for it, before the address is exchanged.
    // That is why the tests expect the https address, although the local server answers.
    recording->rewrite("https://" + kHost, backend.local.url(""));
  }
  void TearDown() override {
    ::unsetenv("STATION_NCMB_HOST");
    ::unsetenv("STATION_NCMB_APPLICATION_KEY");
    ::unsetenv("STATION_NCMB_CLIENT_KEY");
    // Work still waiting may refer to this test's objects, so it is dropped before they go.
    engine::MainThreadQueue::instance().clear();
    ZulTest::TearDown();
    recording.reset();
  }

  /// Created by its registered name, with a callback that notes every result.
  gc::NCMBManagerImplement& create() {
    // Makes the manager singleton from the class registered under this name, so the cast below
    // relies on that class being NCMBManagerImplement. The environment must be complete by now: a
    // changed key setting takes a new client to be noticed.
    zul::NewClass<zul::ManagerImp>("gc::NCMBManager");
    auto* client = static_cast<gc::NCMBManagerImplement*>(gc::NCMBManager::getReference());
    // Time moves only through advanceSeconds and the language is fixed, so neither the machine's
    // clock nor its locale can change the cache or the URLs.
    client->setClock([this] { return m_now; });
    client->setLanguageSource([] { return std::string("ja"); });
    // The callback is tied to owner, a member of the fixture, and so stays live for the whole test
    // unless another one replaces it.
    client->resultCallBack(owner, [this](std::string type, int code, rapidjson::Document& doc) {
      results.push_back({type, code, describe(doc)});
    });
    return *client;
  }
  // Member names come first, each followed by a semicolon, then the id:
  // {"objectId":"abc","createDate":"x"} becomes "objectId;createDate;abc". An object without
  // members gives an empty text, which keeps it apart from "null".
  static std::string describe(const rapidjson::Document& doc) {
    if (doc.IsNull()) return "null";
    std::string text;
    if (doc.IsObject()) {
      for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m)
        text += std::string(m->name.GetString()) + ";";
      if (doc.HasMember("objectId") && doc["objectId"].IsString())
        text += doc["objectId"].GetString();
    }
    return text;
  }
  /// Every request the client sent has completed: each held a copy of the client's own handle.
  void settle(gc::NCMBManagerImplement& client) {
    // On a timeout the assertion leaves this function only, and the calling test runs on to its
    // own checks.
    ASSERT_TRUE(drainUntil([&] { return client.shareCount() == 1; }));
  }
  // The clock counts microseconds: it starts at 5000 seconds, and advancing by 10.999 adds
  // 10,999,000.
  void advanceSeconds(double s) { m_now += static_cast<std::int64_t>(s * 1e6); }

  FakeBackend backend;
  std::unique_ptr<stationtest::RecordApiRequests> recording;
  zul::OneHandlePre owner;
  std::vector<Result> results;
  std::int64_t m_now = 5'000'000'000;
};

void expectResults(const std::vector<Result>& got, const std::vector<Result>& want) {
  // Fatal on purpose, since the loop would otherwise read past the end of the shorter list. It
  // ends this helper, not the test.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_EQ(got[i].code, want[i].code) << i;
    EXPECT_EQ(got[i].document, want[i].document) << i;
  }
}

// Whether a value goes out bare depends on the field as well as the text: 1500 is bare for Asset
// but quoted for Company. Even in a numeric field the text must qualify: Money is quoted for -5,
// yet sent bare for 7 in a later test. Quotes, backslashes and control characters are escaped in
// names and values alike.
TEST(NCMBSendJson, WritesValidJsonWithNumbersBareOnlyWhenWhollyNumeric) {
  const struct {
    Fields fields;
    std::string json;
  } cases[] = {
      {{}, "{}"},
      {{{"Asset", "1500"}, {"Company", "99"}, {"Language", "en"}},
       R"({"Asset":1500,"Company":"99","Language":"en"})"},
      {{{"Money", "-5"}}, R"({"Money":"-5"})"},
      {{{"Day", "3rd"}}, R"({"Day":"3rd"})"},
      {{{"AppVersion", "1.0.2"}}, R"({"AppVersion":"1.0.2"})"},
      {{{"Cost", "0"}, {"GetCost", "2.5e3"}, {"Listing", "007"}},
       R"({"Cost":0,"GetCost":2.5e3,"Listing":"007"})"},
      {{{"Company", "1500"}}, R"({"Company":"1500"})"},
      {{{"Version", ""}}, R"({"Version":""})"},
      {{{"St\"a", "a\\b\n\x01"}}, R"({"St\"a":"a\\b\n\u0001"})"},
  };
  for (const auto& c : cases) {
    const std::string json = gc::NCMBManagerImplement::makeSendJson(c.fields);
    EXPECT_EQ(json, c.json);
    // Parsing the text again guards against an expected value that is itself not JSON, such as a
    // bare 007.
    rapidjson::Document parsed;
    parsed.Parse(json.c_str());
    EXPECT_FALSE(parsed.HasParseError()) << json;
  }
}

// The expected signatures are fixed texts and so pin the signing method itself. The fake service
// works out its expectation with the gc::ncmb functions and can only tell whether the request sent
// is the one that was signed.
TEST_F(NCMBManagerTest, HeaderLinesCarryTheKeyTheTimestampAndTheSignature) {
  gc::NCMBManagerImplement& client = create();
  EXPECT_EQ(client.getHost(), kHost);
  const std::string stamp = "2017-06-07T02:04:52.912Z";
  const std::string query = "&count=1&limit=2&order=-Asset&where=" + kWhereJa;
  EXPECT_EQ(
      client.makeHeader("GET", "/classes/Ranking2", query, stamp),
      (std::vector<std::string>{"X-NCMB-Application-Key:" + kAppKey, "X-NCMB-Timestamp:" + stamp,
                                "X-NCMB-Signature:QYJZGgQ60dbyPaS86/LRv+C8fgVjMzEYtUFkx8rA5J0=",
                                "Content-Type: application/json"}));
  // A second fixed value covers another method, a path with a record id and an empty query.
  EXPECT_EQ(client.getSignature("PUT", "/classes/Ranking2/urhFUZqVCxB8Dn19", stamp, ""),
            "IlpUBEof/FglZ74UIsxQ1WczmPB6HCTanOd5WGVNicQ=");

  // Its per-frame step goes with it.
  engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
  EXPECT_TRUE(scheduler.isScheduled(&client, "execute"));
  // This destroys the client, so from here on its address serves merely as the scheduler's key.
  zul::DestroyAllSingletons();
  EXPECT_FALSE(scheduler.isScheduled(&client, "execute"));
}

// The four requests are sent without waiting in between and compared by index, so the test also
// expects them to arrive in the order of the calls.
TEST_F(NCMBManagerTest, RequestsAreSignedAndSentToTheirPathsWithJsonBodies) {
  gc::NCMBManagerImplement& client = create();
  ChannelNotes notes;
  backend.answer([](const httplib::Request& req, httplib::Response& res) {
    // Creates answer 201 and the rest 200, which shows that the callback receives the real status
    // and not a general success code.
    reply(res, req.method == "POST" ? 201 : 200, R"({"objectId":"abc","createDate":"x"})");
  });
  client.sendRankingCreate({{"Asset", "1500"}, {"Company", "99"}, {"AppVersion", "1.0.2"}});
  client.sendRankingUpdate("urhFUZqVCxB8Dn19", {{"Money", "7"}});
  client.sendRankingDelete("urhFUZqVCxB8Dn19");
  client.sendRankingGet(2, 10.0f);
  settle(client);

  const std::string base = "https://" + kHost + "/2013-09-01/classes/Ranking2";
  EXPECT_EQ(recording->urls(),
            (std::vector<std::string>{base, base + "/urhFUZqVCxB8Dn19", base + "/urhFUZqVCxB8Dn19",
                                      base + "?&count=1&limit=2&order=-Asset&where=" + kWhereJa}));
  const std::vector<Seen> seen = backend.seen();
  ASSERT_EQ(seen.size(), 4u);
  // The fields come out in name order, AppVersion before Asset, although the call listed them
  // differently. The delete and the fetch have no body.
  const Seen expected[] = {
      {"POST", "/2013-09-01/classes/Ranking2",
       R"({"AppVersion":"1.0.2","Asset":1500,"Company":"99"})", ""},
      {"PUT", "/2013-09-01/classes/Ranking2/urhFUZqVCxB8Dn19", R"({"Money":7})", ""},
      {"DELETE", "/2013-09-01/classes/Ranking2/urhFUZqVCxB8Dn19", "", ""},
      {"GET", "/2013-09-01/classes/Ranking2?&count=1&limit=2&order=-Asset&where=" + kWhereJa, "",
       ""},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].method, expected[i].method);
    EXPECT_EQ(seen[i].target, expected[i].target);
    EXPECT_EQ(seen[i].body, expected[i].body);
    EXPECT_EQ(seen[i].problem, "") << seen[i].method;
  }
  // An update carries its JSON along as user data, so the same body is at hand if a create has to
  // follow.
  EXPECT_EQ(notes.notes,
            (std::vector<std::string>{"RankingCreate", "RankingUpdate json={\"Money\":7}",
                                      "RankingDelete", "RankingGet cache=10.000000"}));
  const std::string doc = "objectId;createDate;abc";
  expectResults(results, {{"RankingCreate", 201, doc},
                          {"RankingUpdate", 200, doc},
                          {"RankingDelete", 200, doc},
                          {"RankingGet", 200, doc}});
}

// Age is counted in whole seconds and an answer is good up to and including its lifetime. With a
// lifetime of 10, an age of 10.999 counts as 10 and is served from the cache, while 11 is fetched
// again. A lifetime of 0 does not serve even an answer of the same instant, and a negative one
// never runs out.
TEST_F(NCMBManagerTest, FetchedRankingsAreKeptForTheirLifetimeInWholeSeconds) {
  gc::NCMBManagerImplement& client = create();
  backend.answer([](const httplib::Request&, httplib::Response& res) {
    reply(res, 200, R"({"results":[]})");
  });
  const struct {
    float lifetime;
    double later;  // seconds after the answer was stored
    bool fromCache;
  } cases[] = {
      {10, 10.999, true},
      {10, 11, false},
      {0, 0, false},
      {-1, 1e6, true},
  };
  int limit = 1;
  for (const auto& c : cases) {
    ++limit;  // a URL of its own for each case
    results.clear();
    client.sendRankingGet(limit, c.lifetime);
    settle(client);
    // Taken after the first fetch has settled, so any increase comes from the second fetch alone.
    const size_t sent = recording->urls().size();
    advanceSeconds(c.later);
    client.sendRankingGet(limit, c.lifetime);
    if (c.fromCache) {
      // Answered at once, without a request.
      EXPECT_EQ(recording->urls().size(), sent) << c.lifetime << " " << c.later;
      // The callback hears a cached answer just like a fetched one, hence two equal results.
      expectResults(results, {{"RankingGet", 200, "results;"}, {"RankingGet", 200, "results;"}});
    } else {
      EXPECT_EQ(recording->urls().size(), sent + 1) << c.lifetime << " " << c.later;
      settle(client);
    }
  }
}

TEST_F(NCMBManagerTest, AnUpdateOfAMissingRecordBecomesACreateOfTheSameBody) {
  gc::NCMBManagerImplement& client = create();
  backend.answer([](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "PUT") return reply(res, 404, R"({"code":"E404001"})");
    reply(res, 201, R"({"objectId":"fresh"})");
  });
  client.sendRankingUpdate("gone", {{"Asset", "42"}, {"Language", "en"}});
  // Waits for the second request as well as for the handle, because the create goes out only after
  // the answer to the update has been handled.
  ASSERT_TRUE(drainUntil([&] { return backend.seen().size() == 2 && client.shareCount() == 1; }));
  const std::vector<Seen> seen = backend.seen();
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].target, "/2013-09-01/classes/Ranking2");
  EXPECT_EQ(seen[1].body, seen[0].body);
  EXPECT_EQ(seen[1].problem, "");
  // The 404 itself is not reported. The caller hears one result, under the name of the create, and
  // has to expect that after calling an update.
  expectResults(results, {{"RankingCreate", 201, "objectId;fresh"}});
}

TEST_F(NCMBManagerTest, FailuresReachTheCallbackWithAnEmptyDocumentAndAreNotKept) {
  // Keeps messages below the error level out of the output while failures are provoked; the last
  // line sets the level back.
  engine::setLogLevel(engine::LogLevel::Error);
  gc::NCMBManagerImplement& client = create();
  std::string answer;
  int status = 200;
  // The server's thread reads status and answer by reference. The loop changes them only when
  // settle() has seen the last request off, so the two threads do not meet.
  backend.answer(
      [&](const httplib::Request&, httplib::Response& res) { reply(res, status, answer); });
  const struct {
    int status;
    std::string answer;
    int code;
  } cases[] = {
      {500, R"({"code":"E500001"})", 500},
      {404, "{}", 404},     // only an update turns a 404 into a create
      {200, "[1,2]", -1},   // not an object
      {200, "<html>", -1},  // not JSON
  };
  for (const auto& c : cases) {
    results.clear();
    status = c.status;
    answer = c.answer;
    // A lifetime of -1 would keep a good answer for good. If a failure were stored by mistake, the
    // next round with the same limit would send no request and report the old code.
    client.sendRankingGet(3, -1);
    settle(client);
    client.sendRankingDelete("x");
    settle(client);
    // An HTTP error is passed on with its status, whereas a 200 with a body that is not a JSON
    // object becomes -1. The document is null in both.
    expectResults(results, {{"RankingGet", c.code, "null"}, {"RankingDelete", c.code, "null"}});
  }
  // No failed fetch was kept: the next one goes out again.
  const size_t sent = recording->urls().size();
  client.sendRankingGet(3, -1);
  EXPECT_EQ(recording->urls().size(), sent + 1);
  settle(client);
  engine::setLogLevel(engine::LogLevel::Info);
}

// The empty text stands for an object without members, not for the null document of a failure, so
// a callback can look for members without a special case.
TEST_F(NCMBManagerTest, AnAnswerWithoutABodyIsASuccessWithAnEmptyDocument) {
  gc::NCMBManagerImplement& client = create();
  backend.answer([&](const httplib::Request&, httplib::Response& res) { reply(res, 200, ""); });
  client.sendRankingDelete("x");
  settle(client);
  expectResults(results, {{"RankingDelete", 200, ""}});
}

TEST_F(NCMBManagerTest, NoAnswerAndOtherRequestersFailuresAreToldApart) {
  engine::setLogLevel(engine::LogLevel::Error);
  gc::NCMBManagerImplement& client = create();
  backend.answer([](const httplib::Request&, httplib::Response& res) {
    // Promises 50 bytes, writes one and gives up, which breaks the connection in the middle of the
    // body. The client gets no usable status, hence the -1.
    res.set_content_provider(50, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("{", 1);
      return false;
    });
  });
  client.sendRankingCreate({{"Asset", "1"}});
  settle(client);
  expectResults(results, {{"RankingCreate", -1, "null"}});

  // A failed request of someone else is none of the client's business.
  results.clear();
  zul::OneHandlePre other;
  gc::ApiRequest* foreign = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  // Type and path are the same as for the client's own fetch; only the handle differs. The client
  // must therefore recognise its requests by their handle and not by this text.
  foreign->setUserData("type", "RankingGet");
  foreign->get(other, backend.local.url("/2013-09-01/classes/Ranking2"), {}, nullptr);
  // Waits for the other handle, as the client's own share count says nothing about this request.
  ASSERT_TRUE(drainUntil([&] { return other.shareCount() == 1; }));
  EXPECT_TRUE(results.empty());
  engine::setLogLevel(engine::LogLevel::Info);
}

// Each round takes away one of the two keys and leaves the other, so a client that looked at just
// one of them would fail in one round.
TEST_F(NCMBManagerTest, WithoutBothKeysNothingIsSentAndTheCallbackHearsAFailure) {
  const struct {
    const char* setting;
    const std::string& value;
  } keys[] = {{"STATION_NCMB_APPLICATION_KEY", kAppKey}, {"STATION_NCMB_CLIENT_KEY", kClientKey}};
  for (const auto& key : keys) {
    const char* missing = key.setting;
    ::unsetenv(missing);
    // Done after the setting is removed, so that create() builds a client that has never seen the
    // key.
    zul::DestroyAllSingletons();
    results.clear();
    gc::NCMBManagerImplement& client = create();
    client.sendRankingCreate({{"Asset", "1"}});
    client.sendRankingUpdate("id", {{"Asset", "1"}});
    client.sendRankingDelete("id");
    client.sendRankingGet(5, 10);
    EXPECT_TRUE(recording->urls().empty()) << missing;
    // There is no settle() before this: the failures are reported from within the calls
    // themselves, in the order of the calls.
    expectResults(results, {{"RankingCreate", -1, "null"},
                            {"RankingUpdate", -1, "null"},
                            {"RankingDelete", -1, "null"},
                            {"RankingGet", -1, "null"}});
    // Keys handed over at run time are used.
    client.setApplicationKey(kAppKey);
    client.setClientKey(kClientKey);
    backend.answer([](const httplib::Request&, httplib::Response& res) { reply(res, 200, "{}"); });
    client.sendRankingDelete("id");
    settle(client);
    EXPECT_EQ(recording->urls().size(), 1u);
    // The service accepted the signature, so the keys set at run time are used for signing and not
    // merely stored.
    EXPECT_EQ(backend.seen().back().problem, "");
    ::setenv(missing, key.value.c_str(), 1);
    // The old recorder is removed first, because assigning the new one directly would build it
    // while the old one still exists. The next round also needs an empty list of URLs.
    recording.reset();
    recording = std::make_unique<stationtest::RecordApiRequests>();
    recording->rewrite("https://" + kHost, backend.local.url(""));
  }
}

TEST_F(NCMBManagerTest, OnlyTheLastLiveCallbackHearsAndAnswersWithoutOneAreDropped) {
  gc::NCMBManagerImplement& client = create();
  backend.answer([](const httplib::Request&, httplib::Response& res) {
    reply(res, 200, R"({"results":[]})");
  });
  std::vector<std::string> second;
  // Held by pointer so that the handle can be destroyed in mid-test, which ends the life of the
  // callback tied to it.
  auto replacement = std::make_unique<zul::OneHandlePre>();
  client.resultCallBack(*replacement, [&](std::string type, int code, rapidjson::Document&) {
    second.push_back(type + std::to_string(code));
  });
  client.sendRankingGet(4, -1);
  settle(client);
  // The fixture's callback is replaced, not added to, although its owner is still alive.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"RankingGet200"}));

  // Leaves the client without a live callback: the replaced one does not come back when its
  // successor dies.
  replacement.reset();
  client.sendRankingGet(5, -1);
  settle(client);
  // Its answer was dropped uncached, so asking again goes out again.
  const size_t sent = recording->urls().size();
  client.resultCallBack(owner, [&](std::string type, int code, rapidjson::Document&) {
    results.push_back({type, code, ""});
  });
  client.sendRankingGet(5, -1);
  EXPECT_EQ(recording->urls().size(), sent + 1);
  settle(client);
  // A single result also proves that the dropped answer did not reach the fixture's first
  // callback, which would have added an entry of its own.
  expectResults(results, {{"RankingGet", 200, ""}});
  EXPECT_EQ(second.size(), 1u);
}

}  // namespace
