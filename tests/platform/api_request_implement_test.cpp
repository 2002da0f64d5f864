/*
 * Runs API requests against a local HTTP server and checks what reaches the wire, what is
 * broadcast on the API channel and what the caller's callback gets. The broadcast listener and the
 * text callbacks write into one shared log, so a comparison of that log also checks their order.
 * Completions arrive through the main thread queue, so a test sends and then drains until the
 * request lets go of its owner handle. Routes are added to the server before it is started, and a
 * test starts it itself.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/FileObject.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/LocalHttpServer.h"
#include "gc/CallRegistry.h"
#include "platform/ApiMessage.h"
#include "platform/ApiRequestImplement.h"
#include "support/ZulFixture.h"

namespace {

using stationtest::drainUntil;
using stationtest::LocalHttpServer;
using Log = std::vector<std::string>;
using Lines = gc::ApiRequest::Lines;

/// Hears the API channel and writes what it hears into the shared log.
class ChannelLog : public gc::ApiMessage {
 public:
  // Both message types are registered here, so from construction on a broadcast lands in the log.
  // The log is held by reference and has to outlive this object.
  explicit ChannelLog(Log& log) : m_log(log) {
    registMessage<ChannelLog, gc::msgApiSuccess>();
    registMessage<ChannelLog, gc::msgApiError>();
  }
  // The text starts with "success" or "error" and then the response code, so a 404 is noted as
  // "error 404".
  void message(gc::msgApiSuccess& msg) { m_log.push_back("success " + describe(*msg.request)); }
  void message(gc::msgApiError& msg) { m_log.push_back("error " + describe(*msg.request)); }

 private:
  // The suffix tells a server's error answer from no answer at all: a 500 gives "500", a refused
  // connection gives "-1 no-response".
  static std::string describe(gc::ApiRequest& request) {
    return std::to_string(request.getResponseCode()) +
           (request.getResponse() ? "" : " no-response");
  }
  Log& m_log;
};

// The pointer is not deleted by the tests. A request is released when it completes, or at once
// when its send fails, so it must not be touched after the drain.
gc::ApiRequest* newRequest() { return gc::NewCall<gc::ApiRequest>("gc::ApiRequest"); }

/// The request holds a copy of its owner handle until it is released.
bool released(const zul::OneHandlePre& owner) { return owner.shareCount() == 1; }

// The body length is logged beside the body, so "body-200" must come with 8. The returned callback
// refers to the log and must not run after the log is gone.
gc::ApiRequest::TextCallBack logText(Log& log) {
  return [&log](gc::ApiRequest&, int code, std::string body, int length) {
    log.push_back("callback " + std::to_string(code) + " " + body + " " + std::to_string(length));
  };
}

/// Answers after the headers with a part of the promised body and then drops the connection.
void brokenAnswer(const httplib::Request&, httplib::Response& res) {
  // The headers announce 100 bytes, 3 are written, and returning false cancels the rest. The
  // client therefore sees a started answer that never becomes complete, which differs from a
  // connection that is refused.
  res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
    sink.write("abc", 3);
    return false;
  });
}

// Starting a server yields a port that was free a moment ago. The server is destroyed on return,
// so nothing listens there and a connection to it is refused.
int refusedPort() {
  LocalHttpServer gone;
  gone.start();
  return gone.port();
}

// Gives each test its own server, log and channel listener. The server is left unstarted so that a
// test can still add routes.
class ApiRequestTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    // Joined after the start-up of the base library, which empties every receiver list.
    channel = std::make_unique<ChannelLog>(log);
    // Completions that an earlier test left in the queue would otherwise run during this one and
    // write into its log.
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Error);
    // The status is taken from the path: "/status/404" answers 404 with the body "body-404". One
    // route thus serves every status a test asks for.
    local.server().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("body-" + std::string(req.matches[1]), "text/plain");
    });
    local.server().Get("/broken", brokenAnswer);
  }
  void TearDown() override {
    engine::setLogLevel(engine::LogLevel::Info);
    // The queue is emptied while the log and the listener still exist, because waiting completions
    // may refer to both.
    engine::MainThreadQueue::instance().clear();
    channel.reset();
    ZulTest::TearDown();
  }

  LocalHttpServer local;
  Log log;
  // Declared after the log it refers to, so it is also destroyed before it.
  std::unique_ptr<ChannelLog> channel;
};

// The broadcast comes before the callback, and the callback runs for 2xx alone. 299 is the upper
// edge of that range. 304 lies outside it and counts as an error, although it is no failure in
// HTTP terms.
TEST_F(ApiRequestTest, TextStatusBroadcastsFirstAndCallsBackOnlyForSuccess) {
  local.start();
  const struct {
    int status;
    Log expected;
  } cases[] = {
      {200, {"success 200", "callback 200 body-200 8"}},
      {201, {"success 201", "callback 201 body-201 8"}},
      {299, {"success 299", "callback 299 body-299 8"}},
      {304, {"error 304"}},
      {404, {"error 404"}},
      {500, {"error 500"}},
  };
  for (const auto& c : cases) {
    log.clear();
    // A fresh owner per case starts with a share count of 1, so a count back at 1 means that this
    // very request is finished.
    zul::OneHandlePre owner;
    const std::string code = std::to_string(c.status);
    ASSERT_TRUE(newRequest()->get(owner, local.url("/status/" + code), {}, logText(log)));
    // Waiting for the release instead of for a log entry matters for the error cases, where no
    // callback will ever come. It also ensures that both entries are written before the
    // comparison.
    ASSERT_TRUE(drainUntil([&] { return released(owner); })) << code;
    EXPECT_EQ(log, c.expected) << code;
  }
}

TEST_F(ApiRequestTest, MethodsBodiesAndHeaderLinesReachTheServerAsGiven) {
  // The answer is "method|body|X-Probe|Content-Type", so one string shows all that the server
  // received. An absent header leaves its field empty.
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + "|" + req.body + "|" + req.get_header_value("X-Probe") + "|" +
                        req.get_header_value("Content-Type"),
                    "text/plain");
  };
  local.server().Get("/echo", echo);
  local.server().Post("/echo", echo);
  local.server().Put("/echo", echo);
  local.server().Delete("/echo", echo);
  local.start();

  const std::string url = local.url("/echo");
  const Lines probe = {"X-Probe: one"};
  // The first line has no space after the colon and the probe above has one. Both must arrive as
  // plain values, "two" and "one".
  const Lines json = {"X-Probe:two", "Content-Type: application/json"};
  using Send =
      std::function<bool(gc::ApiRequest&, const zul::OneHandle&, gc::ApiRequest::TextCallBack)>;
  const struct {
    Send send;
    std::string answer;
  } cases[] = {
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         return r.get(o, url, probe, cb);
       },
       "GET||one|"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         // Each parameter is followed by an ampersand, the last one too, so "a=1" and "b=2" become
         // "a=1&b=2&". The form content type is added without being asked for.
         return r.post(o, url, {"a=1", "b=2"}, probe, cb, false);
       },
       "POST|a=1&b=2&|one|application/x-www-form-urlencoded"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         // A post with neither parameters nor headers still goes out as a form, with an empty
         // body.
         return r.post(o, url, {}, {}, cb, false);
       },
       "POST|||application/x-www-form-urlencoded"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         // The space in "v w" reaches the server as it is: the form body is not URL-encoded.
         return r.put(o, url, {"k=v w"}, probe, cb, false);
       },
       "PUT|k=v w&|one|application/x-www-form-urlencoded"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         return r.del(o, url, probe, cb);
       },
       "DELETE||one|"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         return r.postJson(o, url, R"({"a":1})", json, cb);
       },
       R"(POST|{"a":1}|two|application/json)"},
      {[&](gc::ApiRequest& r, const zul::OneHandle& o, auto cb) {
         // The ampersand inside the JSON must survive unchanged, which shows that the JSON calls
         // do not treat the body as form parameters.
         return r.putJson(o, url, R"({"b":"&"})", json, cb);
       },
       R"(PUT|{"b":"&"}|two|application/json)"},
  };
  for (const auto& c : cases) {
    zul::OneHandlePre owner;
    std::string answer;
    std::string seenUrl;
    // The callback writes into locals of this round, so the drain below has to finish before they
    // go out of scope. The request is still valid inside the callback, which is why its address is
    // read there.
    ASSERT_TRUE(c.send(*newRequest(), owner, [&](gc::ApiRequest& r, int, std::string body, int) {
      answer = body;
      seenUrl = r.m_url;
    }));
    ASSERT_TRUE(drainUntil([&] { return released(owner); }));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seenUrl, url);
  }
}

TEST_F(ApiRequestTest, MultipartBodyIsLaidOutByteForByte) {
  // The length is given explicitly because the content holds a zero byte, at which a plain C
  // string would end after "P".
  const std::string content("P\0K\r\n", 5);
  EXPECT_EQ(gc::ApiRequestImplement::multipartBody("dir/a.zip", content.data(), 5),
            std::string(
                "--tdekzohokecpcsgfyxqy\r\n"
                "Content-Disposition: form-data; name=\"upbin\"; filename=\"dir/a.zip\"\r\n\r\n") +
                content + "\r\n--tdekzohokecpcsgfyxqy--\r\n");
  // A null pointer is accepted together with length 0. The size adds up as 24 for the opening
  // boundary line, 69 for the disposition line with "test.zip" and the blank line, and 28 for the
  // closing boundary with its leading line break.
  EXPECT_EQ(gc::ApiRequestImplement::multipartBody("test.zip", nullptr, 0).size(), 121u);
}

// Sends a binary file and an empty one and compares what the server parsed with what was stored.
// The signature comes from the environment variable, while the identifier line is passed by the
// caller.
TEST_F(ApiRequestTest, UploadSendsTheFileAsMultipartWithItsOwnHeaderLines) {
  struct Seen {
    std::string fileName, content, signature, uuid, type, length;
    size_t files = 0;
  };
  std::vector<Seen> seen;
  // Runs on the server's side and appends to a local of the test. The vector is read once both
  // requests are released, when the handler has already answered them.
  local.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    Seen s;
    s.files = req.files.size();
    if (req.has_file("upbin")) {
      s.fileName = req.get_file_value("upbin").filename;
      s.content = req.get_file_value("upbin").content;
    }
    s.signature = req.get_header_value("VADU-SIGNATURE");
    s.uuid = req.get_header_value("VADU-UUID");
    s.type = req.get_header_value("Content-Type");
    // Holds the number of Content-Length lines and then the value, as in "1 121". A second line
    // added by the HTTP client would show up as "2".
    s.length = std::to_string(req.get_header_value_count("Content-Length")) + " " +
               req.get_header_value("Content-Length");
    seen.push_back(s);
    res.set_content("stored", "text/plain");
  });
  local.start();

  std::string bytes;
  // Steps of 7 pass through all 256 byte values before repeating, since 7 and 256 share no factor.
  // Zero bytes and line breaks are therefore part of the content.
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
  core::FileObject files;
  ASSERT_TRUE(files.save("backup/data.bin", bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_FALSE(files.save("test.zip", "", 0));  // leaves an empty file
  ::setenv("STATION_UPLOAD_SIGNATURE", "qwertyui", 1);

  const struct {
    std::string path, content;
  } cases[] = {{"backup/data.bin", bytes}, {"test.zip", ""}};
  for (const auto& c : cases) {
    zul::OneHandlePre owner;
    ASSERT_TRUE(newRequest()->fileUpload(owner, local.url("/upload"), c.path,
                                         {"VADU-UUID: device-1"}, logText(log)));
    ASSERT_TRUE(drainUntil([&] { return released(owner); }));
  }
  ::unsetenv("STATION_UPLOAD_SIGNATURE");

  ASSERT_EQ(seen.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(seen[i].files, 1u);
    EXPECT_EQ(seen[i].fileName, cases[i].path);
    EXPECT_EQ(seen[i].content, cases[i].content);
    EXPECT_EQ(seen[i].signature, "qwertyui");
    EXPECT_EQ(seen[i].uuid, "device-1");
    EXPECT_EQ(seen[i].type, "multipart/form-data; boundary=tdekzohokecpcsgfyxqy");
  }
  // One Content-Length line, the upload's own.
  EXPECT_EQ(seen[0].length, "1 " + std::to_string(3000 + 113 + 15));
  EXPECT_EQ(seen[1].length, "1 121");
  EXPECT_EQ(log,
            (Log{"success 200", "callback 200 stored 6", "success 200", "callback 200 stored 6"}));
}

TEST_F(ApiRequestTest, UploadOfAMissingFileSendsNothingAndReleasesTheRequest) {
  std::atomic<int> uploads{0};
  local.server().Post("/upload", [&](const httplib::Request&, httplib::Response&) { ++uploads; });
  local.start();
  zul::OneHandlePre owner;
  // The failure is reported by the return value alone: no broadcast and no callback follow, as the
  // log at the end shows.
  EXPECT_FALSE(
      newRequest()->fileUpload(owner, local.url("/upload"), "nothing.zip", {}, logText(log)));
  // No drain is needed here, because the handle is given back before the call returns.
  EXPECT_TRUE(released(owner));
  // A request sent afterwards is the first one the server sees.
  ASSERT_TRUE(newRequest()->get(owner, local.url("/status/200"), {}, nullptr));
  ASSERT_TRUE(drainUntil([&] { return released(owner); }));
  EXPECT_EQ(uploads, 0);
  EXPECT_EQ(log, (Log{"success 200"}));
}

// Binary requests hand every outcome to the callback, a 404 with its body as well as a broken or
// refused connection, and leave the API channel silent.
TEST_F(ApiRequestTest, BinaryRequestsCallBackForEveryOutcomeWithoutBroadcast) {
  local.server().Get("/page", [](const httplib::Request& req, httplib::Response& res) {
    res.status = req.get_header_value("X-Want") == "missing" ? 404 : 200;
    // The length 6 is passed because the data holds a zero byte. The callback must use its length
    // argument in the same way.
    res.set_content(std::string("\x89PNG\0\xff", 6), "application/octet-stream");
  });
  local.start();
  const struct {
    std::string url;
    Lines headers;
    int code;
    std::string data;
  } cases[] = {
      {local.url("/page"), {}, 200, std::string("\x89PNG\0\xff", 6)},
      {local.url("/page"), {"X-Want: missing"}, 404, std::string("\x89PNG\0\xff", 6)},
      {local.url("/broken"), {}, -1, ""},
      {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/", {}, -1, ""},
  };
  for (const auto& c : cases) {
    zul::OneHandlePre owner;
    // Neither start value is an expected result, so a callback that never ran would fail the
    // comparisons below.
    int code = 0;
    std::string data = "untouched";
    bool nullData = false;
    gc::ApiRequest* request = newRequest();
    // This first step takes the address and the callback, and getBinCall sends with the headers.
    // The two must be called in this order.
    ASSERT_TRUE(request->getBin(owner, c.url,
                                [&](gc::ApiRequest& r, int status, const char* bytes, int length) {
                                  code = status;
                                  nullData = bytes == nullptr;
                                  data = bytes ? std::string(bytes, length) : std::string();
                                  EXPECT_EQ(r.m_url, c.url);
                                }));
    ASSERT_TRUE(request->getBinCall(c.headers));
    ASSERT_TRUE(drainUntil([&] { return released(owner); })) << c.url;
    EXPECT_EQ(code, c.code) << c.url;
    EXPECT_EQ(data, c.data) << c.url;
    // A null data pointer goes together with code -1. A 404 still delivers its bytes.
    EXPECT_EQ(nullData, c.code == -1) << c.url;
  }
  EXPECT_TRUE(log.empty());
}

// A connection that breaks in the middle and one that is refused look the same to the listener:
// code -1 and no response object. The three bytes that did arrive are not passed on.
TEST_F(ApiRequestTest, TextRequestWithoutAnAnswerBroadcastsAnErrorAndNeverCallsBack) {
  local.start();
  for (const std::string& url :
       {local.url("/broken"), "http://127.0.0.1:" + std::to_string(refusedPort()) + "/"}) {
    log.clear();
    zul::OneHandlePre owner;
    ASSERT_TRUE(newRequest()->get(owner, url, {}, logText(log)));
    ASSERT_TRUE(drainUntil([&] { return released(owner); })) << url;
    EXPECT_EQ(log, (Log{"error -1 no-response"})) << url;
  }
}

TEST_F(ApiRequestTest, RequestsWhoseOwnerIsGoneStillCompleteWithoutCallingBack) {
  std::atomic<bool> answer{false};
  struct Release {
    std::atomic<bool>& flag;
    // An assertion that fails returns from the test early. Setting the flag on the way out lets
    // the waiting handler finish, which would otherwise loop forever and hold up the server.
    ~Release() { flag = true; }
  } releaseAtEnd{answer};
  std::atomic<int> waiting{0};
  local.server().Get("/late", [&](const httplib::Request&, httplib::Response& res) {
    ++waiting;
    while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    res.set_content("late", "text/plain");
  });
  local.start();

  zul::OneHandlePre tracker;  // sees when each request is released
  bool called = false;
  auto text = std::make_unique<zul::OneHandlePre>();
  gc::ApiRequest* first = newRequest();
  // No result callback is wanted here. The call serves to make the request keep a copy of the
  // tracker, which outlives the two owners destroyed below.
  first->setResultCallBack(tracker, nullptr);
  ASSERT_TRUE(first->get(*text, local.url("/late"), {},
                         [&](gc::ApiRequest&, int, std::string, int) { called = true; }));
  auto binary = std::make_unique<zul::OneHandlePre>();
  gc::ApiRequest* second = newRequest();
  second->setResultCallBack(tracker, nullptr);
  ASSERT_TRUE(second->getBin(*binary, local.url("/late"),
                             [&](gc::ApiRequest&, int, const char*, int) { called = true; }));
  ASSERT_TRUE(second->getBinCall({}));
  // The tracker itself and one copy in each of the two requests make 3.
  EXPECT_EQ(tracker.shareCount(), 3);

  // The owners may go only once a request has reached the server. Otherwise the test would not
  // cover an owner that disappears while an answer is pending.
  ASSERT_TRUE(drainUntil([&] { return waiting > 0; }));
  text.reset();
  binary.reset();
  answer = true;
  ASSERT_TRUE(drainUntil([&] { return released(tracker); }));
  EXPECT_FALSE(called);
  // The one entry belongs to the text request, which broadcasts even without a living owner. The
  // binary request adds nothing.
  EXPECT_EQ(log, (Log{"success 200"}));
}

TEST_F(ApiRequestTest, RequestBookkeepingBeforeAndAroundTheSend) {
  local.start();
  zul::OneHandlePre owner;
  gc::ApiRequest* request = newRequest();
  EXPECT_EQ(request->getResponseCode(), -1);
  EXPECT_EQ(request->getResponse(), nullptr);
  EXPECT_FALSE(request->isUserData("type"));
  // Reading an unknown key creates it with an empty value, which is why the check after this finds
  // it. A later set replaces the value instead of adding a second one.
  EXPECT_EQ(request->getUserData("type"), "");
  EXPECT_TRUE(request->isUserData("type"));
  request->setUserData("type", "first");
  request->setUserData("type", "second");
  EXPECT_EQ(request->getUserData("type"), "second");

  std::vector<int> results;
  {
    zul::OneHandlePre gone;
    // The handle dies at the end of the block, so the call with 1 must be dropped and leave no
    // entry in the results.
    request->setResultCallBack(gone, [&](int code, void*) { results.push_back(code); });
  }
  request->callResultCallBack(1, nullptr);
  request->setResultCallBack(owner,
                             [&](int code, void* data) { results.push_back(data ? -code : code); });
  request->callResultCallBack(2, nullptr);
  EXPECT_EQ(results, (std::vector<int>{2}));

  int callbacks = 0;
  auto count = [&](gc::ApiRequest&, int, std::string, int) { ++callbacks; };
  ASSERT_TRUE(request->get(owner, local.url("/status/200"), {}, count));
  // One object carries one request: a second send would complete (and release) it twice.
  EXPECT_FALSE(request->get(owner, local.url("/status/201"), {}, count));
  ASSERT_TRUE(drainUntil([&] { return released(owner); }));
  // A second completion could still be waiting after the release. Draining once more would bring
  // it out before the callbacks are counted.
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(log, (Log{"success 200"}));
}

}  // namespace
