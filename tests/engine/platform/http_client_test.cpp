/*
 * Runs the HTTP client against servers on the local machine and checks what goes over the wire and
 * what comes back. A request built by makeRequest carries a callback that records into an Outcome;
 * the client works on its own threads and posts completions to the shared main-thread queue, so
 * nothing is recorded until the test drains it. fetch wraps that cycle for one request, while the
 * tests on order, lanes and shutdown send by hand. Servers and handler state are declared before
 * the client, so the client ends first.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "support/RawHttpCapture.h"
#include "support/SilentPeer.h"
#include "support/StationTest.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using stationtest::drainUntil;
using stationtest::LocalHttpServer;
using stationtest::RawHttpCapture;
using stationtest::SilentPeer;

// What one request's callback saw. completions is a count and not a flag, so a callback that runs
// twice shows.
struct Outcome {
  std::shared_ptr<HttpResponse> response;
  int completions = 0;
  std::thread::id thread;
};

// The callback keeps a reference to out and the order pointer, so both must stay in place until it
// has run or the client is gone. The URL doubles as the tag, which lets a test recognise the
// request again in its response.
std::shared_ptr<HttpRequest> makeRequest(const std::string& url, HttpRequest::Type type,
                                         Outcome& out, std::vector<int>* order = nullptr,
                                         int index = 0) {
  auto req = std::make_shared<HttpRequest>();
  req->setUrl(url);
  req->setRequestType(type);
  req->setTag(url);
  req->setResponseCallback(
      [&out, order, index](HttpClient&, const std::shared_ptr<HttpResponse>& r) {
        out.response = r;
        ++out.completions;
        out.thread = std::this_thread::get_id();
        if (order) order->push_back(index);
      });
  return req;
}

// Built from iterators and not from a C string, so zero bytes in the data survive.
std::string body(const HttpResponse& r) {
  return std::string(r.getResponseData().begin(), r.getResponseData().end());
}

// The queue is shared by the process; clearing it on both sides keeps completions of one test from
// running in another.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::instance().clear(); }
  void TearDown() override { engine::MainThreadQueue::instance().clear(); }

  // Sends one request and drains the queue on the calling thread until it completes. The result is
  // null if no completion came, so callers check it before use.
  std::shared_ptr<HttpResponse> fetch(HttpClient& client, const std::string& url,
                                      HttpRequest::Type type = HttpRequest::Type::Get,
                                      std::vector<std::string> headers = {},
                                      const std::string& data = "") {
    Outcome out;
    auto req = makeRequest(url, type, out);
    req->setHeaders(std::move(headers));
    // Passed with its length, since a body may hold zero bytes.
    req->setRequestData(data.data(), data.size());
    client.send(req);
    EXPECT_TRUE(drainUntil([&] { return out.completions > 0; }));
    EXPECT_EQ(out.completions, 1);
    return out.response;
  }
};

TEST_F(HttpClientTest, CarriesEveryMethodAndDeliversEachCompletionOnceInOrderOnTheMainThread) {
  LocalHttpServer local;
  // Answers with 201 and not the usual 200, so the test sees that the server's own code is passed
  // on. The text before the bar shows which method arrived, the rest which body.
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_content(req.method + "|" + req.body, "application/octet-stream");
  };
  local.server().Get("/echo", echo);
  local.server().Post("/echo", echo);
  local.server().Put("/echo", echo);
  local.server().Delete("/echo", echo);
  local.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content(std::string("\0no\xff", 4), "application/octet-stream");
  });
  local.start();

  // Ten bytes: the nine written and the literal's closing zero. Zero bytes, 0xFF and a line end
  // would reveal a body handled as text.
  const std::string binary("a=1&\0b\xff\r\n", 10);
  const struct {
    HttpRequest::Type type;
    const char* path;
    std::string data;
    long code;
    std::string answer;
  } cases[] = {
      {HttpRequest::Type::Get, "/echo", "", 201, "GET|"},
      {HttpRequest::Type::Post, "/echo", binary, 201, "POST|" + binary},
      {HttpRequest::Type::Post, "/echo", "", 201, "POST|"},
      {HttpRequest::Type::Put, "/echo", binary, 201, "PUT|" + binary},
      {HttpRequest::Type::Delete, "/echo", "", 201, "DELETE|"},
      {HttpRequest::Type::Get, "/missing", "", 404, std::string("\0no\xff", 4)},
  };
  constexpr int kCases = sizeof cases / sizeof cases[0];

  HttpClient client;
  // A plain array, so the references held by the callbacks stay valid.
  Outcome outcomes[kCases];
  std::vector<std::shared_ptr<HttpRequest>> sent;
  std::vector<int> order;
  int userData = 0;
  for (int i = 0; i < kCases; ++i) {
    auto req = makeRequest(local.url(cases[i].path), cases[i].type, outcomes[i], &order, i);
    req->setRequestData(cases[i].data.data(), cases[i].data.size());
    req->setUserData(&userData);
    sent.push_back(req);
    client.send(req);
  }
  ASSERT_TRUE(drainUntil([&] { return static_cast<int>(order.size()) == kCases; }));
  // One more drain after the last expected completion, so that a duplicate still in the queue
  // would raise a count above one.
  engine::MainThreadQueue::instance().drain();

  // None of these requests names a lane, and they complete in the order they were sent, whatever
  // their method.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int i = 0; i < kCases; ++i) {
    const Outcome& o = outcomes[i];
    ASSERT_TRUE(o.response) << i;
    EXPECT_EQ(o.completions, 1) << i;
    EXPECT_EQ(o.thread, std::this_thread::get_id()) << i;
    EXPECT_EQ(o.response->getResponseCode(), cases[i].code) << i;
    // Holds for the 404 as well: success means that a server answered, and judging the code is
    // left to the caller.
    EXPECT_TRUE(o.response->isSucceed()) << i;
    EXPECT_EQ(body(*o.response), cases[i].answer) << i;
    // The response hands back the very request object that was sent, with tag and user data
    // intact.
    EXPECT_EQ(o.response->getHttpRequest(), sent[i]) << i;
    EXPECT_EQ(o.response->getHttpRequest()->getTag(), local.url(cases[i].path)) << i;
    EXPECT_EQ(o.response->getHttpRequest()->getUserData(), &userData) << i;
  }
}

TEST_F(HttpClientTest, HeaderLinesGoOutAsWrittenWithOneContentLengthAndNoContinue) {
  LocalHttpServer local;
  // The handler reports the headers as the server received them, so the check covers the wire and
  // not the client's own view.
  local.server().Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(
        std::to_string(req.get_header_value_count("Content-Length")) + " " +
            req.get_header_value("Content-Length") + " " + std::to_string(req.body.size()) + " " +
            (req.has_header("Expect") ? "expect" : "no-expect") + " " +
            req.get_header_value("X-NCMB-Timestamp") + " " + req.get_header_value("Content-Type"),
        "text/plain");
  });
  local.start();

  const std::string big(2 * 1024 * 1024, 'z');  // large enough that a client would ask to continue
  HttpClient client;
  // The first header has no space after its colon and more colons in its value, so a line may be
  // split at the first colon only. The caller also supplies Content-Length, which must not be sent
  // a second time: the answer starts with a count of 1, then 2 * 1024 * 1024 = 2097152 twice.
  auto r = fetch(client, local.url("/upload"), HttpRequest::Type::Post,
                 {"X-NCMB-Timestamp:2017-06-07T02:04:52.912Z", "Content-Type: application/zip",
                  "Content-Length: " + std::to_string(big.size())},
                 big);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->getResponseCode(), 200);
  EXPECT_EQ(body(*r), "1 2097152 2097152 no-expect 2017-06-07T02:04:52.912Z application/zip");

  // A name without a value goes out as a header whose value is empty, not dropped.
  RawHttpCapture raw(200, "ok");
  auto empty = fetch(client, raw.url("/empty"), HttpRequest::Type::Get, {"X-Empty:", "X-Set: 1"});
  ASSERT_TRUE(empty);
  // The raw bytes are searched, with line ends on both sides, so the match is a whole header line.
  EXPECT_NE(raw.head().find("\r\nX-Empty:\r\n"), std::string::npos) << raw.head();
  EXPECT_NE(raw.head().find("\r\nX-Set: 1\r\n"), std::string::npos) << raw.head();
}

TEST_F(HttpClientTest, TransportFailuresStillCompleteWithTheAgreedCode) {
  engine::setLogLevel(engine::LogLevel::Error);
  // Atomic because the test sets it while the handler polls it on a server thread.
  std::atomic<bool> release{false};
  LocalHttpServer slow;
  // The handler must return before the server can stop, even when a check below fails.
  struct Release {
    // Locals are destroyed in reverse order, so this guard, declared after slow, raises the flag
    // before the server's destructor runs.
    std::atomic<bool>& flag;
    ~Release() { flag = true; }
  } releaseAtEnd{release};
  slow.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("late", "text/plain");
  });
  slow.start();
  // Starting a server and letting it go yields a port that was free a moment ago and has no
  // listener now.
  int downPort;
  {
    LocalHttpServer gone;
    gone.start();
    downPort = gone.port();
  }

  HttpClient client;
  // Short, because the /slow handler waits for the flag and this time-out is what ends the
  // request.
  client.setTransferTimeout(std::chrono::milliseconds(200));
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(downPort) + "/",  // nobody listens
      slow.url("/slow"),                                     // answers after the time-out
      "file:///etc/hostname",                                // not http
      "ftp://127.0.0.1:" + std::to_string(downPort) + "/",
  };
  for (const auto& url : urls) {
    auto r = fetch(client, url);
    ASSERT_TRUE(r) << url;
    // A refused connection, a time-out and a scheme that is not allowed look alike to the caller:
    // one code, a message in the error buffer and no data.
    EXPECT_EQ(r->getResponseCode(), HttpResponse::kTransportFailure) << url;
    EXPECT_FALSE(r->isSucceed()) << url;
    EXPECT_FALSE(r->getErrorBuffer().empty()) << url;
    EXPECT_TRUE(r->getResponseData().empty()) << url;
  }
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST_F(HttpClientTest, AnAnswerAboveTheSizeLimitFails) {
  engine::setLogLevel(engine::LogLevel::Error);
  LocalHttpServer local;
  const std::string big(3000, 'x');
  // set_content lets the server announce the length of 3000, so the limit of 2048 can be met
  // before the body is read.
  local.server().Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "text/plain");
  });
  // Without a length up front the limit is met while the body arrives.
  local.server().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      // Three writes of 1000 bytes: the first two stay below 2048 and the third crosses it.
      for (int i = 0; i < 3; ++i) sink.write(big.data(), 1000);
      sink.done();
      return true;
    });
  });
  local.start();
  HttpClient client;
  client.setMaxResponseSize(2048);
  for (const char* path : {"/sized", "/chunked"}) {
    auto r = fetch(client, local.url(path));
    ASSERT_TRUE(r) << path;
    EXPECT_FALSE(r->isSucceed()) << path;
    EXPECT_EQ(r->getResponseCode(), HttpResponse::kTransportFailure) << path;
    // The part that had already arrived is dropped, so a cut-off body cannot pass for a whole one.
    EXPECT_TRUE(r->getResponseData().empty()) << path;
  }
  // An answer of exactly the limit is still accepted.
  client.setMaxResponseSize(3000);
  auto r = fetch(client, local.url("/chunked"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isSucceed());
  EXPECT_EQ(body(*r), big);
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST_F(HttpClientTest, AnAddressNamingNoServerFailsAtOnceEvenBehindASlowTransfer) {
  std::atomic<bool> release{false};
  LocalHttpServer slow;
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = true; }
  } releaseAtEnd{release};
  slow.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("late", "text/plain");
  });
  slow.start();

  HttpClient client;
  Outcome busy;
  // Occupies the client with a transfer that cannot finish before release is set. The requests
  // that follow name no lane either, so ordinary ones would have to wait behind it.
  client.send(makeRequest(slow.url("/slow"), HttpRequest::Type::Get, busy));
  // An unset server address, a path alone, a scheme without a host.
  const std::string urls[] = {"", "cgi-bin/time.rb", "https:///2013-09-01/classes/Ranking2",
                              "http://?q"};
  // Sized once and never grown, since growing would move the outcomes away from the references in
  // the callbacks.
  std::vector<Outcome> outs(std::size(urls));
  for (size_t i = 0; i < outs.size(); ++i)
    client.send(makeRequest(urls[i], HttpRequest::Type::Post, outs[i]));
  // A single drain without waiting: the failures must already be queued when send() returns.
  engine::MainThreadQueue::instance().drain();
  for (size_t i = 0; i < outs.size(); ++i) {
    // An ASSERT, because without a completion the response read next would be null.
    ASSERT_EQ(outs[i].completions, 1) << urls[i];
    EXPECT_EQ(outs[i].response->getResponseCode(), HttpResponse::kTransportFailure) << urls[i];
  }
  // Shows that the failures really overtook a transfer still under way; it then finishes normally
  // once released.
  EXPECT_EQ(busy.completions, 0);
  release = true;
  EXPECT_TRUE(drainUntil([&] { return busy.completions > 0; }));
  EXPECT_EQ(busy.response->getResponseCode(), 200);
}

TEST_F(HttpClientTest, APeerThatNeverAnswersHoldsUpOnlyItsOwnLaneAndTheEndCutsItShort) {
  SilentPeer silent;
  LocalHttpServer local;
  local.server().Get("/quick", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("quick", "text/plain");
  });
  local.start();

  // Lanes are told apart by pointer, so the equal values do not matter; three separate objects
  // have three addresses.
  const int startUp = 0, dialog = 0, other = 0;  // the owners, named by their addresses
  // These outlive the client's scope, so a completion that wrongly ran after its end would be
  // counted and not write to dead memory.
  Outcome hung, behind, first, second, third;
  std::vector<int> order;
  {
    HttpClient client;
    auto lane = [](std::shared_ptr<HttpRequest> req, const void* owner) {
      req->setLane(owner);
      return req;
    };
    client.send(lane(makeRequest(silent.url("/check"), HttpRequest::Type::Post, hung), &startUp));
    // Shares the lane of the request that never gets an answer, so it must not start, although its
    // own server would reply at once.
    client.send(lane(makeRequest(local.url("/quick"), HttpRequest::Type::Get, behind), &startUp));
    // Sent after it, the requests of other lanes are answered while the silent peer still holds
    // the first one, those of one lane in their order.
    client.send(
        lane(makeRequest(local.url("/quick"), HttpRequest::Type::Get, first, &order, 1), &dialog));
    client.send(
        lane(makeRequest(local.url("/quick"), HttpRequest::Type::Get, second, &order, 2), &dialog));
    client.send(lane(makeRequest(local.url("/quick"), HttpRequest::Type::Get, third), &other));
    // Waiting for second covers first too, because requests of one lane complete in order.
    ASSERT_TRUE(drainUntil([&] { return second.completions > 0 && third.completions > 0; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(body(*first.response), "quick");
    EXPECT_EQ(body(*third.response), "quick");
    EXPECT_EQ(hung.completions, 0);
    EXPECT_EQ(behind.completions, 0);  // its own lane keeps its order
  }
  // The client's end stopped the transfer and joined the workers; no completion of theirs runs.
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(hung.completions, 0);
  EXPECT_EQ(behind.completions, 0);
}

TEST_F(HttpClientTest, CookiesAreKeptAcrossRequestsAndRunsOnlyInCookieMode) {
  LocalHttpServer local;
  // Max-Age makes this a lasting cookie; one without an expiry would belong to the session and
  // need not survive into the next run. Path=/ lets it go back to /show.
  local.server().Get("/set", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sid=abc; Path=/; Max-Age=3600");
  });
  local.server().Get("/show", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Cookie"), "text/plain");
  });
  local.start();

  {
    HttpClient plain;
    fetch(plain, local.url("/set"));
    // Without enableCookies the cookie is dropped even between two requests of the same client.
    EXPECT_EQ(body(*fetch(plain, local.url("/show"))), "");
  }
  {
    HttpClient withCookies;
    withCookies.enableCookies();
    // The cookies live in the writable folder, which is how a later client finds them.
    EXPECT_EQ(withCookies.cookieFile(),
              engine::FileUtils::instance().writablePath() + "cookies.txt");
    fetch(withCookies, local.url("/set"));
    EXPECT_EQ(body(*fetch(withCookies, local.url("/show"))), "sid=abc");
  }
  // A new client stands for the next start of the program. The previous one has ended by now, so
  // this cookie can only come from the file.
  HttpClient nextRun;
  nextRun.enableCookies();
  EXPECT_EQ(body(*fetch(nextRun, local.url("/show"))), "sid=abc");
}

// A self-signed certificate for 127.0.0.1: the name matches, but nobody vouches for it.
struct SelfSigned {
  // Both objects are owned here and freed in the destructor. The certificate holds its own
  // reference to the key, so the order of the two frees does not matter.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago for an hour, so the dates give no reason for refusal and the missing
    // issuer is what is tested.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the key signs its own certificate, which makes it
    // self-signed. Signing comes last because the signature covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST_F(HttpClientTest, RefusesAPeerWhoseCertificateDoesNotVerify) {
  engine::setLogLevel(engine::LogLevel::Error);
  SelfSigned id;
  std::atomic<bool> served{false};
  // id is declared first, so the certificate and key outlive the server that uses them.
  LocalHttpServer local(std::make_unique<httplib::SSLServer>(id.cert, id.key));
  local.server().Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("secret", "text/plain");
  });
  local.start();

  HttpClient client;
  auto r = fetch(client, local.url("/secret", "https"), HttpRequest::Type::Post,
                 {"VADU-UUID: device"}, "save");
  ASSERT_TRUE(r);
  // An HTTP status here would mean that the TLS handshake had gone through.
  EXPECT_EQ(r->getResponseCode(), HttpResponse::kTransportFailure);
  EXPECT_FALSE(served);
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST_F(HttpClientTest, NoCompletionRunsAfterItsClientIsGone) {
  LocalHttpServer local;
  local.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("x", "text/plain");
  });
  local.start();
  Outcome out;
  {
    HttpClient client;
    client.send(makeRequest(local.url("/"), HttpRequest::Type::Get, out));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits without draining, so that the completion is known to sit in the queue when the client
    // is destroyed. The deadline keeps a lost completion from hanging the run.
    while (engine::MainThreadQueue::instance().empty() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(engine::MainThreadQueue::instance().empty()) << "the completion never came";
  }
  // The queued entry outlives its client, but running it must not reach the callback.
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(out.completions, 0);
}

}  // namespace
