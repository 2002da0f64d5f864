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
  EXPECT_FALSE(cache.addProgram(GLProgram::createWithSources(kVertex, kFragment), "LIT"));
  EXPECT_EQ(cache.getProgram("LIT"), first);
  EXPECT_EQ(cache.size(), 1u);
  // The cache keeps the program alive past the frame that made it.
  frame();
  EXPECT_TRUE(gl().isProgramAlive(first->getId()));
}

TEST_F(ProgramCacheTest, MissingFilesAndFailedCompilesBuildNothing) {
  writeAsset("shader/a.vert", kVertex);
  writeAsset("shader/broken.frag", "precision mediump float;");
  ProgramCache& cache = ProgramCache::instance();
  EXPECT_EQ(cache.getOrCreate("A", "shader/a.vert", "shader/none.frag"), nullptr);
  EXPECT_EQ(cache.getOrCreate("B", "shader/a.vert", "shader/broken.frag"), nullptr);
  EXPECT_EQ(cache.getProgram("A"), nullptr);
  EXPECT_EQ(cache.getProgram("B"), nullptr);
  EXPECT_FALSE(cache.addProgram(nullptr, "C"));
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
