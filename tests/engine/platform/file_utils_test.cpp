/*
 * Checks how FileUtils finds, caches and reads files, creates directories and picks its writable
 * folder, against real files on disk. The fixture gives each test its own FileUtils with an asset
 * root and three search paths; a lookup tries those paths in order and then the root. The
 * directory and writable-path tests build their own instance, and the latter steers it through
 * environment variables.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/StationTest.h"

namespace {

// Takes a full path with at least one slash and makes the parent folders first. A throwaway
// FileUtils does it, so the instance under test keeps its cache untouched.
void writeFile(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(engine::FileUtils().createDirectory(path.substr(0, path.rfind('/'))));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Sets an environment variable for one scope and puts the old value back.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    // A null value removes the variable for the scope, which lets a test hide one that the harness
    // has set.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = stationtest::writableDir() + "assets/";
    files.setAssetRoot(root);
    // Order is priority. The tests rely on country/en winning over country/en/res, and that over
    // res.
    files.setSearchPaths({"country/en", "country/en/res", "res"});
  }
  std::string root;
  engine::FileUtils files;
};

TEST_F(FileUtilsTest, SearchPathsComeFirstAndTheRootStaysTheLastEntry) {
  writeFile(root + "country/en/a.txt", "en");
  writeFile(root + "res/a.txt", "res");
  writeFile(root + "a.txt", "root");
  writeFile(root + "country/en/res/b.txt", "en-res");
  writeFile(root + "res/b.txt", "res");
  writeFile(root + "res/c.txt", "res");
  writeFile(root + "data/d.bin", "root");
  // a.txt exists in three places and the first search path wins; data/d.bin is found through the
  // root alone. The name data is a folder, which does not count as a file.
  const struct {
    const char* name;
    const char* found;
  } cases[] = {
      {"a.txt", "country/en/a.txt"}, {"b.txt", "country/en/res/b.txt"}, {"c.txt", "res/c.txt"},
      {"data/d.bin", "data/d.bin"},  {"missing.txt", nullptr},          {"data", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files.fullPathForFilename(c.name), c.found ? root + c.found : std::string())
        << c.name;
  }
  EXPECT_TRUE(files.isFileExist("c.txt"));
  EXPECT_FALSE(files.isFileExist("missing.txt"));
}

TEST_F(FileUtilsTest, LookupsAreCachedUntilPurgedOrThePathsChange) {
  writeFile(root + "res/a.txt", "res");
  const std::string first = files.fullPathForFilename("a.txt");
  ASSERT_EQ(first, root + "res/a.txt");
  std::remove(first.c_str());
  // The file is gone, yet the cached path still comes back, so code that deletes or adds assets
  // has to purge.
  EXPECT_EQ(files.fullPathForFilename("a.txt"), first);
  files.purgeCachedEntries();
  EXPECT_EQ(files.fullPathForFilename("a.txt"), "");

  // A miss is not remembered, and new search paths drop the old answers.
  writeFile(root + "res/a.txt", "res");
  // This copy stays invisible until country/ja becomes a search path.
  writeFile(root + "country/ja/a.txt", "ja");
  EXPECT_EQ(files.fullPathForFilename("a.txt"), root + "res/a.txt");
  files.setSearchPaths({"country/ja"});
  EXPECT_EQ(files.fullPathForFilename("a.txt"), root + "country/ja/a.txt");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreCheckedAsTheyAre) {
  const std::string outside = stationtest::writableDir() + "shot.jpg";
  writeFile(outside, "x");
  EXPECT_EQ(files.fullPathForFilename(outside), outside);
  EXPECT_EQ(files.fullPathForFilename(outside + ".gone"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
  // The explicit length keeps the embedded zero byte; the CR LF pair and 0xFF would show any text
  // conversion.
  const std::string bytes("a\0b\r\n\xff", 6);
  writeFile(root + "res/bin.dat", bytes);
  // Old content must be replaced on success and cleared on failure, never left for the caller to
  // mistake for the file.
  std::string out = "stale";
  ASSERT_TRUE(files.readFile("bin.dat", out));
  EXPECT_EQ(out, bytes);
  EXPECT_FALSE(files.readFile("nothing.dat", out));
  EXPECT_TRUE(out.empty());
}

TEST(FileUtils, CreatesNestedDirectoriesWithMode0755LeavingTheUmaskAlone) {
  engine::FileUtils files;
  const std::string base = stationtest::writableDir();
  // With an empty umask the mode passed to mkdir arrives unmasked, so 0755 below must come from
  // createDirectory itself.
  const mode_t old = ::umask(0);
  EXPECT_TRUE(files.createDirectory(base + "gamesys/cash/"));
  // umask can only be read by setting it, so this one call restores the old mask and shows that it
  // was still 0.
  EXPECT_EQ(::umask(old), 0u);
  struct stat st;
  ASSERT_EQ(::stat((base + "gamesys/cash").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_TRUE(files.createDirectory(base + "gamesys"));  // already there

  writeFile(base + "plain", "x");
  // A plain file stands where a parent folder is needed.
  EXPECT_FALSE(files.createDirectory(base + "plain/sub"));
  EXPECT_FALSE(files.createDirectory(""));
}

TEST(FileUtils, WritablePathIsAbsoluteEndsInSlashAndExists) {
  engine::FileUtils files;
  const std::string base = stationtest::writableDir();
  struct stat st;

  // The test harness's folder is the default.
  EXPECT_EQ(files.writablePath(), base);

  {
    // Hides the first choice so that the next ones show: XDG_DATA_HOME, then HOME.
    EnvGuard noHarness("STATION_WRITABLE", nullptr);
    EnvGuard xdg("XDG_DATA_HOME", (base + "xdg").c_str());
    EXPECT_EQ(files.writablePath(), base + "xdg/station/");
    EXPECT_EQ(::stat((base + "xdg/station").c_str(), &st), 0);
    // A relative XDG_DATA_HOME is passed over in favour of HOME. Guards on the same variable nest,
    // since they are undone in reverse order.
    EnvGuard relativeXdg("XDG_DATA_HOME", "relative");
    EnvGuard home("HOME", (base + "home").c_str());
    EXPECT_EQ(files.writablePath(), base + "home/.local/share/station/");
  }

  files.setWritablePath(base + "cli");
  EXPECT_EQ(files.writablePath(), base + "cli/");
  EXPECT_EQ(::stat((base + "cli").c_str(), &st), 0);
  // An explicit path beats the environment; an empty one gives the choice back to it.
  files.setWritablePath("");
  EXPECT_EQ(files.writablePath(), base);
}

}  // namespace
