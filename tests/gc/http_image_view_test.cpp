/*
 * Runs image views against a real HTTP server in the test process and checks which picture each
 * one shows before and after its download. A view asks the cache manager for its address: a hit
 * shows the stored file at once, a miss leaves the placeholder up until the request is over. SetUp
 * writes the placeholder and starts the server before the cache manager is created; TearDown lets
 * go of any held reply and waits for the requests before it takes things down. The flag release,
 * shared with the server's threads, lets a test decide when the late picture arrives.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "gc/CacheManagerImplement.h"
#include "gc/HttpImageView.h"
#include "gc/RecordingApiRequest.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"

namespace {

using stationtest::drainUntil;

/// A one-colour PNG, encoded in memory.
std::string png(int size) {
  // All four channels are 200, so pictures differ only by their size; the cast widens the product
  // before it can overflow an int.
  std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4, 200);
  std::string out;
  // The lambda captures nothing because a plain function pointer is wanted, so the string travels
  // as the context. The last argument is the length of a row in bytes, 24 for a size of 6.
  stbi_write_png_to_func(
      [](void* context, void* data, int n) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), n);
      },
      &out, size, size, 4, pixels.data(), size * 4);
  return out;
}

class HttpImageViewTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::Director::instance().reset();
    engine::MainThreadQueue::instance().clear();
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot(stationtest::writableDir() + "assets/");
    const std::string placeholder =
        stationtest::writableDir() + "assets/" + gc::HttpImageView::kPlaceholder;
    std::filesystem::create_directories(std::filesystem::path(placeholder).parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a view can load it.
    std::ofstream(placeholder, std::ios::binary) << png(4);

    // The handler runs on a server thread. The 404 carries a body on purpose: an error page must
    // not end up in the cache as a picture.
    local.server().Get(R"(/(\w+)\.png)",
                       [this](const httplib::Request& req, httplib::Response& res) {
                         const std::string name = req.matches[1];
                         if (name == "missing") {
                           res.status = 404;
                           res.set_content("<html>not here</html>", "text/html");
                           return;
                         }
                         if (name == "late") {
                           // Holds this server thread until the test sets release, which is why
                           // the flag is atomic.
                           while (!release)
                             std::this_thread::sleep_for(std::chrono::milliseconds(2));
                         }
                         res.set_content(png(name == "wide" ? 8 : 6), "image/png");
                       });
    local.start();
    zul::NewClass<zul::ManagerImp>("gc::CacheManager");
    cache = static_cast<gc::CacheManagerImplement*>(gc::CacheManager::getReference());
  }
  void TearDown() override {
    // A test that stopped early may have left the late reply held; the wait below could then never
    // succeed.
    release = true;
    ASSERT_TRUE(drainUntil([&] { return cache->getRequestsInFlight() == 0; }));
    engine::AutoreleasePool::instance().clear();
    local.stop();
    engine::MainThreadQueue::instance().clear();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setAssetRoot("");
    engine::Director::instance().reset();
    ZulTest::TearDown();
  }

  // ASSERT_TRUE returns from its own function, so a timeout here marks the test as failed but the
  // caller carries on.
  void settle() {
    ASSERT_TRUE(drainUntil([&] { return cache->getRequestsInFlight() == 0; }));
  }

  // Declared before local and so destroyed after it, because the server's handler reads it.
  std::atomic<bool> release{false};
  stationtest::LocalHttpServer local;
  stationtest::RecordApiRequests recording;
  gc::CacheManagerImplement* cache = nullptr;
};

TEST_F(HttpImageViewTest, APictureAlreadyCachedIsShownAtOnceWithoutARequest) {
  const std::string url = local.url("/banner.png");
  const std::string bytes = png(6);
  cache->addData(url, bytes.data(), static_cast<int>(bytes.size()), -1);
  gc::HttpImageView* view = gc::HttpImageView::create(url);
  EXPECT_TRUE(view->isLoadEnd());
  EXPECT_EQ(view->getTextureFile(), cache->getPath(url));
  EXPECT_FALSE(view->isTouchEnabled());
  EXPECT_TRUE(recording.urls().empty());
}

TEST_F(HttpImageViewTest, ThePlaceholderStaysUntilTheDownloadAndAfterAFailedOne) {
  const struct {
    std::string path;
    bool shown;
  } cases[] = {{"/banner.png", true}, {"/missing.png", false}};
  for (const auto& c : cases) {
    const std::string url = local.url(c.path);
    gc::HttpImageView* view = gc::HttpImageView::create(url);
    EXPECT_FALSE(view->isLoadEnd()) << c.path;
    EXPECT_EQ(view->getTextureFile(), gc::HttpImageView::kPlaceholder) << c.path;
    settle();
    // The end of loading says only that the request is over, also for the 404; the texture file
    // and isData() tell whether it brought a picture.
    EXPECT_TRUE(view->isLoadEnd()) << c.path;
    EXPECT_EQ(view->getTextureFile(),
              c.shown ? cache->getPath(url) : gc::HttpImageView::kPlaceholder)
        << c.path;
    EXPECT_EQ(cache->isData(url), c.shown) << c.path;
  }
  // Shown again later, the stored picture comes from the cache.
  gc::HttpImageView* again = gc::HttpImageView::create();
  again->load(local.url("/banner.png"));
  EXPECT_TRUE(again->isLoadEnd());
  // Three loads but two requests: one for each case above and none for the stored picture.
  EXPECT_EQ(recording.urls().size(), 2u);
}

// The download is not dropped with its view: the picture is still stored, but no completion may
// reach the destroyed object.
TEST_F(HttpImageViewTest, AViewGoneBeforeItsDownloadCompletesIsNotCalled) {
  gc::HttpImageView::create(local.url("/late.png"));
  engine::AutoreleasePool::instance().clear();  // nobody took the view: it is destroyed here
  release = true;
  settle();
  EXPECT_TRUE(cache->isData(local.url("/late.png")));
}

TEST_F(HttpImageViewTest, AnEarlierDownloadDoesNotSettleTheNextPicture) {
  gc::HttpImageView* view = gc::HttpImageView::create(local.url("/wide.png"));
  view->load(local.url("/late.png"));
  // The late reply is held by the server, so the one request left is that one, and the wide
  // picture has already completed without changing the view.
  ASSERT_TRUE(drainUntil([&] { return cache->getRequestsInFlight() == 1; }));
  EXPECT_FALSE(view->isLoadEnd());
  EXPECT_EQ(view->getTextureFile(), gc::HttpImageView::kPlaceholder);
  release = true;
  settle();
  EXPECT_TRUE(view->isLoadEnd());
  EXPECT_EQ(view->getTextureFile(), cache->getPath(local.url("/late.png")));
}

}  // namespace
