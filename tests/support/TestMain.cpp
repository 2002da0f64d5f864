/// @file main() of every test executable: gives each test its own empty writable folder.
#include "StationTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace stationtest {
namespace {

// Ends in "/" while a test has its folder; empty between tests and when the folder could not be
// made.
std::string g_writable;

class FreshWritableDir : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "station-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change.
    char* made = ::mkdtemp(pattern.data());
    g_writable = made ? std::string(made) + "/" : std::string();
    if (!g_writable.empty()) ::setenv("STATION_WRITABLE", g_writable.c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (g_writable.empty()) return;
    std::error_code ec;
    // With the error code, a failed removal does not throw.
    std::filesystem::remove_all(g_writable, ec);
    g_writable.clear();
  }
};

}  // namespace

// The reference follows the global, so a caller that needs the path past its test must copy it.
const std::string& writableDir() { return g_writable; }

std::string sourceDir() {
#ifdef STATION_SOURCE_DIR
  return STATION_SOURCE_DIR;
#else
  return ".";
#endif
}

}  // namespace stationtest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new stationtest::FreshWritableDir);
  return RUN_ALL_TESTS();
}
