/// @file Fixture of the master-data tests: small data files written into the test's own
/// folder, which becomes the asset root, and a system manager that only knows a language.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "platform/SystemManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/Singleton.h"

namespace stationtest {

class LanguageOnlySystemManager : public zul::SingletonImplement<gc::SystemManager> {
 public:
  std::string language = "ja";

  void purgeCachedData() override {}
  bool isStartComplete() override { return true; }
  void sendPost(const std::string&, const std::vector<std::string>&) override {}
  void sendPost(const std::string&, const std::vector<std::string>&, const zul::OneHandle&,
                PostCallBack) override {}
  void sendPlayStatus(bool, const std::string&) override {}
  void sendtTimeCheck() override {}
  bool isTimeCheckClear() override { return true; }
  void sendtVersionCheck() override {}
  bool isNewVersion(float) override { return false; }
  bool isJapanCode() override { return language == "ja"; }
  std::string getLanguageCode() override { return language; }
  void setLanguageCode(const std::string& code) override { language = code; }
};

class DataTest : public ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::FileUtils::instance().setAssetRoot(writableDir());
    engine::FileUtils::instance().setSearchPaths({});
  }
  void TearDown() override {
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot("");
    ZulTest::TearDown();
  }

  /// Writes an asset file below the asset root, as given.
  static void writeRaw(const std::string& path, const std::string& content) {
    const std::string full = writableDir() + path;
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(full.substr(0, full.rfind('/'))));
    std::FILE* f = std::fopen(full.c_str(), "wb");
    ASSERT_NE(f, nullptr) << full;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    engine::FileUtils::instance().purgeCachedEntries();
  }
  /// Writes a data file whose root element "data" holds body.
  static void write(const std::string& path, const std::string& body) {
    writeRaw(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n" + body + "\n</data>\n");
  }
};

}  // namespace stationtest
