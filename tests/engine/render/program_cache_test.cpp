/*
 * Checks how programs are registered by name, shared and built, using shader files written by each
 * test and a GL device that tells which programs are alive. A name can be defined first and built
 * when it is asked for, or defined and built in one call. The cache is a single shared instance,
 * and the tests that check its size count on it being empty when they start. Live programs are
 * compared with a count taken beforehand, so programs made elsewhere do not matter.
 */
#include <gtest/gtest.h>

#include "engine/ThreeDFixture.h"
#include "engine/render/ProgramCache.h"

namespace {

using engine::GLProgram;
using engine::ProgramCache;

class ProgramCacheTest : public enginetest::ThreeDTest {};

TEST_F(ProgramCacheTest, FirstDefinitionOfANameStays) {
  writeAsset("shader/a.vert", kVertex);
  writeAsset("shader/a.frag", kFragment);
  writeAsset("shader/b.frag", "void main() { gl_FragColor = vec4(0.5); }");
  ProgramCache& cache = ProgramCache::instance();
  GLProgram* first = cache.getOrCreate("LIT", "shader/a.vert", "shader/a.frag");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getFragmentSource(), kFragment);
  // A second definition names other files: nothing is built, the first program answers.
  EXPECT_EQ(cache.getOrCreate("LIT", "shader/a.vert", "shader/b.frag"), first);
  // Refused because the name is taken, although the program itself is valid; the return value is
  // how a caller learns of it.
  EXPECT_FALSE(cache.addProgram(GLProgram::createWithSources(kVertex, kFragment), "LIT"));
  EXPECT_EQ(cache.getProgram("LIT"), first);
  EXPECT_EQ(cache.size(), 1u);
  // The cache keeps the program alive past the frame that made it.
  frame();
  EXPECT_TRUE(gl().isProgramAlive(first->getId()));
}

TEST_F(ProgramCacheTest, MissingFilesAndFailedCompilesBuildNothing) {
  writeAsset("shader/a.vert", kVertex);
  // A source without main() stands for one that does not compile.
  writeAsset("shader/broken.frag", "precision mediump float;");
  ProgramCache& cache = ProgramCache::instance();
  // Two different failures, a file that is not there and a source that does not build, both end in
  // null. Neither may leave an entry behind, which the lookups and the size below confirm.
  EXPECT_EQ(cache.getOrCreate("A", "shader/a.vert", "shader/none.frag"), nullptr);
  EXPECT_EQ(cache.getOrCreate("B", "shader/a.vert", "shader/broken.frag"), nullptr);
  EXPECT_EQ(cache.getProgram("A"), nullptr);
  EXPECT_EQ(cache.getProgram("B"), nullptr);
  EXPECT_FALSE(cache.addProgram(nullptr, "C"));
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(ProgramCacheTest, NamesOfOneFilePairShareOneProgramBuiltWhenFirstAskedFor) {
  writeAsset("shader/a.vert", kVertex);
  writeAsset("shader/a.frag", kFragment);
  writeAsset("shader/b.frag", "void main() { gl_FragColor = vec4(0.5); }");
  ProgramCache& cache = ProgramCache::instance();
  // The baseline for the counts below, taken before any name is defined.
  const size_t before = gl().liveProgramCount();
  ASSERT_TRUE(cache.define("LIGHT", "shader/a.vert", "shader/a.frag"));
  ASSERT_TRUE(cache.define("LIGHT_SUN", "shader/a.vert", "shader/a.frag"));
  ASSERT_TRUE(cache.define("EDIT", "shader/a.vert", "shader/b.frag"));
  // The name keeps its first pair of files; a later definition with another fragment file is
  // turned down.
  EXPECT_FALSE(cache.define("LIGHT", "shader/a.vert", "shader/b.frag"));
  EXPECT_EQ(gl().liveProgramCount(), before);  // defining links nothing

  GLProgram* light = cache.getProgram("LIGHT");
  ASSERT_NE(light, nullptr);
  // Both names were defined with the same two files, so the second lookup returns the program
  // already built and the live count rises by one, not two.
  EXPECT_EQ(cache.getProgram("LIGHT_SUN"), light);
  EXPECT_EQ(gl().liveProgramCount(), before + 1);  // EDIT is still unbuilt
  // The files given here differ from those EDIT was defined with. The earlier definition wins, so
  // the program is built from b.frag, as its source shows below.
  GLProgram* edit = cache.getOrCreate("EDIT", "shader/a.vert", "shader/a.frag");
  ASSERT_NE(edit, nullptr);
  EXPECT_NE(edit, light);
  EXPECT_EQ(edit->getFragmentSource(), "void main() { gl_FragColor = vec4(0.5); }");
  EXPECT_EQ(gl().liveProgramCount(), before + 2);
}

TEST_F(ProgramCacheTest, AProgramThatDoesNotBuildIsLoggedOnceWhenFirstAskedFor) {
  writeAsset("shader/a.vert", kVertex);
  writeAsset("shader/broken.frag", "precision mediump float;");
  ProgramCache& cache = ProgramCache::instance();
  testing::internal::CaptureStderr();
  cache.define("A", "shader/a.vert", "shader/none.frag");
  cache.define("B", "shader/a.vert", "shader/broken.frag");
  // Defining reports nothing, not even for a file that does not exist; the error belongs to the
  // first lookup.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  EXPECT_EQ(cache.getProgram("A"), nullptr);
  EXPECT_EQ(cache.getProgram("B"), nullptr);
  // Asked for a second time on purpose: the failure must be remembered, or the log would hold the
  // message twice.
  EXPECT_EQ(cache.getProgram("B"), nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("shader file missing: shader/none.frag"), std::string::npos) << logged;
  const std::string compile = "from shader/a.vert and shader/broken.frag does not compile";
  // The search goes on from one past the first match, so any second copy of the message would be
  // found.
  const size_t at = logged.find(compile);
  EXPECT_NE(at, std::string::npos) << logged;
  EXPECT_EQ(logged.find(compile, at + 1), std::string::npos) << logged;  // not tried again
}

TEST_F(ProgramCacheTest, ADeferredProgramLinksAtItsFirstIdAndLogsAFailureThen) {
  const size_t before = gl().liveProgramCount();
  GLProgram* good = GLProgram::createDeferred(kVertex, kFragment);
  GLProgram* bad = GLProgram::createDeferred(kVertex, "precision mediump float;");
  ASSERT_NE(good, nullptr);
  // Creation succeeds even for a source that cannot compile, because nothing is linked yet. A
  // caller can't take a non-null result as proof that the program works.
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(gl().liveProgramCount(), before);
  // The first request for the id does the linking; the second returns the same id and leaves the
  // live count at one more than before.
  const uint32_t id = good->getId();
  EXPECT_TRUE(gl().isProgramAlive(id));
  EXPECT_EQ(good->getId(), id);
  EXPECT_EQ(gl().liveProgramCount(), before + 1);

  testing::internal::CaptureStderr();
  // A failed link gives id 0 each time, and the second request must not try or log again.
  EXPECT_EQ(bad->getId(), 0u);
  EXPECT_EQ(bad->getId(), 0u);
  const std::string logged = testing::internal::GetCapturedStderr();
  const size_t at = logged.find("does not compile");
  EXPECT_NE(at, std::string::npos) << logged;
  EXPECT_EQ(logged.find("does not compile", at + 1), std::string::npos) << logged;
}

}  // namespace
