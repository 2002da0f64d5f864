/*
 * Exercises the URL-keyed file cache with a clock the tests move by hand and, for downloads, an
 * HTTP server run by the test itself. The fixture builds the cache only when create() is called,
 * so a test can first lay out leftovers for it to find. Data goes in through addData or a queued
 * sendGetBinaryData and is checked through isData, getPath and the files on disk. Download answers
 * are handled inside drainUntil, so a test can queue several requests and drop an owner before any
 * callback runs.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/WritableStorage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "gc/CacheManagerImplement.h"
#include "gc/RecordingApiRequest.h"
#include "support/ZulFixture.h"

namespace {

namespace fs = std::filesystem;
using stationtest::drainUntil;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  // An output stream does not create missing folders, so they have to exist before the file is
  // opened.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class CacheManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::MainThreadQueue::instance().clear();
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    engine::AutoreleasePool::instance().clear();  // the textures made here
    ZulTest::TearDown();
  }

  /// Created by its registered name, as the system manager does.
  gc::CacheManagerImplement& create() {
    zul::NewClass<zul::ManagerImp>("gc::CacheManager");
    // The cast is unchecked: it holds because the name registered above builds a
    // CacheManagerImplement.
    auto* cache = static_cast<gc::CacheManagerImplement*>(gc::CacheManager::getReference());
    // The clock reads m_now at each call, so advanceMs takes effect without setting the clock
    // again.
    cache->setClock([this] { return m_now; });
    return *cache;
  }
  // m_now counts microseconds, so 500.999 ms adds just under 501,000. A negative value turns the
  // clock back.
  void advanceMs(double ms) { m_now += static_cast<std::int64_t>(ms * 1000); }

  std::string dir() const { return core::writablePath() + gc::CacheManagerImplement::kCacheDir; }

  std::int64_t m_now = 1'000'000'000;
};

TEST_F(CacheManagerTest, CreationDeletesTheFilesOfAnEarlierRunAndEmptiesTheTextureCache) {
  writeFile(dir() + "0000.tmp", "old");
  writeFile(dir() + "0417.tmp", "old");
  writeFile(dir() + "notes.txt", "kept");
  engine::Image picture;
  const unsigned char pixel[4] = {1, 2, 3, 4};
  ASSERT_TRUE(picture.initWithRawData(pixel, 1, 1));
  engine::TextureCache::instance().addImage(picture, "earlier");
  // Both the old files and the texture must be in place before this call, since creation itself
  // does the clearing.
  gc::CacheManagerImplement& cache = create();
  EXPECT_EQ(engine::TextureCache::instance().getTextureCount(), 0u);
  EXPECT_FALSE(fs::exists(dir() + "0000.tmp"));
  EXPECT_FALSE(fs::exists(dir() + "0417.tmp"));
  EXPECT_EQ(readFile(dir() + "notes.txt"), "kept");

  // Numbering starts again too.
  cache.addData("u", "x", 1, 0);
  EXPECT_EQ(cache.getPath("u"), dir() + "0000.tmp");

  // Takes the cache folder away with its parent, so cacheClear has to rebuild both levels as well
  // as forget "u".
  fs::remove_all(core::writablePath() + "gamesys");
  cache.cacheClear();
  EXPECT_TRUE(fs::is_directory(dir()));
  EXPECT_FALSE(cache.isData("u"));
}

TEST_F(CacheManagerTest, StoredFilesAreNumberedAndFoundByUrl) {
  gc::CacheManagerImplement& cache = create();
  EXPECT_FALSE(cache.isData("never"));
  // An unknown URL yields the bare writable folder, not an empty string, so a caller has to ask
  // isData before using the path.
  EXPECT_EQ(cache.getPath("never"), core::writablePath());

  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // after four characters.
  const std::string bytes("\x89PNG\0\r\n", 7);
  cache.addData("http://h/a.png", bytes.data(), 7, -1);
  cache.addData("http://h/b.png", "B", 1, -1);
  EXPECT_TRUE(cache.isData("http://h/a.png"));
  EXPECT_EQ(cache.getPath("http://h/a.png"), dir() + "0000.tmp");
  EXPECT_EQ(readFile(cache.getPath("http://h/a.png")), bytes);
  EXPECT_EQ(cache.getPath("http://h/b.png"), dir() + "0001.tmp");

  // A URL stored again gets a new file; the old one stays until the next clear.
  cache.addData("http://h/a.png", "A2", 2, -1);
  EXPECT_EQ(cache.getPath("http://h/a.png"), dir() + "0002.tmp");
  EXPECT_EQ(readFile(dir() + "0000.tmp"), bytes);

  // An empty answer is stored as valid data, in an empty file.
  cache.addData("http://h/empty", "", 0, -1);
  EXPECT_TRUE(cache.isData("http://h/empty"));
  EXPECT_EQ(readFile(cache.getPath("http://h/empty")), "");
  EXPECT_TRUE(fs::exists(cache.getPath("http://h/empty")));

  // The four stores above used numbers 0 to 3. These 9,996 use 4 to 9999, one per store even
  // though the URL repeats, so the next file shows that four digits are a minimum width and
  // numbering does not wrap.
  for (int i = 4; i < 10000; ++i) cache.addData("u", "x", 1, -1);
  cache.addData("ten-thousand", "x", 1, -1);
  EXPECT_EQ(cache.getPath("ten-thousand"), dir() + "10000.tmp");
}

TEST_F(CacheManagerTest, EntriesExpireAfterTheirLifetimeInWholeMilliseconds) {
  gc::CacheManagerImplement& cache = create();
  // Age is cut to whole milliseconds and must exceed the lifetime to expire: 500.999 counts as 500
  // and is still valid, 501 is not. Lifetimes of 0 and -1 do not expire here, even after 1e9 ms.
  const struct {
    float lifetime;
    double afterMs;
    bool valid;
  } cases[] = {
      {500, 400, true},  {500, 500.999, true}, {500, 501, false},
      {500, 600, false}, {0, 1e9, true},       {-1, 1e9, true},
  };
  for (const auto& c : cases) {
    // Storing "u" again restarts its age at the current clock, so time added by earlier cases does
    // not count.
    cache.addData("u", "x", 1, c.lifetime);
    advanceMs(c.afterMs);
    EXPECT_EQ(cache.isData("u"), c.valid) << c.lifetime << " after " << c.afterMs;
  }

  // Once expired, an entry stays invalid even if asked about at an earlier time again.
  cache.addData("u", "x", 1, 500);
  advanceMs(600);
  EXPECT_FALSE(cache.isData("u"));
  // Back at age 0 the entry would pass on age alone, so the next check shows that the earlier
  // refusal was remembered.
  advanceMs(-600);
  EXPECT_FALSE(cache.isData("u"));
}

TEST_F(CacheManagerTest, AFileThatCannotBeWrittenLeavesTheEntryInvalid) {
  gc::CacheManagerImplement& cache = create();
  cache.addData("u", "good", 4, -1);
  ASSERT_TRUE(cache.isData("u"));
  // A plain file where the folder should be: no file below it can be created, whoever runs this.
  fs::remove_all(dir());
  writeFile(core::writablePath() + "gamesys/cash", "");
  // "u" was valid until now; a failed store must not leave the older entry answering for it.
  cache.addData("u", "better", 6, -1);
  EXPECT_FALSE(cache.isData("u"));
  cache.addData("v", "new", 3, -1);
  EXPECT_FALSE(cache.isData("v"));
}

TEST_F(CacheManagerTest, DownloadsRunOneAfterAnotherAndEveryOutcomeMovesTheQueueOn) {
  engine::setLogLevel(engine::LogLevel::Error);
  stationtest::LocalHttpServer local;
  local.server().Get(R"(/file/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (name == "missing") {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    } else if (name == "broken") {
      // Promises 100 bytes, sends 3 and then gives up, so the client sees a broken transfer
      // instead of an HTTP status and reports -1.
      res.set_content_provider(100, "image/png", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("abc", 3);
        return false;
      });
    } else {
      res.set_content("content of " + name, "image/png");
    }
  });
  local.start();
  stationtest::RecordApiRequests recording;
  gc::CacheManagerImplement& cache = create();

  // State captured inside each callback: sent counts the requests issued so far, inFlight those
  // not yet finished, including queued ones.
  struct Heard {
    std::string name;
    int code;
    size_t sent;
    std::int64_t inFlight;
    bool stored;
  };
  std::vector<Heard> heard;
  zul::OneHandlePre view;
  // Held by pointer so that this owner can be destroyed while its request is still waiting.
  auto gone = std::make_unique<zul::OneHandlePre>();
  const char* names[] = {"a", "missing", "broken", "c", "d"};
  for (int i = 0; i < 5; ++i) {
    const std::string url = local.url(std::string("/file/") + names[i]);
    const zul::OneHandle& owner = (i == 3) ? *gone : view;
    ASSERT_TRUE(cache.sendGetBinaryData(
        owner, url,
        [&, url, name = std::string(names[i])](int code, void* data) {
          EXPECT_EQ(data, nullptr);
          heard.push_back({name, code, recording.urls().size(), cache.getRequestsInFlight(),
                           cache.isData(url)});
        },
        -1));
    // The count covers waiting requests too, while only the first has actually been sent.
    EXPECT_EQ(cache.getRequestsInFlight(), i + 1);
    EXPECT_EQ(recording.urls().size(), 1u);
  }
  gone.reset();  // this view goes away before its download is answered

  ASSERT_TRUE(drainUntil([&] { return cache.getRequestsInFlight() == 0; }));
  ASSERT_EQ(heard.size(), 4u);
  // "a" is heard with 1 sent and 5 in flight, so its callback runs after the data is stored but
  // before the count drops and the next request starts. "d" sees 5 sent and 1 in flight because
  // "c" finished without a callback.
  const Heard expected[] = {
      {"a", 200, 1, 5, true},
      {"missing", 404, 2, 4, false},
      {"broken", -1, 3, 3, false},
      {"d", 200, 5, 1, true},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(heard[i].name, expected[i].name);
    EXPECT_EQ(heard[i].code, expected[i].code) << expected[i].name;
    EXPECT_EQ(heard[i].sent, expected[i].sent) << expected[i].name;
    EXPECT_EQ(heard[i].inFlight, expected[i].inFlight) << expected[i].name;
    EXPECT_EQ(heard[i].stored, expected[i].stored) << expected[i].name;
  }
  std::vector<std::string> inOrder;
  for (const char* name : names) inOrder.push_back(local.url(std::string("/file/") + name));
  EXPECT_EQ(recording.urls(), inOrder);
  // The download whose view went away is still stored for the next view that asks.
  EXPECT_TRUE(cache.isData(local.url("/file/c")));
  EXPECT_EQ(readFile(cache.getPath(local.url("/file/c"))), "content of c");
  EXPECT_EQ(view.shareCount(), 1);  // every request released
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST_F(CacheManagerTest, ACacheDestroyedWithDownloadsPendingReleasesThemAndCallsNothing) {
  stationtest::LocalHttpServer local;
  local.server().Get("/pic", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("p", "image/png");
  });
  local.start();
  gc::CacheManagerImplement& cache = create();
  zul::OneHandlePre view;
  int calls = 0;
  for (int i = 0; i < 3; ++i)
    cache.sendGetBinaryData(
        view, local.url("/pic"), [&](int, void*) { ++calls; }, -1);
  // One share is the view's own and each of the three requests holds another.
  EXPECT_EQ(view.shareCount(), 4);
  // The cache reference dangles from here on and must not be used again.
  zul::DestroyAllSingletons();
  EXPECT_EQ(view.shareCount(), 2);  // the queued two at once, the one on the wire when it completes
  // Checking calls means something only once the last request has completed, and that request must
  // finish while view and calls still exist.
  ASSERT_TRUE(drainUntil([&] { return view.shareCount() == 1; }));
  EXPECT_EQ(calls, 0);
}

}  // namespace
