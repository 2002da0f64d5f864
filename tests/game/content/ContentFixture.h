/// @file Fixture of the checks of the shipped master data: the repository's assets as the asset
/// root, a data manager that has read them, and a raw reader for the attributes as written.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SaxParser.h"
#include "game/data/DataFixture.h"
#include "game/data/DataManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"

namespace stationtest {

/// The display languages of the game.
inline const std::vector<std::string>& gameLanguages() {
  static const std::vector<std::string> codes = {"ja", "en", "ko", "zh", "es", "id", "hi", "de"};
  return codes;
}

/// One element of a data file with its attributes as written.
struct RawElement {
  std::string name;
  std::map<std::string, std::string> atts;
  std::string att(const std::string& key) const {
    auto it = atts.find(key);
    return it == atts.end() ? std::string() : it->second;
  }
  bool has(const std::string& key) const { return atts.count(key) != 0; }
};

/// Every element of an asset file, in document order.
inline std::vector<RawElement> readElements(const std::string& path) {
  struct Collector : engine::SaxDelegate {
    std::vector<RawElement> out;
    void startElement(const char* name, const char** atts) override {
      RawElement e{name, {}};
      for (int i = 0; atts && atts[i]; i += 2) e.atts[atts[i]] = atts[i + 1];
      out.push_back(std::move(e));
    }
  } collector;
  engine::SaxParser parser;
  parser.setDelegate(&collector);
  EXPECT_TRUE(parser.parse(path)) << path;
  return collector.out;
}

class ContentTest : public ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::FileUtils::instance().setAssetRoots(
        {sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    engine::FileUtils::instance().setSearchPaths({});
    system = new LanguageOnlySystemManager();
    zul::NewClass<zul::ManagerImp>("game::DataManager");
    data = game::DataManager::getReference();
    ASSERT_NE(data, nullptr);
    data->initLoad();
  }
  void TearDown() override {
    engine::FileUtils::instance().setAssetRoots({});
    ZulTest::TearDown();
  }

  /// Reads every table again in another language.
  void loadIn(const std::string& language) {
    system->language = language;
    data->load();
  }

  LanguageOnlySystemManager* system = nullptr;
  game::DataManager* data = nullptr;
};

}  // namespace stationtest
